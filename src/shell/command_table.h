#pragma once

#include "shell/command_parameters.h"
#include "support/thread_group.h"
#include "support/work_in_flight.h"

#include <array>
#include <map>
#include <tuple>
#include <utility>

namespace quillora::shell {

namespace detail {

/// What a command's body gives, as the answer that the page receives.
template <typename T>
Result<Json> to_answer(T value) {
    return Json(std::move(value));
}
template <typename T>
Result<Json> to_answer(std::optional<T> value) {
    return value ? to_answer(std::move(*value)) : Json();
}
template <typename T>
Result<Json> to_answer(Result<T> result) {
    if (!result) return fail(std::move(result.error()));
    if constexpr (std::is_void_v<T>) {
        return Json();
    } else {
        return to_answer(std::move(*result));
    }
}

/// A constant reference is an argument like any other; a mutable one is managed state.
template <typename T>
using Parameter =
    std::conditional_t<std::is_const_v<std::remove_reference_t<T>>, std::remove_cvref_t<T>, T>;

template <typename Function>
struct Signature;

template <typename Answer, typename... Parameters>
struct Signature<std::function<Answer(Parameters...)>> {
    using Keys = std::array<std::string_view, sizeof...(Parameters)>;

    template <typename Body>
    static Result<Json> call(const Body& body, const Keys& keys, ParameterReader& reader) {
        const auto read_and_call = [&](auto... key) {
            return call_with(body,
                             reader.read(key, ParameterReader::As<Parameter<Parameters>>{})...);
        };
        return std::apply(read_and_call, keys);
    }

    /// The first parameter that could not be read is the one reported.
    template <typename Body, typename... Values>
    static Result<Json> call_with(const Body& body, Result<Values>... values) {
        const std::string* error = nullptr;
        if (((error = values ? nullptr : &values.error()) || ...)) return fail(*error);
        if constexpr (std::is_void_v<Answer>) {
            body(std::move(*values)...);
            return Json();
        } else {
            return to_answer(body(std::move(*values)...));
        }
    }
};

template <typename Body>
using SignatureOf = Signature<decltype(std::function(std::declval<Body>()))>;

} // namespace detail

/// Commands by name. A body's parameter types say how its arguments are read, and the keys say
/// where from:
///
///     table.add_sync("sign_out", {"endBrowserSession"}, [](std::optional<bool> end) { ... });
class CommandTable {
public:
    CommandTable(const ManagedState& state, ThreadGroup& workers)
        : state_(state), workers_(workers) {}

    /// Runs on the main thread, and has answered when `dispatch` returns.
    template <typename Body>
    void add_sync(std::string name, typename detail::SignatureOf<Body>::Keys keys, Body body) {
        commands_[std::move(name)] = {false, wrap(keys, std::move(body))};
    }

    /// Reads its arguments and runs on a worker.
    template <typename Body>
    void add_async(std::string name, typename detail::SignatureOf<Body>::Keys keys, Body body) {
        commands_[std::move(name)] = {true, wrap(keys, std::move(body))};
    }

    /// As `add_async`, and each call counts as work of that kind from the moment it comes until it
    /// has answered: its worker may not have begun when the program is asked to end.
    template <typename Body>
    void add_lasting(std::string name, typename detail::SignatureOf<Body>::Keys keys,
                     WorkInFlight& work, std::string kind, Body body) {
        commands_[std::move(name)] = {true,
                                      wrap(keys, std::move(body)),
                                      {},
                                      [&work, kind = std::move(kind)] { return work.begin(kind); }};
    }

    /// For a command without arguments. Answers on the main thread when `at_once` can, from what
    /// it has at hand, and runs `body` on a worker when `at_once` answers none. Checking first and
    /// then running the body there would leave a moment in which what was at hand goes, and the
    /// main thread waits.
    template <typename AtOnce, typename Body>
    void add_sync_or_async(std::string name, AtOnce at_once, Body body) {
        commands_[std::move(name)] = {
            true, wrap(typename detail::SignatureOf<Body>::Keys{}, std::move(body)),
            [at_once = std::move(at_once)]() -> std::optional<Result<Json>> {
                auto answer = at_once();
                if (!answer) return std::nullopt;
                return detail::to_answer(std::move(*answer));
            }};
    }

    bool contains(std::string_view name) const { return commands_.contains(name); }

    /// A `CommandHandler`.
    bool dispatch(CommandCall& call) const;

private:
    using Wrapper = std::function<Result<Json>(ParameterReader&)>;

    struct Command {
        bool asynchronous = false;
        Wrapper wrapper;
        std::function<std::optional<Result<Json>>()> at_once;
        std::function<WorkInFlight::Ticket()> lasting;
    };

    template <typename Keys, typename Body>
    static Wrapper wrap(const Keys& keys, Body body) {
        return [keys, body = std::move(body)](ParameterReader& reader) {
            return detail::SignatureOf<Body>::call(body, keys, reader);
        };
    }

    /// The answer that a command gives without a worker, where it has one.
    std::optional<Result<Json>> answer_at_once(const Command& command,
                                               const CommandCall& call) const;
    void run(const Command& command, CommandCall& call) const;

    const ManagedState& state_;
    ThreadGroup& workers_;
    std::map<std::string, Command, std::less<>> commands_;
};

} // namespace quillora::shell
