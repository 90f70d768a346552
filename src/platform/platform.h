#pragma once

#include "platform/credential_store.h"
#include "platform/data_protection.h"
#include "platform/desktop.h"
#include "platform/environment.h"
#include "platform/http_client.h"
#include "platform/input_hook.h"
#include "platform/privacy.h"
#include "platform/private_files.h"
#include "platform/screen.h"
#include "platform/update_installer.h"

namespace quillora::platform {

/// All that the program needs from the system it runs on.
struct Platform {
    Desktop desktop;
    Environment& environment;

    InputHook& input_hook;
    Screen& screen;
    Privacy& privacy;

    HttpClient& http;
    PrivateFiles& files;
    DataProtection& data_protection;
    CredentialStore& credentials;
    UpdateInstaller& update_installer;
};

} // namespace quillora::platform
