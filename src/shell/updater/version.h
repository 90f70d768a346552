#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::updater {

/// A semantic version, ordered by precedence: build metadata does not count.
class Version {
public:
    static std::optional<Version> parse(std::string_view text);

    std::weak_ordering operator<=>(const Version& other) const;

private:
    /// Kept as text, because a number may have any count of digits.
    struct Identifier {
        std::string text;

        std::weak_ordering operator<=>(const Identifier& other) const;
    };

    std::vector<Identifier> release_;
    std::vector<Identifier> pre_release_;
};

} // namespace quillora::updater
