/*
 * Reads arbitrary bytes as an answer of the sign-in service: the first line is the content type,
 * the rest the body. The decoded body then goes to the readers of error messages, tokens and
 * claims, whose results are checked where a rule applies.
 */
#include "auth/jwt_claims.h"
#include "auth/service_messages.h"
#include "fuzzing.h"
#include "platform/linux/system/charset.h"
#include "support/base64.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto input = text_of({data, size});
    const auto content_type = fuzz::take_line(input);
    const auto body = platform::decode_text(input, content_type);
    fuzz::require(is_valid_utf8(body), "a decoded body is text");

    fuzz::require(is_valid_utf8(auth::exchange_error_message(502, body)),
                  "an error message is text");
    // Either outcome will do; the reader just has to get through the body.
    std::ignore = auth::read_exchange_response(body);
    if (const auto renewed = auth::read_refresh_response(body, {"access", "refresh"})) {
        fuzz::require(!renewed->refresh_token.empty(), "a refresh keeps a refresh token");
    }

    // Mutations would hardly ever get through the Base64 of a token inside the body.
    const auto token = "head." + encode_base64(bytes_of(body)) + ".signature";
    auth::is_short_lived_jwt(token);
    // A token without an id gives an empty text, which passes.
    const auto session_id = auth::session_id_of(token).value_or("");
    fuzz::require(session_id.find_first_of("&#%/ ") == std::string::npos,
                  "an id needs no encoding");
    return 0;
}
