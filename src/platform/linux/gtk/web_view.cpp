#include "platform/linux/gtk/web_view.h"

#include <memory>
#include <utility>

namespace quillora::platform {
namespace {

constexpr auto kInstallReceiver = R"({{
  const receive = ({})((text) => window.webkit.messageHandlers.shell.postMessage(text));
  const pieces = [];
  Object.defineProperty(window, "__QUILLORA_RECEIVE__", {{
    value(piece, bytesLeft) {{
      pieces.push(piece);
      if (bytesLeft === 0) receive(pieces.splice(0).join(""));
    }},
  }});
}})";
constexpr auto kCallReceiver = "window.__QUILLORA_RECEIVE__(piece, bytesLeft);";

/// Three threads of WebKit copy a message one after the other. In pieces they work side by side,
/// which brings a 4K screenshot to the page a quarter sooner.
std::string_view first_piece_of(std::string_view text) {
    constexpr std::size_t kPieceSize = 1024 * 1024;
    if (text.size() <= kPieceSize) return text;
    const char* whole_character = g_utf8_prev_char(text.data() + kPieceSize + 1);
    return {text.data(), whole_character};
}

/// A pending reply ends on the main thread, however late it is answered or dropped, and answers
/// once. Its value is made in the engine's own script context: the one that a message arrives in
/// is the engine's shared context, which WebKit lets go of after ten quiet seconds, and a late
/// reply that held the last reference to it would tear down the engine's virtual machine from
/// outside, which corrupts the engine's heap.
class PendingReply : public std::enable_shared_from_this<PendingReply> {
public:
    PendingReply(WebKitScriptMessageReply* pending, JSCContext* values)
        : reply_(webkit_script_message_reply_ref(pending)), values_(values) {}
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    ~PendingReply() {
        on_main_thread([reply = reply_] { webkit_script_message_reply_unref(reply); });
    }

    void answer(std::string text) {
        on_main_thread([self = shared_from_this(), text = std::move(text)] {
            if (std::exchange(self->answered_, true)) return;
            const ObjectPtr<JSCValue> value(jsc_value_new_string(self->values_, text.c_str()));
            webkit_script_message_reply_return_value(self->reply_, value.get());
        });
    }

private:
    /// Runs at once on the main thread; from another, in a later turn of the main loop.
    template <typename Task>
    static void on_main_thread(Task task) {
        if (g_main_context_is_owner(g_main_context_default())) {
            task();
            return;
        }
        auto* moved = new Task(std::move(task));
        g_main_context_invoke_full(
            nullptr, G_PRIORITY_DEFAULT,
            [](gpointer data) {
                (*static_cast<Task*>(data))();
                return G_SOURCE_REMOVE;
            },
            moved, [](gpointer data) { delete static_cast<Task*>(data); });
    }

    WebKitScriptMessageReply* reply_;
    JSCContext* values_;
    bool answered_ = false;
};

bool asks_only_for_audio(WebKitPermissionRequest* request) {
    if (!WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request)) return false;
    auto* media = WEBKIT_USER_MEDIA_PERMISSION_REQUEST(request);
    return webkit_user_media_permission_is_for_audio_device(media) &&
           !webkit_user_media_permission_is_for_video_device(media) &&
           !webkit_user_media_permission_is_for_display_device(media);
}

/// Elsewhere the menu would offer "Reload" and "Back", which lose a running capture.
bool hide_menu_except_for_text(WebKitContextMenu*, GdkEvent*, WebKitHitTestResult* target) {
    return !webkit_hit_test_result_context_is_editable(target) &&
           !webkit_hit_test_result_context_is_selection(target);
}

} // namespace

