#pragma once

#include "shell/app.h"

#include <optional>
#include <string>
#include <vector>

namespace quillora::shell {

/// The links of the configured schemes that open this program. Main thread only.
class DeepLinks {
public:
    /// Given a JSON array of URLs, as the pages are.
    using Listener = std::function<void(const Json& payload)>;

    explicit DeepLinks(App& app) : app_(app) {}

    Result<> register_all();

    /// The link of the latest launch that had one.
    const std::optional<std::vector<std::string>>& current() const { return current_; }

    void on_new_url(Listener listener) { listeners_.push_back(std::move(listener)); }

    /// A launch counts as a link only when the link is its one argument.
    void take_from(const platform::Launch& launch);

private:
    App& app_;
    std::optional<std::vector<std::string>> current_;
    std::vector<Listener> listeners_;
};

/// Makes `DeepLinks` managed state.
Plugin deep_link_plugin();

} // namespace quillora::shell
