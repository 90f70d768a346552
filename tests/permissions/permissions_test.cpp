/*
 * Checks how stored consent values, the combined permission status and the command that opens the
 * settings behave, with a fake in place of the platform. A test fills the fake's map, keyed by
 * hive and key path, and hands the fake to the function under test. The fake also counts requests
 * to open the settings and returns the outcome a test has set, so effects and errors both show.
 */
#include "permissions/microphone_consent.h"
#include "permissions/permission_status.h"
#include "permissions/privacy_settings.h"

#include "fakes/fake_privacy.h"
#include "fakes/log_messages.h"

#include <gmock/gmock.h>

namespace quillora::permissions {
namespace {

using fakes::FakePrivacy;
using platform::Hive;
using testing::ElementsAre;

const std::string kKey = "Software\\Microsoft\\Windows\\CurrentVersion\\CapabilityAccessManager"
                         "\\ConsentStore\\microphone";
const std::string kSubkey = kKey + "\\NonPackaged";

std::string repeated(std::string_view text, int times) {
    std::string all;
    while (times-- > 0) {
        all += text;
    }
    return all;
}

TEST(MicrophoneConsent, ADenialInAnyOfThreePlacesWins) {
    FakePrivacy allowing;
    // With nothing recorded anywhere, consent counts as granted.
    EXPECT_EQ(read_microphone_consent(allowing), "granted");
    allowing.values = {{{Hive::local_machine, kKey}, "Allow"},
                       {{Hive::current_user, kKey}, "Allow"},
                       {{Hive::current_user, kSubkey}, "Allow"}};

    for (const auto& value : allowing.values) {
        // A fresh copy per round leaves one of the three values at Deny while the other two still
        // say Allow.
        auto denying = allowing;
        denying.values[value.first] = "Deny";
        EXPECT_EQ(read_microphone_consent(denying), "denied") << value.first.second;
    }

    // The subkey counts under the user's hive but not under the machine's.
    allowing.values[{Hive::local_machine, kSubkey}] = "Deny";
    EXPECT_EQ(read_microphone_consent(allowing), "granted");
}

TEST(MicrophoneConsent, OnlyTheWordDenyInAValueThatFitsDenies) {
    // Case and surrounding white space are ignored, and the text ends at a zero byte. At most 255
    // characters fit: 4 + 251 denies, 4 + 252 = 256 does not. With U+3000 the same 255 characters
    // take 757 bytes, so bytes are not what is counted.
    const std::vector<std::pair<std::string, std::string>> cases{
        {" \r\nDENY\t\u00A0", "denied"},
        {std::string("deny\0rest", 9), "denied"},
        {"denied", "granted"},
        {"", "granted"},
        {"deny" + repeated(" ", 251), "denied"},
        {"deny" + repeated(" ", 252), "granted"},
        {"deny" + repeated("\u3000", 251), "denied"},
    };
    for (const auto& [value, consent] : cases) {
        FakePrivacy privacy;
        privacy.values[{Hive::current_user, kKey}] = value;
        EXPECT_EQ(read_microphone_consent(privacy), consent) << value.size() << ": " << value;
    }
}

TEST(MicrophoneConsent, ARequestIsLoggedAndABrokenProbeGivesUnknown) {
    struct BrokenPrivacy : FakePrivacy {
        // The exception has to end inside request_microphone_access, which still logs its line.
        std::optional<std::string> consent_value(Hive, std::string_view) const override {
            throw std::bad_alloc();
        }
    };
    AppLogStore log;
    EXPECT_EQ(request_microphone_access(FakePrivacy(), log), "granted");
    EXPECT_EQ(request_microphone_access(BrokenPrivacy(), log), "unknown");
    EXPECT_THAT(fakes::messages_of(log), ElementsAre("[permissions] microphone status=granted",
                                                     "[permissions] microphone status=unknown"));
}

TEST(PermissionStatus, NamesThePlatformAndTheConsent) {
    FakePrivacy privacy;
    privacy.values[{Hive::current_user, kKey}] = "Deny";
    EXPECT_EQ(Json(read_permission_status(privacy)).dump(),
              R"({"platform":"testing","screen_recording":true,"microphone":"denied",)"
              R"("accessibility":true})");
}

TEST(PrivacySettings, OpensOnlyTheMicrophonePane) {
    FakePrivacy privacy;
    EXPECT_EQ(open_privacy_settings(privacy, "Microphone"),
              fail("Unknown privacy pane: Microphone"));
    // The name is matched with its case, and a wrong one is refused before the platform is asked.
    EXPECT_EQ(privacy.settings_requests, 0);

    EXPECT_TRUE(open_privacy_settings(privacy, "microphone"));
    EXPECT_EQ(privacy.settings_requests, 1);

    privacy.settings_outcome = fail("no program");
    EXPECT_EQ(open_privacy_settings(privacy, "microphone"), fail("no program"));
}

} // namespace
} // namespace quillora::permissions
