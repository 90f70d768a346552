#include "lib/launch_arguments.h"

#include "support/identity.h"
#include "support/text.h"

#include <fmt/format.h>

#include <vector>

namespace quillora {

std::optional<std::string_view> is_deep_link_argument(std::string_view argument) {
    const auto link = unquote(argument);
    if (!is_valid_utf8(link) || !link.starts_with(fmt::format("{}://", kUrlScheme))) {
        return std::nullopt;
    }
    return link;
}

std::string describe_arguments(std::span<const std::string> arguments) {
    std::vector<std::string> described;
    for (const std::string_view argument : arguments) {
        // Wider than the test above: a callback is also valid in capitals and without a host.
        const bool holds_scheme =
            contains(to_ascii_lower(argument), fmt::format("{}:", kUrlScheme));
        described.push_back(debug_text(holds_scheme ? before(argument, '?') : argument));
    }
    return fmt::format("[{}]", fmt::join(described, ", "));
}

} // namespace quillora
