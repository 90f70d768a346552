#include "shell/windows.h"

#include "embedded/bridge_js.h"

namespace quillora::shell {

/// One window, and the shell's answers to all that the window and its page ask.
class Windows::Entry final : public platform::WindowListener, public platform::PageHost {
public:
    Entry(Windows& windows, std::string label) : windows_(windows), label_(std::move(label)) {}

    void on_close_requested() override {
        if (notify(WindowEvent::Kind::close_requested).prevent_close) return;
        windows_.main_thread_.post([&windows = windows_, label = label_] { windows.close(label); });
    }

    void on_focus_changed(bool focused) override {
        notify(focused ? WindowEvent::Kind::focus_gained : WindowEvent::Kind::focus_lost);
        windows_.events_.emit_to(label_, "window/focus-changed", focused);
    }

    std::string start_script() const override {
        return fmt::format("(send) => ({})(send, [{}])", text_of(embedded::kBridgeJs),
                           windows_.page_scripts_);
    }

    std::optional<platform::PageResource> load_resource(std::string_view path) const override {
        return windows_.config_.assets.serve(path);
    }

    bool may_navigate_to(std::string_view url) const override {
        return is_within_origin(url, windows_.system_.page_origin());
    }

    bool may_use_microphone() const override {
        return windows_.microphone_rule_ && windows_.microphone_rule_(label_);
    }

    void on_page_started() override { windows_.events_.forget_listeners(label_); }

    void on_message(std::string_view page_url, std::string_view text, Reply reply) override {
        windows_.bridge_.receive({label_, page_url}, text, std::move(reply));
    }

    EventHandler handler;
    std::unique_ptr<platform::Window> window;

private:
    WindowEvent notify(WindowEvent::Kind kind) const {
        WindowEvent event{kind};
        if (handler) handler(event);
        return event;
    }

    Windows& windows_;
    std::string label_;
};

Windows::Windows(const ApplicationConfig& config, platform::WindowSystem& system,
                 MainThread& main_thread, Bridge& bridge, Events& events)
    : config_(config),
      system_(system),
      main_thread_(main_thread),
      bridge_(bridge),
      events_(events) {}

Windows::~Windows() = default;

Result<platform::Window*> Windows::create(const WindowDeclaration& declaration) {
    const auto& [label, page, settings] = declaration;
    if (entries_.contains(label)) return fail("a window with label `{}` already exists", label);

    auto entry = std::make_unique<Entry>(*this, label);
    const auto url = page ? fmt::format("{}/{}", system_.page_origin(), *page) : "about:blank";
    auto window = system_.create_window(settings, url, *entry, page ? entry.get() : nullptr);
    if (!window) return fail(window.error());

    entry->window = std::move(*window);
    return entries_.emplace(label, std::move(entry)).first->second->window.get();
}

platform::Window* Windows::find(std::string_view label) const {
    const auto entry = entries_.find(label);
    return entry == entries_.end() ? nullptr : entry->second->window.get();
}

void Windows::close(const std::string& label) {
    events_.forget_listeners(label);
    entries_.extract(label);
}

void Windows::close_all() {
    while (!entries_.empty()) {
        close(std::string(entries_.begin()->first));
    }
}

void Windows::on_event(std::string_view label, EventHandler handler) {
    const auto entry = entries_.find(label);
    if (entry != entries_.end()) entry->second->handler = std::move(handler);
}

void Windows::add_page_script(std::string_view script) {
    page_scripts_.append(script).append(",");
}

} // namespace quillora::shell
