#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillora {

/// The parts of an absolute URL, still percent-encoded.
struct Url {
    std::string scheme; ///< In lower case.
    std::optional<std::string> host;
    std::optional<std::string> port;
    std::string path;
    std::optional<std::string> query;
};

/// As in a browser, blanks and other characters that a URL cannot hold are encoded, not refused.
std::optional<Url> parse_url(std::string_view text);

/// True when the text begins with "http://" or "https://", in any letter case.
bool has_web_scheme(std::string_view text);

/// A "%" without two hexadecimal digits stays; bytes that are not UTF-8 become U+FFFD.
std::string percent_decode(std::string_view text);

/// The form-decoded value of the first pair with that key.
std::optional<std::string> query_value(std::string_view query, std::string_view key);

} // namespace quillora
