#include "shell/command_table.h"

#include <exception>
#include <memory>

namespace quillora::shell {

bool CommandTable::dispatch(CommandCall& call) const {
    const auto entry = commands_.find(call.name);
    if (entry == commands_.end()) return false;

    const Command& command = entry->second;
    if (!command.asynchronous) {
        run(command, call);
        return true;
    }
    if (auto answer = answer_at_once(command, call)) {
        call.answer(*answer);
        return true;
    }
    // A thread for each call: they block on the network, and must not wait for one another.
    const auto owned = std::make_shared<CommandCall>(std::move(call));
    // Taken here, before the worker begins, so that no moment is left in which the call runs
    // unseen.
    const auto held =
        command.lasting ? std::make_shared<WorkInFlight::Ticket>(command.lasting()) : nullptr;
    const auto started = workers_.spawn([this, &command, owned, held] { run(command, *owned); });
    if (!started) owned->answer(fail(started.error()));
    return true;
}

std::optional<Result<Json>> CommandTable::answer_at_once(const Command& command,
                                                         const CommandCall& call) const {
    if (!command.at_once) return std::nullopt;
    try {
        return command.at_once();
    } catch (const std::exception& error) {
        return fail("command {} failed: {}", call.name, error.what());
    }
}

void CommandTable::run(const Command& command, CommandCall& call) const {
    ParameterReader reader(call, state_);
    Result<Json> outcome;
    try {
        outcome = command.wrapper(reader);
    } catch (const std::exception& error) {
        outcome = fail("command {} failed: {}", call.name, error.what());
    }
    call.answer(outcome);
}

} // namespace quillora::shell
