#pragma once

#include "auth/shell_access.h"
#include "lib/main_window.h"
#include "shell/app.h"

namespace quillora {

/// Gives sign-in what it needs from the application around it.
class AuthHost final : public auth::MainWindow, public auth::DeepLinks {
public:
    AuthHost(shell::App& app, quillora::MainWindow& main_window)
        : app_(app), main_window_(main_window) {}

    void bring_forward() override;
    Result<> emit(std::string_view event, Json payload) override;

    Result<> register_all() override;
    std::vector<std::string> current_urls() override;
    void on_new_urls(std::function<void(const Json& payload)> listener) override;

private:
    shell::App& app_;
    quillora::MainWindow& main_window_;
};

} // namespace quillora
