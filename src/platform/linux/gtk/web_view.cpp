#include "platform/linux/gtk/web_view.h"

#include <charconv>
#include <memory>
#include <optional>
#include <utility>

namespace quillora::platform {
namespace {

/// The page's side of the bridge. A call goes out as a text, its number before a colon, and its
/// answer comes back like an event, under that number; events have none. So the main process
/// holds no script value of its own: a value made in a context of ours and handed to the engine
/// corrupts the engine's heap, and one kept in the context that a message arrives in outlives it.
/// A call of an earlier document is never answered in a later one, whose numbers start anew.
constexpr auto kInstallReceiver = R"({{
  const answers = new Map();
  // Numbers of its own, so that no document takes a late answer to another as its own.
  let lastCall = Math.floor(Math.random() * 2 ** 40);
  const send = (text) =>
    new Promise((resolve) => {{
      lastCall += 1;
      answers.set(lastCall, resolve);
      window.webkit.messageHandlers.shell.postMessage(`${{lastCall}}:${{text}}`);
    }});
  const receive = ({})(send);
  const pieces = [];
  Object.defineProperty(window, "__QUILLORA_RECEIVE__", {{
    value(call, piece, bytesLeft) {{
      pieces.push(piece);
      if (bytesLeft !== 0) return;
      const text = pieces.splice(0).join("");
      if (call === 0) return receive(text);
      const answer = answers.get(call);
      answers.delete(call);
      answer?.(text);
    }},
  }});
}})";
constexpr auto kCallReceiver = "window.__QUILLORA_RECEIVE__(call, piece, bytesLeft);";
constexpr std::uint64_t kEvent = 0;

/// Three threads of WebKit copy a message one after the other. In pieces they work side by side,
/// which brings a 4K screenshot to the page a quarter sooner.
std::string_view first_piece_of(std::string_view text) {
    constexpr std::size_t kPieceSize = 1024 * 1024;
    if (text.size() <= kPieceSize) return text;
    const char* whole_character = g_utf8_prev_char(text.data() + kPieceSize + 1);
    return {text.data(), whole_character};
}

/// A call's number and its text, as the page's side of the bridge sends them.
std::optional<std::pair<std::uint64_t, std::string_view>> split_call(std::string_view message) {
    std::uint64_t call = 0;
    const auto [end, error] =
        std::from_chars(message.data(), message.data() + message.size(), call);
    if (error != std::errc{} || call == kEvent || end == message.data() + message.size() ||
        *end != ':') {
        return std::nullopt;
    }
    return std::pair{call, message.substr(end + 1 - message.data())};
}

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
        if (event == WEBKIT_LOAD_COMMITTED) {
            begin_document();
            if (host) host->on_page_started();
        }
        if (event == WEBKIT_LOAD_FINISHED) run_waiting_scripts();
    });
    guard_permissions(host);
    if (host) {
        connect_bridge(*host);
        guard_navigation(*host);
        // Otherwise the window would stay blank until the program is restarted.
        signals_.connect(view_.get(), "web-process-terminated",
                         [this](WebKitWebProcessTerminationReason) {
                             begin_document();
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
    deliver(kEvent, text);
}

void WebView::deliver(std::uint64_t call, std::string_view text) {
    do {
        const auto piece = first_piece_of(text);
        text.remove_prefix(piece.size());
        // As an argument a text is only copied; as part of a script it would be compiled and
        // cached.
        auto* content = g_variant_new_take_string(g_strndup(piece.data(), piece.size()));
        // Owned here: unlike most takers of a floating variant, WebKit does not consume it.
        const VariantPtr arguments(g_variant_ref_sink(
            g_variant_new_parsed("{'call': <%t>, 'piece': <%@s>, 'bytesLeft': <%t>}", guint64{call},
                                 content, guint64{text.size()})));
        webkit_web_view_call_async_javascript_function(view_.get(), kCallReceiver, -1,
                                                       arguments.get(), nullptr, nullptr, nullptr,
                                                       nullptr, nullptr);
    } while (!text.empty());
}

void WebView::connect_bridge(PageHost& host) {
    auto* content = webkit_web_view_get_user_content_manager(view_.get());
    const Handle<WebKitUserScript, webkit_user_script_unref> script(
        webkit_user_script_new(fmt::format(kInstallReceiver, host.start_script()).c_str(),
                               WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr));
    webkit_user_content_manager_add_script(content, script.get());

    // The message's value is WebKit's: it is read here, in the signal, and not kept.
    signals_.connect(
        content, "script-message-received::shell", [this, &host](WebKitJavascriptResult* message) {
            const TextPtr text(jsc_value_to_string(webkit_javascript_result_get_js_value(message)));
            const auto call = split_call(text ? text.get() : "");
            if (!call) return;
            const char* url = webkit_web_view_get_uri(view_.get());
            host.on_message(url ? url : "", call->second,
                            [document = std::weak_ptr(document_),
                             number = call->first](const std::string& answer) {
                                if (const auto open = document.lock()) {
                                    open->view.deliver(number, answer);
                                }
                            });
        });
    webkit_user_content_manager_register_script_message_handler(content, "shell");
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
