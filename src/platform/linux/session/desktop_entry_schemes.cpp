#include "platform/linux/session/desktop_entry_schemes.h"

#include "platform/linux/glib/handles.h"
#include "support/text.h"

#include <gio/gdesktopappinfo.h>

#include <algorithm>

namespace quillora::platform {
namespace {

namespace fs = std::filesystem;

bool needs_quotes(std::string_view path) {
    return !std::ranges::all_of(path, [](char c) {
        return g_ascii_isalnum(c) || contains("/._-+", {&c, 1});
    });
}

std::string exec_argument(const std::string& path) {
    if (!needs_quotes(path)) return path;
    std::string quoted = "\"";
    for (const char c : path) {
        if (contains("\"`$\\", {&c, 1})) quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

/// `xdg-open` splits a command at every blank, quoted or not, so such a path is given a link.
fs::path without_blanks(const fs::path& executable, const fs::path& link) {
    if (!needs_quotes(executable.native())) return executable;
    std::error_code error;
    fs::remove(link, error);
    fs::create_symlink(executable, link, error);
    return error ? executable : link;
}

Result<> write_entry(const fs::path& file, const std::string& name, const fs::path& program,
                     const std::string& content_type) {
    const Handle<GKeyFile, g_key_file_unref> entry(g_key_file_new());
    const auto set = [&](const char* key, const std::string& value) {
        g_key_file_set_string(entry.get(), G_KEY_FILE_DESKTOP_GROUP, key, value.c_str());
    };
    set("Type", "Application");
    set("Name", name);
    set("Exec", exec_argument(program) + " %u");
    set("MimeType", content_type + ';');
    set("NoDisplay", "true");

    ErrorSlot error;
    if (!g_key_file_save_to_file(entry.get(), file.c_str(), error.out())) {
        return fail(error.message());
    }
    return {};
}

Result<> make_default(const fs::path& file, const std::string& content_type) {
    const ObjectPtr<GDesktopAppInfo> handler(g_desktop_app_info_new_from_filename(file.c_str()));
    if (!handler) return fail("the desktop does not accept {}", file.native());

    ErrorSlot error;
    if (!g_app_info_set_as_default_for_type(G_APP_INFO(handler.get()), content_type.c_str(),
                                            error.out())) {
        return fail(error.message());
    }
    return {};
}

} // namespace

Result<> DesktopEntrySchemes::register_scheme(const std::string& scheme,
                                              const std::string& identifier,
                                              const std::string& product_name) {
    const auto folder = fs::path(g_get_user_data_dir()) / "applications";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return fail(error.message());

    const auto stem = folder / fmt::format("{}.{}-handler", identifier, scheme);
    const auto file = fs::path(stem).concat(".desktop");
    const auto content_type = "x-scheme-handler/" + scheme;
    return write_entry(file, product_name, without_blanks(executable_, stem), content_type)
        .and_then([&] { return make_default(file, content_type); });
}

} // namespace quillora::platform
