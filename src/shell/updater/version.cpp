#include "shell/updater/version.h"

#include "support/text.h"

#include <algorithm>

namespace quillora::updater {
namespace {

constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kIdentifierCharacters =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";

bool is_made_of(std::string_view text, std::string_view characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

bool is_number(std::string_view text) {
    return is_made_of(text, kDigits) && (text == "0" || !text.starts_with('0'));
}

bool is_build_identifier(std::string_view text) {
    return is_made_of(text, kIdentifierCharacters);
}

bool is_pre_release_identifier(std::string_view text) {
    return is_made_of(text, kDigits) ? is_number(text) : is_build_identifier(text);
}

/// Removes the mark and what follows it from the text, and answers the identifiers in there.
std::vector<std::string_view> cut_suffix(std::string_view& text, char mark) {
    const auto position = text.find(mark);
    if (position == std::string_view::npos) return {};
    auto identifiers = split(text.substr(position + 1), ".");
    text = text.substr(0, position);
    return identifiers;
}

} // namespace

std::optional<Version> Version::parse(std::string_view text) {
    const auto build = cut_suffix(text, '+');
    const auto pre_release = cut_suffix(text, '-');
    const auto release = split(text, ".");
    if (release.size() != 3 || !std::ranges::all_of(release, is_number) ||
        !std::ranges::all_of(pre_release, is_pre_release_identifier) ||
        !std::ranges::all_of(build, is_build_identifier)) {
        return std::nullopt;
    }

    Version version;
    for (const auto number : release) {
        version.release_.push_back({std::string(number)});
    }
    for (const auto identifier : pre_release) {
        version.pre_release_.push_back({std::string(identifier)});
    }
    return version;
}

std::weak_ordering Version::operator<=>(const Version& other) const {
    if (const auto order = release_ <=> other.release_; std::is_neq(order)) return order;
    // A release comes after all of its pre-releases.
    if (pre_release_.empty() || other.pre_release_.empty()) {
        return other.pre_release_.size() <=> pre_release_.size();
    }
    return pre_release_ <=> other.pre_release_;
}

std::weak_ordering Version::Identifier::operator<=>(const Identifier& other) const {
    // Numbers come before words, and without leading zeros the longer number is the greater.
    const auto rank = [](const std::string& identifier) {
        return is_number(identifier) ? identifier.size() : std::string::npos;
    };
    if (const auto order = rank(text) <=> rank(other.text); std::is_neq(order)) return order;
    return text <=> other.text;
}

} // namespace quillora::updater