WebView::WebView(WebEngine& engine, const std::string& url, PageHost* host)
    : engine_(engine), view_(engine.create_view(host)) {
    signals_.connect(view_.get(), "context-menu", hide_menu_except_for_text);
    signals_.connect(view_.get(), "load-changed", [this, host](WebKitLoadEvent event) {
        if (event == WEBKIT_LOAD_COMMITTED && host) host->on_page_started();
        if (event == WEBKIT_LOAD_FINISHED) run_waiting_scripts();
    });
    guard_permissions(host);
    if (host) {
        connect_bridge(*host);
        guard_navigation(*host);
        // Otherwise the window would stay blank until the program is restarted.
        signals_.connect(view_.get(), "web-process-terminated",
                         [this](WebKitWebProcessTerminationReason) {
                             if (std::exchange(loaded_, false)) webkit_web_view_reload(view_.get());
                         });
    }
    webkit_web_view_load_uri(view_.get(), url.c_str());
}

void WebView::make_transparent() {
    const GdkRGBA clear{};
    webkit_web_view_set_background_color(view_.get(), &clear);
}

void WebView::evaluate(std::string script) {
    waiting_scripts_.push_back(std::move(script));
    if (loaded_) run_waiting_scripts();
}

void WebView::run_waiting_scripts() {
    loaded_ = true;
    for (const auto& script : std::exchange(waiting_scripts_, {})) {
        webkit_web_view_evaluate_javascript(view_.get(), script.data(),
                                            static_cast<gssize>(script.size()), nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
    }
}

void WebView::post_message(std::string_view text) {
    while (!text.empty()) {
        const auto piece = first_piece_of(text);
        text.remove_prefix(piece.size());
        // As an argument a text is only copied; as part of a script it would be compiled and
        // cached.
        auto* content = g_variant_new_take_string(g_strndup(piece.data(), piece.size()));
        // Owned here: unlike most takers of a floating variant, WebKit does not consume it.
        const VariantPtr arguments(g_variant_ref_sink(g_variant_new_parsed(
            "{'piece': <%@s>, 'bytesLeft': <%t>}", content, guint64{text.size()})));
        webkit_web_view_call_async_javascript_function(view_.get(), kCallReceiver, -1,
                                                       arguments.get(), nullptr, nullptr, nullptr,
                                                       nullptr, nullptr);
    }
}

void WebView::connect_bridge(PageHost& host) {
    auto* content = webkit_web_view_get_user_content_manager(view_.get());
    const Handle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(fmt::format(kInstallReceiver, host.start_script()).c_str(),
                               WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content, script.get());

    signals_.connect(content, "script-message-with-reply-received::shell",
                     [this, &host](JSCValue* message, WebKitScriptMessageReply* pending) {
                         const TextPtr text(jsc_value_to_string(message));
                         const char* url = webkit_web_view_get_uri(view_.get());
                         auto reply = std::make_shared<PendingReply>(pending, engine_.values());
                         host.on_message(
                             url ? url : "", text ? text.get() : "",
                             [reply](const std::string& answer) { reply->answer(answer); });
                         return true;
                     });
    webkit_user_content_manager_register_script_message_handler_with_reply(content, "shell",
                                                                           nullptr);
}

/// Frames are asked about too, so no foreign document can come to stand beside the bridge.
void WebView::guard_navigation(const PageHost& host) {
    const auto decide = [&host](WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return false;
        auto* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        const char* url = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && host.may_navigate_to(url)) {
            return false;
        }
        webkit_policy_decision_ignore(decision);
        return true;
    };
    signals_.connect(view_.get(), "decide-policy", decide);
}

void WebView::guard_permissions(const PageHost* host) {
    const auto has_microphone = [host] { return host && host->may_use_microphone(); };

    signals_.connect(view_.get(), "permission-request", [=](WebKitPermissionRequest* request) {
        if (asks_only_for_audio(request) && has_microphone()) {
            webkit_permission_request_allow(request);
        } else {
            webkit_permission_request_deny(request);
        }
        return true;
    });
    signals_.connect(view_.get(), "query-permission-state", [=](WebKitPermissionStateQuery* query) {
        const std::string_view name = webkit_permission_state_query_get_name(query);
        webkit_permission_state_query_finish(query, name == "microphone" && has_microphone()
                                                        ? WEBKIT_PERMISSION_STATE_GRANTED
                                                        : WEBKIT_PERMISSION_STATE_DENIED);
        return true;
    });
}

} // namespace quillora::platform
