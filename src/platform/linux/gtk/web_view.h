#pragma once

#include "platform/linux/glib/signal_connections.h"
#include "platform/linux/gtk/web_engine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillora::platform {

/// One page in WebKit, joined to its host where it has one.
class WebView {
public:
    WebView(WebEngine& engine, const std::string& url, PageHost* host);
    WebView(const WebView&) = delete;
    WebView& operator=(const WebView&) = delete;
    ~WebView() { engine_.forget(view_.get()); }

    GtkWidget* widget() const { return GTK_WIDGET(view_.get()); }

    void make_transparent();
    void evaluate(std::string script);
    void post_message(std::string_view text);

private:
    /// What answers reach: the document that asked, and no later one.
    struct Document {
        explicit Document(WebView& page) : view(page) {}
        WebView& view;
    };

    void begin_document() { document_ = std::make_shared<Document>(*this); }
    /// Calls the page's receiver with a text, in pieces; call 0 is an event.
    void deliver(std::uint64_t call, std::string_view text);
    void connect_bridge(PageHost& host);
    void guard_navigation(const PageHost& host);
    void guard_permissions(const PageHost* host);
    void run_waiting_scripts();

    WebEngine& engine_;
    ObjectPtr<WebKitWebView> view_;
    bool loaded_ = false;
    std::vector<std::string> waiting_scripts_;
    std::shared_ptr<Document> document_ = std::make_shared<Document>(*this);
    SignalConnections signals_;
};

} // namespace quillora::platform
