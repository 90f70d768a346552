#pragma once

#include "auth/stored_tokens.h"
#include "platform/http_client.h"
#include "support/json.h"

#include <string>
#include <string_view>

// The request and the answers of the code exchange and the refresh.

namespace quillora::auth {

platform::HttpRequest json_post(std::string url, const Json& body);

/// The session in a successful exchange's answer.
Result<StoredTokens> read_exchange_response(std::string_view body);

/// What to tell the user about a refused exchange: the service's own message, or the status.
std::string exchange_error_message(std::uint16_t status, std::string_view body);

/// The session as a successful refresh's answer continues it.
Result<StoredTokens> read_refresh_response(std::string_view body, const StoredTokens& session);

} // namespace quillora::auth
