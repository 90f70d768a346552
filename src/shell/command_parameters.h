#pragma once

#include "shell/command_call.h"
#include "shell/managed_state.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quillora::shell {

/// As the type of a command's parameter, it gives the label of the calling window.
struct CallingWindow {
    std::string label;
};

/// Reads the parameters of one call. It takes the values out of the call, since a text may be a
/// whole screenshot.
class ParameterReader {
public:
    ParameterReader(CommandCall& call, const ManagedState& state) : call_(call), state_(state) {}

    template <typename T>
    struct As {};

    Result<CallingWindow> read(std::string_view, As<CallingWindow>) {
        return CallingWindow{call_.window};
    }

    /// A parameter that is a reference is managed state.
    template <typename T>
    Result<std::reference_wrapper<T>> read(std::string_view key, As<T&>) {
        if (auto* state = state_.find<T>()) return std::ref(*state);
        return fail("state not managed for field `{}` on command `{}`", key, call_.name);
    }

    template <typename T>
    Result<std::optional<T>> read(std::string_view key, As<std::optional<T>>) {
        const auto* value = find_member(call_.arguments, key);
        if (call_.arguments.is_object() && (!value || value->is_null())) return std::nullopt;
        return read(key, As<T>{}).map([](T given) { return std::optional<T>(std::move(given)); });
    }

    template <typename T>
    Result<T> read(std::string_view key, As<T>) {
        return take(key)
            .and_then([](Json value) { return convert(std::move(value), As<T>{}); })
            .map_error([&](const std::string& reason) { return invalid(key, reason); });
    }

private:
    Result<Json> take(std::string_view key);
    std::string invalid(std::string_view key, std::string_view reason) const;

    static Result<Json> convert(Json value, As<Json>) { return value; }
    static Result<std::string> convert(Json value, As<std::string>);
    static Result<bool> convert(const Json& value, As<bool>);
    static Result<std::uint64_t> convert(const Json& value, As<std::uint64_t>);

    CommandCall& call_;
    const ManagedState& state_;
};

} // namespace quillora::shell
