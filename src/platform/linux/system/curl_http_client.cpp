#include "platform/linux/system/curl_http_client.h"

#include "platform/linux/system/charset.h"
#include "support/handle.h"
#include "support/text.h"
#include "support/url.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <vector>

namespace quillora::platform {
namespace {

constexpr auto kProtocols = "http,https";
constexpr long kMaxRedirects = 10;

/// The library refuses a blank in a URL, and would send bytes beyond ASCII as they are. The host
/// is left alone: an international name has an encoding of its own.
std::string encode_after_host(std::string_view url) {
    const auto host_start = url.find("://") + 3;
    const auto host_end = std::min(url.find_first_of("/?#", host_start), url.size());
    std::string encoded(url.substr(0, host_end));
    for (const char c : url.substr(host_end)) {
        const auto byte = static_cast<std::uint8_t>(c);
        const bool stray = byte <= ' ' || byte >= 0x7F || c == '"' || c == '<' || c == '>';
        encoded += stray ? fmt::format("%{:02X}", byte) : std::string{c};
    }
    return encoded;
}

/// Such a character would end a header or a C string early, and what follows would be the
/// sender's to choose.
bool has_line_break_or_nul(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

Result<std::string> checked_url(std::string_view text) {
    const auto url = trim(text);
    // Without a scheme the library would guess one, and take the start of a path for the host.
    if (!has_web_scheme(url)) return fail("not an http or https URL");
    auto encoded = encode_after_host(url);
    if (has_line_break_or_nul(encoded)) return fail("malformed URL");
    return encoded;
}

/// A name without a value removes a header that the library would add by itself.
std::vector<std::string> header_lines(const HttpRequest& request) {
    std::vector<std::string> lines{
        "Expect:",
        request.content_type ? "Content-Type: " + *request.content_type : "Content-Type:",
    };
    if (request.bearer_token) lines.push_back("Authorization: Bearer " + *request.bearer_token);
    return lines;
}

bool carries_body(const HttpRequest& request) {
    const auto& method = request.method;
    return !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
}

curl_socket_t open_socket(void*, curlsocktype, curl_sockaddr* address) {
    return socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
}

/// One request and its answer. The library keeps pointers into it, so it stays where it is.
class Transfer {
public:
    explicit Transfer(const HttpRequest& request) : request_(request) {}
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    Result<HttpResponse> run(const std::string& url, const std::vector<std::string>& headers) {
        if (!curl_) return fail("the HTTP client could not be created");
        set_target(url);
        set_headers(headers);
        set_method_and_body();
        set_time_limits();
        set(CURLOPT_ERRORBUFFER, error_.data());
        set(CURLOPT_WRITEFUNCTION, &Transfer::on_data);
        set(CURLOPT_WRITEDATA, this);

        if (outcome_ == CURLE_OK) outcome_ = curl_easy_perform(curl_.get());
        if (outcome_ != CURLE_OK) {
            return fail(to_valid_utf8(error_[0] ? error_.data() : curl_easy_strerror(outcome_)));
        }
        const char* content_type = info<char*>(CURLINFO_CONTENT_TYPE);
        return HttpResponse{status(), content_type ? content_type : "", std::move(body_)};
    }

private:
    /// The first option that is refused keeps the request from being sent.
    template <typename Value>
    void set(CURLoption option, Value value) {
        if (outcome_ == CURLE_OK) outcome_ = curl_easy_setopt(curl_.get(), option, value);
    }

    template <typename Value>
    Value info(CURLINFO name) const {
        Value value{};
        curl_easy_getinfo(curl_.get(), name, &value);
        return value;
    }

    std::uint16_t status() const {
        return static_cast<std::uint16_t>(info<long>(CURLINFO_RESPONSE_CODE));
    }

    void set_target(const std::string& url) {
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
        set(CURLOPT_FOLLOWLOCATION, request_.follow_redirects ? 1L : 0L);
        set(CURLOPT_MAXREDIRS, kMaxRedirects);
        set(CURLOPT_OPENSOCKETFUNCTION, &open_socket);
    }

    void set_headers(const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            curl_slist* list = curl_slist_append(headers_.get(), line.c_str());
            if (!list) outcome_ = CURLE_OUT_OF_MEMORY;
            if (!headers_) headers_.reset(list);
        }
        set(CURLOPT_HTTPHEADER, headers_.get());
    }

    void set_method_and_body() {
        if (request_.method == "HEAD") return set(CURLOPT_NOBODY, 1L);
        const bool has_body = carries_body(request_);
        if (has_body) {
            const auto body = text_of(request_.body);
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            // A null pointer would make the library read the body from standard input.
            set(CURLOPT_POSTFIELDS, body.empty() ? "" : body.data());
        }
        // A method that is set by name would survive a redirect that turns it into GET.
        if (request_.method != (has_body ? "POST" : "GET")) {
            set(CURLOPT_CUSTOMREQUEST, request_.method.c_str());
        }
    }

    void set_time_limits() {
        set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise a time-out would still wait for a name lookup that hangs.
        set(CURLOPT_QUICK_EXIT, 1L);
        if (request_.timeout) set(CURLOPT_TIMEOUT_MS, static_cast<long>(request_.timeout->count()));
        if (request_.stall_timeout) {
            const auto seconds = static_cast<long>(request_.stall_timeout->count());
            set(CURLOPT_CONNECTTIMEOUT, seconds);
            set(CURLOPT_LOW_SPEED_LIMIT, 1L);
            set(CURLOPT_LOW_SPEED_TIME, seconds);
        }
    }

    static std::size_t on_data(char* data, std::size_t, std::size_t length, void* transfer) {
        static_cast<Transfer*>(transfer)->receive({data, length});
        return length;
    }

    void receive(std::string_view chunk) {
        body_ += chunk;
        if (!request_.on_chunk) return;
        const auto announced = info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T);
        request_.on_chunk({
            .status = status(),
            .announced_length = announced < 0 ? std::optional<std::uint64_t>() : announced,
            .length = chunk.size(),
        });
    }

    const HttpRequest& request_;
    CURLcode outcome_ = CURLE_OK;
    std::array<char, CURL_ERROR_SIZE> error_{};
    std::string body_;
    Handle<curl_slist, curl_slist_free_all> headers_;
    Handle<CURL, curl_easy_cleanup> curl_{curl_easy_init()};
};

} // namespace

CurlHttpClient::CurlHttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

CurlHttpClient::~CurlHttpClient() {
    curl_global_cleanup();
}

Result<HttpResponse> CurlHttpClient::send(const HttpRequest& request) {
    const auto url = checked_url(request.url);
    if (!url) return fail(url.error());
    const auto headers = header_lines(request);
    if (std::ranges::any_of(headers, has_line_break_or_nul)) return fail("invalid header value");

    auto response = Transfer(request).run(*url, headers);
    if (response && request.answer_as_text) {
        response->body = decode_text(response->body, response->content_type);
    }
    return response;
}

} // namespace quillora::platform
