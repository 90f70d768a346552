/*
 * Builds the sign-in code for tests over a temporary folder, with fakes for the environment, data
 * protection, credentials, HTTP and the URL opener. Tests act through `auth` and then look at the
 * fakes, the window's calls or the log. restart() replaces only Auth, so whatever a test still
 * finds afterwards was kept outside it. Members are destroyed in reverse order, which makes their
 * order here matter.
 */
#pragma once

#include "auth/auth.h"
#include "fakes/error_of.h"
#include "fakes/fake_environment.h"
#include "fakes/fake_http_client.h"
#include "fakes/fake_secrets.h"
#include "fakes/fake_url_opener.h"
#include "fakes/log_messages.h"
#include "fakes/rationed_threads.h"
#include "fakes/temporary_folder.h"
#include "platform/linux/system/posix_private_files.h"
#include "support/base64.h"
#include "support/text.h"

#include <gmock/gmock.h>

namespace quillora::auth {

using fakes::error_of;
using fakes::http_answer;
using testing::ElementsAre;
using testing::IsEmpty;

// Only the middle part carries data, in the URL form of base64, where "-" and "_" replace "+" and
// "/". The other two parts are fixed words, not a real header or signature.
inline std::string jwt_with(std::string_view claims) {
    auto payload = encode_base64(bytes_of(claims));
    std::ranges::replace(payload, '+', '-');
    std::ranges::replace(payload, '/', '_');
    return "head." + payload + ".signature";
}

// The data goes in unquoted, so it must itself be JSON: "{}" gives {"success":true,"data":{}}. The
// doubled braces are fmt's escapes.
inline std::string envelope_of(std::string_view data) {
    return fmt::format(R"({{"success":true,"data":{}}})", data);
}

// Keeps both kinds of call in one list, so a test can check their order.
struct RecordingWindow : MainWindow {
    void bring_forward() override { calls.emplace_back("bring forward"); }

    Result<> emit(std::string_view event, Json payload) override {
        // Recorded before the result is returned, so an event whose delivery fails is listed too.
        calls.push_back(fmt::format("{} {}", event, to_json_text(payload)));
        return delivery;
    }

    std::vector<std::string> calls;
    // Success unless a test sets a failure.
    Result<> delivery;
};

/// The whole of sign-in over a real folder.
class AuthFixture : public testing::Test {
protected:
    AuthFixture() {
        // Comes before restart(), so that the first Auth is already built over the temporary
        // folder.
        environment.data_folder = folder.path;
        restart();
    }

    /// Forgets what only the process knows.
    void restart() {
        // A save that is still writing belongs to the process that ends.
        threads.wait();
        // The new Auth is complete before the assignment destroys the old one, so for a moment
        // both exist over the same facilities.
        auth = std::make_unique<Auth>(Origins{"https://service.test", "https://identity.test"},
                                      Facilities{environment, files, protection, credentials, http,
                                                 opener, window, threads, threads, log});
    }

    // A new Auth does the loading, so the tokens cannot come from the old one's memory.
    Result<StoredTokens> load_after_restart() {
        restart();
        return auth->tokens.load_tokens();
    }

    std::vector<std::string> take_log() {
        auto messages = fakes::messages_of(log);
        // Clearing lets the next call return only what was logged since.
        log.clear();
        return messages;
    }

    const StoredTokens session{"access-1", "refresh-1", "ada@example.test"};

    fakes::TemporaryFolder folder;
    // Initialised from `folder`, which must therefore stay declared above it.
    const std::filesystem::path token_file = folder.path / "com.quillora.desktop" / "tokens.dat";
    fakes::FakeEnvironment environment;
    platform::PosixPrivateFiles files;
    fakes::FakeDataProtection protection;
    fakes::FakeCredentialStore credentials;
    fakes::FakeHttpClient http;
    fakes::FakeUrlOpener opener;
    RecordingWindow window;
    AppLogStore log;
    // Stands below the facilities it refers to, so that it is destroyed before them.
    std::unique_ptr<Auth> auth;
    /// Declared last, so that its threads end before the rest goes.
    fakes::RationedThreads threads;
};

} // namespace quillora::auth
