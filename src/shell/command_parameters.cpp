#include "shell/command_parameters.h"

namespace quillora::shell {

Result<Json> ParameterReader::take(std::string_view key) {
    if (!call_.arguments.is_object()) {
        return fail("command {} expected a value for key {} but got no argument object", call_.name,
                    key);
    }
    const auto value = call_.arguments.find(key);
    if (value == call_.arguments.end()) {
        return fail("command {} missing required key {}", call_.name, key);
    }
    return std::move(*value);
}

std::string ParameterReader::invalid(std::string_view key, std::string_view reason) const {
    return fmt::format("invalid args `{}` for command `{}`: {}", key, call_.name, reason);
}

Result<std::string> ParameterReader::convert(Json value, As<std::string>) {
    if (!value.is_string()) return type_mismatch(value, "a string");
    return std::move(value.get_ref<std::string&>());
}

Result<bool> ParameterReader::convert(const Json& value, As<bool>) {
    if (!value.is_boolean()) return type_mismatch(value, "a boolean");
    return value.get<bool>();
}

Result<std::uint64_t> ParameterReader::convert(const Json& value, As<std::uint64_t>) {
    if (!value.is_number_unsigned()) return type_mismatch(value, "an unsigned integer");
    return value.get<std::uint64_t>();
}

} // namespace quillora::shell
