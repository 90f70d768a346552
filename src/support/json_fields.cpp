/*
 * Reads members of a JSON object and checks their types. The readers that return a Result turn a
 * wrong shape into an error text, while find_text folds every mismatch into none.
 */
#include "support/json_fields.h"

namespace quillora {

// The pointer leads into the caller's object, so it must not outlive or survive a change to it. A
// member that is null counts as present.
Result<const Json*> required_field(const Json& object, std::string_view key) {
    if (!object.is_object()) return type_mismatch(object, "an object");
    const Json* member = find_member(object, key);
    if (!member) return fail("missing field `{}`", key);
    return member;
}

Result<std::string> required_text(const Json& object, std::string_view key) {
    return required_field(object, key).and_then([](const Json* member) -> Result<std::string> {
        if (!member->is_string()) return type_mismatch(*member, "a string");
        return member->get<std::string>();
    });
}

Result<std::optional<std::string>> optional_text(const Json& object, std::string_view key) {
    // find_member gives null for a non-object too, which would otherwise pass here as an absent
    // field.
    if (!object.is_object()) return type_mismatch(object, "an object");
    const Json* member = find_member(object, key);
    if (!member || member->is_null()) return std::nullopt;
    return required_text(object, key);
}

std::optional<std::string> find_text(const Json& object, std::string_view key) {
    const Json* member = find_member(object, key);
    if (!member || !member->is_string()) return std::nullopt;
    return member->get<std::string>();
}

} // namespace quillora
