#pragma once

#include "support/json.h"
#include "support/result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quillora::auth {

/// The window labelled "main". Any thread may call it, also while there is no such window.
class MainWindow {
public:
    virtual ~MainWindow() = default;

    /// Shows, unminimises and focuses the window, in this order, and ignores what fails.
    virtual void bring_forward() = 0;
    /// An event that reaches no window counts as delivered.
    virtual Result<> emit(std::string_view event, Json payload) = 0;
};

class DeepLinks {
public:
    virtual ~DeepLinks() = default;

    /// Makes this program the user's handler of the configured schemes.
    virtual Result<> register_all() = 0;
    /// The URLs that the process was started with.
    virtual std::vector<std::string> current_urls() = 0;
    /// The payload is an array of URL texts. The listener stays for the rest of the process.
    virtual void on_new_urls(std::function<void(const Json& payload)> listener) = 0;
};

} // namespace quillora::auth
