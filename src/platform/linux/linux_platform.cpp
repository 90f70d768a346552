#include "platform/linux/linux_platform.h"

#include "platform/linux/gtk/gtk_window_system.h"
#include "platform/linux/gtk/pixbuf_images.h"
#include "platform/linux/privacy/desktop_privacy.h"
#include "platform/linux/session/bus_instance_lock.h"
#include "platform/linux/session/desktop_entry_schemes.h"
#include "platform/linux/session/gio_url_opener.h"
#include "platform/linux/session/glib_main_loop.h"
#include "platform/linux/session/posix_process.h"
#include "platform/linux/session/status_notifier_area.h"
#include "platform/linux/session/xdg_environment.h"
#include "platform/linux/system/curl_http_client.h"
#include "platform/linux/system/executable_installer.h"
#include "platform/linux/system/keyring_credential_store.h"
#include "platform/linux/system/keyring_data_protection.h"
#include "platform/linux/system/posix_private_files.h"
#include "platform/linux/x11/x11_input_hook.h"
#include "platform/linux/x11/x11_screen.h"

namespace quillora::platform {

struct LinuxPlatform::Parts {
    Parts(const std::string& application_id, std::span<char*> arguments)
        : process(arguments), data_protection(application_id) {}

    PosixProcess process;
    XdgEnvironment environment;
    GlibMainLoop main_loop;
    GtkWindowSystem window_system{environment};
    StatusNotifierArea notification_area;
    PixbufImages images;
    BusInstanceLock instance_lock;
    DesktopEntrySchemes url_schemes{process.executable()};
    GioUrlOpener url_opener;

    X11InputHook input_hook{environment};
    X11Screen screen{[this] { return window_system.scale_factor(); }};
    DesktopPrivacy privacy;

    CurlHttpClient http;
    PosixPrivateFiles files;
    KeyringDataProtection data_protection;
    KeyringCredentialStore credentials;
    ExecutableInstaller update_installer{process.executable()};
};

LinuxPlatform::LinuxPlatform(const std::string& application_id, std::span<char*> arguments)
    : parts_(std::make_unique<Parts>(application_id, arguments)) {}

LinuxPlatform::~LinuxPlatform() = default;

Platform LinuxPlatform::facilities() const {
    auto& parts = *parts_;
    return {
        .desktop{
            .process = parts.process,
            .main_loop = parts.main_loop,
            .window_system = parts.window_system,
            .notification_area = parts.notification_area,
            .image_decoder = parts.images,
            .instance_lock = parts.instance_lock,
            .url_schemes = parts.url_schemes,
            .url_opener = parts.url_opener,
        },
        .environment = parts.environment,
        .input_hook = parts.input_hook,
        .screen = parts.screen,
        .privacy = parts.privacy,
        .http = parts.http,
        .files = parts.files,
        .data_protection = parts.data_protection,
        .credentials = parts.credentials,
        .update_installer = parts.update_installer,
    };
}

} // namespace quillora::platform
