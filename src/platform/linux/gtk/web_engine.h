#pragma once

#include "platform/linux/glib/handles.h"
#include "platform/linux/glib/signal_connections.h"
#include "platform/window_system.h"

#include <webkit2/webkit2.h>

#include <filesystem>
#include <map>

namespace quillora::platform {

/// What all web views share: storage, settings, and the scheme that serves the application's pages.
class WebEngine {
public:
    /// WebKit allows no handler for "http", so the pages come from a scheme of our own.
    static constexpr auto kScheme = "quillora-app";

    WebEngine(const std::filesystem::path& data_folder, const std::filesystem::path& cache_folder);

    /// A view with a host is served the application's assets until it is forgotten.
    ObjectPtr<WebKitWebView> create_view(const PageHost* host);
    void forget(WebKitWebView* view) { hosts_.erase(view); }

private:
    void serve(WebKitURISchemeRequest* request) const;

    ObjectPtr<WebKitWebContext> context_;
    ObjectPtr<WebKitSettings> settings_;
    std::map<WebKitWebView*, const PageHost*> hosts_;
    SignalConnections signals_;
};

} // namespace quillora::platform
