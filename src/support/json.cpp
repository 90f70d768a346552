#include "support/json.h"

#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

namespace quillora {
namespace {

constexpr std::size_t kMaxDepth = 128;

/// Builds the value from the parser's notifications, and ends the parse at the first fault.
class StrictReader final : public nlohmann::json_sax<Json> {
public:
    explicit StrictReader(Result<Json>& result) : result_(result) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t&) override { return refuse("binary value"); }

    bool start_object(std::size_t) override { return open(Json::object()); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t& key) override {
        auto& level = levels_.back();
        if (!level.keys.insert(key).second) return refuse("duplicate field");
        // Appended directly: the object's own insertion would search all earlier keys again.
        level.value.get_ref<Json::object_t&>().emplace_back(std::move(key), nullptr);
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const Json::exception&) override {
        return refuse(fmt::format("malformed JSON at byte {}", position));
    }

private:
    struct Level {
        Json value;
        std::set<std::string> keys;
    };

    bool add(Json value) {
        if (levels_.empty()) {
            result_ = std::move(value);
        } else if (auto& parent = levels_.back().value; parent.is_array()) {
            parent.push_back(std::move(value));
        } else {
            parent.get_ref<Json::object_t&>().back().second = std::move(value);
        }
        return true;
    }

    bool open(Json container) {
        if (levels_.size() == kMaxDepth) return refuse("recursion limit exceeded");
        levels_.push_back({std::move(container), {}});
        return true;
    }

    bool close() {
        auto value = std::move(levels_.back().value);
        levels_.pop_back();
        return add(std::move(value));
    }

    bool refuse(std::string reason) {
        result_ = fail(std::move(reason));
        return false;
    }

    Result<Json>& result_;
    std::vector<Level> levels_;
};

/// Written without an early exit, so that the compiler can test many bytes at once.
bool is_plain_ascii(std::string_view text) {
    std::uint8_t special = 0;
    for (const char c : text) {
        special |= static_cast<std::uint8_t>((static_cast<std::int8_t>(c) < ' ') | (c == '"') |
                                             (c == '\\'));
    }
    return special == 0;
}

/// The library writes a string byte by byte, which takes as long as encoding the screenshot in it.
void append_json(std::string& out, const Json& value) {
    const auto* text = value.get_ptr<const std::string*>();
    if (text && is_plain_ascii(*text)) {
        constexpr std::size_t kRoomForTheRest = 256;
        out.reserve(out.size() + text->size() + kRoomForTheRest);
        out.append(1, '"').append(*text).append(1, '"');
    } else if (value.is_object() && !value.empty()) {
        char separator = '{';
        for (const auto& [key, member] : value.get_ref<const Json::object_t&>()) {
            out += std::exchange(separator, ',');
            append_json(out, key);
            out += ':';
            append_json(out, member);
        }
        out += '}';
    } else {
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

/// "\uXXXX": a backslash, "u" and four hexadecimal digits.
constexpr std::size_t kUnicodeEscapeSize = 6;
constexpr std::string_view kReplacementEscape = "\\ufffd";
constexpr unsigned kFirstHigh = 0xD800;
constexpr unsigned kFirstLow = 0xDC00;
constexpr unsigned kPastLow = 0xE000;

enum class Half : std::uint8_t { none, high, low };

/// Which half of a surrogate pair the escape that begins at `at` writes, if it writes one.
Half half_escaped_at(std::string_view text, std::size_t at) {
    if (at > text.size() || text.size() - at < kUnicodeEscapeSize || text[at] != '\\' ||
        text[at + 1] != 'u') {
        return Half::none;
    }
    const char* digits = text.data() + at + 2;
    const char* digits_end = text.data() + at + kUnicodeEscapeSize;
    unsigned code = 0;
    const auto [end, error] = std::from_chars(digits, digits_end, code, 16);
    if (error != std::errc{} || end != digits_end || code < kFirstHigh || code >= kPastLow) {
        return Half::none;
    }
    return code < kFirstLow ? Half::high : Half::low;
}

/// The text with each escaped half that has no partner written as an escaped U+FFFD; nothing when
/// every half has one. Escapes are taken one after the other from the first backslash, so that
/// the "\\" of a real backslash is never read as the start of an escape. The text keeps its
/// length, so a later fault is still reported at its own byte.
std::optional<std::string> replace_half_pairs(std::string_view text) {
    std::optional<std::string> replaced;
    for (auto at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at)) {
        const auto half = half_escaped_at(text, at);
        if (half == Half::high && half_escaped_at(text, at + kUnicodeEscapeSize) == Half::low) {
            at += 2 * kUnicodeEscapeSize;
        } else if (half != Half::none) {
            if (!replaced) replaced.emplace(text);
            replaced->replace(at, kUnicodeEscapeSize, kReplacementEscape);
            at += kUnicodeEscapeSize;
        } else {
            // Any other escape: the backslash and the character that it escapes.
            at += 2;
        }
    }
    return replaced;
}

} // namespace

Result<Json> parse_json_replacing_half_pairs(std::string_view text) {
    const auto replaced = replace_half_pairs(text);
    return parse_json(replaced ? std::string_view(*replaced) : text);
}

Result<Json> parse_json(std::string_view text) {
    // The parser would take a NUL byte for the end of the text and ignore what follows it.
    if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
        return fail("malformed JSON at byte {}", nul + 1);
    }
    Result<Json> result;
    StrictReader reader(result);
    Json::sax_parse(text, &reader);
    return result;
}

std::string to_json_text(const Json& value) {
    std::string text;
    append_json(text, value);
    return text;
}

Failure type_mismatch(const Json& found, std::string_view expected) {
    return fail("invalid type: {}, expected {}", found.type_name(), expected);
}

const Json* find_member(const Json& object, std::string_view key) {
    const auto member = object.find(key);
    return member == object.end() ? nullptr : &*member;
}

} // namespace quillora
