#pragma once

#include "platform/process.h"

#include <filesystem>
#include <span>

namespace quillora::platform {

class PosixProcess final : public Process {
public:
    explicit PosixProcess(std::span<char*> arguments);

    /// Read at the start: after an update the system would name the replaced file as deleted.
    const std::filesystem::path& executable() const { return executable_; }

    Launch launch() const override { return launch_; }
    Result<> launch_again() override;
    Result<> run_on_thread(const std::string& name, std::size_t stack_size,
                           std::function<void()> task) override;

private:
    std::filesystem::path executable_;
    Launch launch_;
};

} // namespace quillora::platform
