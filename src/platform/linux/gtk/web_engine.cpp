#include "platform/linux/gtk/web_engine.h"

#include <algorithm>
#include <array>

namespace quillora::platform {
namespace {

/// The main window is hidden for a whole capture. With these on, its page could not open the
/// microphone, and its timers would fire once a second.
constexpr std::array<std::string_view, 2> kFeaturesAgainstHiddenPages{
    "GetUserMediaRequiresFocus", "HiddenPageDOMTimerThrottling"};

ObjectPtr<WebKitSettings> make_settings() {
    ObjectPtr<WebKitSettings> settings(webkit_settings_new());
    // The pages are plain forms and lists; a GL context would only cost some 75 MB.
    webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    // Without that context a video goes black in full screen, so the player must not offer it.
    webkit_settings_set_enable_fullscreen(settings.get(), FALSE);
    webkit_settings_set_enable_media_stream(settings.get(), TRUE);

    const Handle<WebKitFeatureList, webkit_feature_list_unref> features(
        webkit_settings_get_all_features());
    for (gsize i = 0; i < webkit_feature_list_get_length(features.get()); ++i) {
        auto* feature = webkit_feature_list_get(features.get(), i);
        if (std::ranges::count(kFeaturesAgainstHiddenPages,
                               webkit_feature_get_identifier(feature))) {
            webkit_settings_set_feature_enabled(settings.get(), feature, FALSE);
        }
    }
    return settings;
}

/// Left alone, WebKit would take the language of the character set, not that of the messages.
void use_desktop_language(WebKitWebContext* context) {
    const std::string_view locale = g_get_language_names()[0];
    const std::string language(locale.substr(0, locale.find_first_of(".@")));
    const std::array<const char*, 2> languages{language.c_str(), nullptr};
    webkit_web_context_set_preferred_languages(context, languages.data());
}

} // namespace

WebEngine::WebEngine(const std::filesystem::path& data_folder,
                     const std::filesystem::path& cache_folder)
    : settings_(make_settings()) {
    g_mkdir_with_parents(data_folder.c_str(), 0700);
    const ObjectPtr<WebKitWebsiteDataManager> storage(
        webkit_website_data_manager_new("base-data-directory", data_folder.c_str(),
                                        "base-cache-directory", cache_folder.c_str(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(storage.get()));

    // No caches: screenshots are private, and would pile up on the disk and in memory.
    webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
    use_desktop_language(context_.get());
    // Left alone, WebKit saves whatever any page offers into the user's folder, without asking.
    signals_.connect(context_.get(), "download-started", webkit_download_cancel);

    webkit_web_context_register_uri_scheme(
        context_.get(), kScheme,
        [](WebKitURISchemeRequest* request, gpointer engine) {
            static_cast<WebEngine*>(engine)->serve(request);
        },
        this, nullptr);
    auto* security = webkit_web_context_get_security_manager(context_.get());
    webkit_security_manager_register_uri_scheme_as_secure(security, kScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kScheme);
}

ObjectPtr<WebKitWebView> WebEngine::create_view(const PageHost* host) {
    const ObjectPtr<WebKitUserContentManager> content(webkit_user_content_manager_new());
    // Voice is turned on from another window, so its audio starts without a gesture in the page.
    const ObjectPtr<WebKitWebsitePolicies> policies(
        webkit_website_policies_new_with_policies("autoplay", WEBKIT_AUTOPLAY_ALLOW, nullptr));

    // The application's own pages share one web process. Any other page gets its own.
    const bool shares_process = host && !hosts_.empty();
    auto* view = WEBKIT_WEB_VIEW(g_object_ref_sink(
        g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", shares_process ? nullptr : context_.get(),
                     "related-view", shares_process ? hosts_.begin()->first : nullptr, "settings",
                     settings_.get(), "user-content-manager", content.get(), "website-policies",
                     policies.get(), nullptr)));
    if (host) hosts_.emplace(view, host);
    return ObjectPtr<WebKitWebView>(view);
}

void WebEngine::serve(WebKitURISchemeRequest* request) const {
    const auto host = hosts_.find(webkit_uri_scheme_request_get_web_view(request));
    const auto resource =
        host == hosts_.end()
            ? std::nullopt
            : host->second->load_resource(webkit_uri_scheme_request_get_path(request));
    if (!resource) {
        const Handle<GError, g_error_free> error(
            g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found"));
        webkit_uri_scheme_request_finish_error(request, error.get());
        return;
    }
    const auto& [content, type] = *resource;
    const BytesPtr bytes(g_bytes_new(content.data(), content.size()));
    const ObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes.get()));
    webkit_uri_scheme_request_finish(request, stream.get(), static_cast<gint64>(content.size()),
                                     std::string(type).c_str());
}

} // namespace quillora::platform
