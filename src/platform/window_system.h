#pragma once

#include "platform/image.h"
#include "platform/window.h"

#include <functional>
#include <memory>
#include <string_view>

namespace quillora::platform {

struct WindowSettings {
    std::string title;
    LogicalSize size;
    std::optional<LogicalSize> min_size;
    bool centered = false;
    bool resizable = true;
    bool focused = true;
    bool visible = true;
    bool decorated = true;
    bool transparent = false;
    bool always_on_top = false;
    bool skip_taskbar = false;
    bool shadow = true;
    /// Whether a click on the inactive window also acts on its content.
    bool accept_first_click = false;
    /// None follows the system.
    std::optional<Theme> theme;
};

/// What happens to a window, told on the main thread.
class WindowListener {
public:
    virtual ~WindowListener() = default;

    /// The window stays until its owner destroys it, which must not happen inside this call.
    virtual void on_close_requested() = 0;
    virtual void on_focus_changed(bool focused) = 0;
};

struct PageResource {
    Bytes content;
    std::string_view content_type;
};

/// The application's side of one of its own pages, asked on the main thread.
class PageHost {
public:
    /// Called once, on the main thread.
    using Reply = std::function<void(const std::string& text)>;

    virtual ~PageHost() = default;

    /// A JavaScript function expression, run in the top frame before the page's own scripts. Its
    /// argument sends a text to `on_message` and answers a promise of the reply; the function that
    /// it returns receives the texts of `Window::post_message`.
    virtual std::string start_script() const = 0;

    /// For every request to the page origin, given the path as it stands in the URL.
    virtual std::optional<PageResource> load_resource(std::string_view path) const = 0;
    virtual bool may_navigate_to(std::string_view url) const = 0;
    virtual bool may_use_microphone() const = 0;

    /// A new document has taken the place of the last one.
    virtual void on_page_started() = 0;
    virtual void on_message(std::string_view page_url, std::string_view text, Reply reply) = 0;
};

struct AppIdentity {
    std::string identifier;
    std::string product_name;
    std::string package_name;
    std::optional<Image> icon;
};

class WindowSystem {
public:
    virtual ~WindowSystem() = default;

    /// Connects to the display. Comes before the first window.
    virtual Result<> start(const AppIdentity& identity) = 0;

    /// Where the web views find the application's pages: no path and no trailing slash.
    virtual std::string page_origin() const = 0;

    /// Without a host the page is a stranger: it has no bridge, no assets and no permissions.
    virtual Result<std::unique_ptr<Window>> create_window(const WindowSettings& settings,
                                                          const std::string& url,
                                                          WindowListener& listener,
                                                          PageHost* host) = 0;
};

} // namespace quillora::platform
