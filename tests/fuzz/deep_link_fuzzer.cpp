/*
 * Parses arbitrary bytes as the URL that a sign-in returns through, and checks both the code and
 * the lines logged on the way.
 */
#include "auth/callback_url.h"
#include "fuzzing.h"

using namespace quillora;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    AppLogStore log;
    const auto code = auth::parse_auth_callback_url(text_of({data, size}), log);

    fuzz::require(!code || is_valid_utf8(*code), "a code is text");
    for (const auto& line : log.lines()) {
        fuzz::require(!contains(line, "?"), "no query reaches the log");
    }
    return 0;
}
