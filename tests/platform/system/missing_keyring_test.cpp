#include "fakes/error_of.h"
#include "platform/linux/glib/handles.h"
#include "platform/linux/system/keyring_credential_store.h"
#include "platform/linux/system/keyring_data_protection.h"

#include <gtest/gtest.h>

namespace quillora::platform {
namespace {

using fakes::error_of;

/// A session bus of its own, on which nothing runs and nothing can be started.
class MissingKeyringTest : public testing::Test {
protected:
    MissingKeyringTest() { g_test_dbus_up(bus.get()); }
    ~MissingKeyringTest() override { g_test_dbus_down(bus.get()); }

    /// Takes the Secret Service's name, and never answers a call.
    ObjectPtr<GDBusConnection> start_hung_service() {
        ObjectPtr<GDBusConnection> service(g_dbus_connection_new_for_address_sync(
            g_test_dbus_get_bus_address(bus.get()),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr));
        g_dbus_connection_add_filter(service.get(), drop_calls, nullptr, nullptr);
        EXPECT_TRUE(VariantPtr(g_dbus_connection_call_sync(
            service.get(), "org.freedesktop.DBus", "/", "org.freedesktop.DBus", "RequestName",
            g_variant_new("(su)", "org.freedesktop.secrets", 0), nullptr, G_DBUS_CALL_FLAGS_NONE,
            -1, nullptr, nullptr)));
        return service;
    }

    static GDBusMessage* drop_calls(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                    gpointer) {
        const auto type = g_dbus_message_get_message_type(message);
        if (!incoming || type != G_DBUS_MESSAGE_TYPE_METHOD_CALL) return message;
        g_object_unref(message);
        return nullptr;
    }

    ObjectPtr<GTestDBus> bus{g_test_dbus_new(G_TEST_DBUS_NONE)};
    const CredentialEntry entry{"test", "tokens"};
    KeyringCredentialStore credentials;
    KeyringDataProtection protection{"test"};
};

TEST_F(MissingKeyringTest, ThereIsNoEntryAndNoProtection) {
    EXPECT_EQ(error_of(credentials.read_secret(entry)), kNoMatchingEntry);
    EXPECT_EQ(error_of(credentials.delete_credential(entry)), kNoMatchingEntry);
    EXPECT_EQ(error_of(protection.protect(Bytes(1), "entropy")), "there is no Secret Service");
    EXPECT_EQ(error_of(protection.unprotect(Bytes(64), "entropy")), "there is no Secret Service");
    EXPECT_EQ(error_of(protection.forget_key()), "there is no Secret Service");
    // Too short to be anything that was protected: no keyring could open it.
    EXPECT_EQ(error_of(protection.unprotect(Bytes(39), "entropy")),
              "damaged: the data is damaged or was protected for someone else");
}

TEST_F(MissingKeyringTest, AServiceThatHangsDoesNotHangTheCaller) {
    const auto service = start_hung_service();
    EXPECT_FALSE(credentials.read_secret(entry));
    EXPECT_EQ(error_of(protection.unprotect(Bytes(64), "entropy")), "the keyring did not answer");
    EXPECT_EQ(error_of(protection.forget_key()), "the keyring did not answer");
}

} // namespace
} // namespace quillora::platform
