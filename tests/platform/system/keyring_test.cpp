/*
 * Exercises the credential store and the data protection against a real keyring service.
 * KeyringDataProtection keeps its key as an ordinary entry of that keyring, so the tests reach the
 * key through the credential store or through put, and change, copy or remove it behind the back
 * of the protection. Data sealed earlier then shows whether the same key is still in use. The test
 * that locks the keyring has to run last.
 */
#include "platform/linux/system/keyring.h"

#include "fakes/error_of.h"
#include "platform/linux/system/keyring_credential_store.h"
#include "platform/linux/system/keyring_data_protection.h"
#include "support/text.h"
#include "support/thread_group.h"
#include "support/uuid.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace quillora::platform {
namespace {

using fakes::error_of;

constexpr auto kEntropy = "entropy";

class KeyringTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::getenv("PRIVATE_DESKTOP")) << "these tests fill and lock the keyring";
    }

    static void put(const CredentialEntry& entry, const std::string& secret) {
        // A failed assertion leaves only this helper; the calling test is marked as failed but
        // goes on.
        ASSERT_TRUE(Keyring(Keyring::Prompts::forbidden).write(entry, "Test", secret));
    }

    // A random name per test keeps its entries apart from those of other tests and runs, so each
    // test starts without a key. The members below are built from it and must follow it.
    const std::string application = "test." + random_uuid();
    const CredentialEntry key_entry{application, "data-protection-key"};
    const Bytes plain = to_bytes("a token");
    KeyringCredentialStore credentials;
    KeyringDataProtection protection{application};
};

TEST_F(KeyringTest, ReadsAndDeletesOnlyTheNamedEntry) {
    const CredentialEntry entry{application, "tokens"};
    const CredentialEntry neighbour{application, "other"};
    put(entry, "sécret");
    put(neighbour, "kept");

    EXPECT_EQ(credentials.read_secret(entry), "sécret");
    EXPECT_TRUE(credentials.delete_credential(entry));
    EXPECT_EQ(error_of(credentials.read_secret(entry)), kNoMatchingEntry);
    EXPECT_EQ(error_of(credentials.delete_credential(entry)), kNoMatchingEntry);
    EXPECT_EQ(credentials.read_secret(neighbour), "kept");
}

TEST_F(KeyringTest, ProtectedDataOpensOnlyWholeAndWithItsKeyAndEntropy) {
    const auto sealed = protection.protect(plain, kEntropy).value();
    EXPECT_FALSE(contains(text_of(sealed), text_of(plain)));
    const auto again = protection.protect(plain, kEntropy);
    // Sealing the same data twice gives different bytes, so equal data cannot be recognised by its
    // sealed form.
    EXPECT_NE(again.value(), sealed);
    // A fresh object can open the data, so the key comes from the keyring and not from the memory
    // of the object that sealed it.
    EXPECT_EQ(KeyringDataProtection(application).unprotect(sealed, kEntropy), plain);

    auto damaged = sealed;
    // One flipped bit, a missing last byte, empty input and other entropy all end in the same
    // error, so the caller cannot tell them apart.
    damaged.back() ^= 1;
    const auto not_ours = "damaged: the data is damaged or was protected for someone else";
    EXPECT_EQ(error_of(protection.unprotect(damaged, kEntropy)), not_ours);
    EXPECT_EQ(error_of(protection.unprotect(ByteView(sealed).first(sealed.size() - 1), kEntropy)),
              not_ours);
    EXPECT_EQ(error_of(protection.unprotect({}, kEntropy)), not_ours);
    EXPECT_EQ(error_of(protection.unprotect(sealed, "other entropy")), not_ours);

    // An entry that does not hold a usable key is replaced at the next protect instead of blocking
    // it. The price is that data sealed with the earlier key no longer opens.
    put(key_entry, "not a key");
    const auto renewed = protection.protect(plain, kEntropy);
    EXPECT_EQ(protection.unprotect(renewed.value(), kEntropy), plain);
    EXPECT_EQ(error_of(protection.unprotect(sealed, kEntropy)), not_ours)
        << "the new key is another one";
}

TEST_F(KeyringTest, ReadingMakesNoKey) {
    EXPECT_EQ(error_of(protection.unprotect(Bytes(64), kEntropy)),
              "damaged: the keyring holds no key");
    // The failed unprotect must not have created the entry on its way.
    EXPECT_EQ(error_of(credentials.read_secret(key_entry)), kNoMatchingEntry);
}

TEST_F(KeyringTest, AForgottenKeyOpensNothingAgainAndTheNextProtectMakesANewOne) {
    const CredentialEntry neighbour{application, "tokens"};
    put(neighbour, "kept");
    const auto sealed = protection.protect(plain, kEntropy).value();

    EXPECT_TRUE(protection.forget_key());
    // The same object sealed the data a moment ago, so this also shows that it does not go on
    // using a remembered key.
    EXPECT_EQ(error_of(protection.unprotect(sealed, kEntropy)),
              "damaged: the keyring holds no key");
    EXPECT_TRUE(protection.forget_key()) << "a key that is gone is forgotten";
    const auto renewed = protection.protect(plain, kEntropy).value();
    EXPECT_EQ(protection.unprotect(renewed, kEntropy), plain);
    EXPECT_EQ(credentials.read_secret(neighbour), "kept");
}

TEST_F(KeyringTest, AForgottenKeyIsGoneFromEveryCollectionThatHoldsIt) {
    const auto sealed = protection.protect(plain, kEntropy).value();
    // A copy elsewhere, as a keyring that was merged or restored may hold.
    const auto copy = credentials.read_secret(key_entry).value();
    // A length of -1 tells libsecret to measure the text up to its zero byte.
    const Handle<SecretValue, secret_value_unref> value(
        secret_value_new(copy.c_str(), -1, "text/plain"));
    // The table has no free functions and stores bare pointers, so the strings have to outlive it.
    // The casts only satisfy its untyped interface.
    const Handle<GHashTable, g_hash_table_unref> attributes(
        g_hash_table_new(g_str_hash, g_str_equal));
    // Service and account are the same as those of the original, so a lookup for the key matches
    // both entries.
    g_hash_table_insert(attributes.get(), const_cast<char*>("service"),
                        const_cast<char*>(application.c_str()));
    g_hash_table_insert(attributes.get(), const_cast<char*>("account"),
                        const_cast<char*>(key_entry.account.c_str()));
    const ObjectPtr<SecretService> service(
        secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, nullptr));
    ASSERT_TRUE(service);
    ASSERT_TRUE(secret_service_store_sync(service.get(), nullptr, attributes.get(),
                                          "/org/freedesktop/secrets/collection/session", "Copy",
                                          value.get(), nullptr, nullptr));

    // Removing just one of the two would leave the other to be found, and the sealed data would
    // open again.
    EXPECT_TRUE(protection.forget_key());
    EXPECT_EQ(error_of(protection.unprotect(sealed, kEntropy)),
              "damaged: the keyring holds no key");
}

TEST_F(KeyringTest, FirstSavesAtOnceShareOneKey) {
    // Sized in advance: each thread writes to its own element and the vector never moves them.
    std::vector<Bytes> saves(8);
    ThreadGroup threads;
    for (auto& sealed : saves) {
        // The capture refers to the element itself, so it stays valid after the loop has moved on.
        ASSERT_TRUE(threads.spawn([&] { sealed = protection.protect(plain, kEntropy).value(); }));
    }
    threads.wait();
    for (const auto& sealed : saves) {
        // No key existed before the threads started. Had two of them stored different keys, data
        // sealed with the replaced one would fail here.
        EXPECT_EQ(protection.unprotect(sealed, kEntropy), plain);
    }
}

// Last, because only a person can unlock the keyring again.
TEST_F(KeyringTest, ALockedKeyringIsAFailureAndNoReasonForANewKey) {
    // Makes sure a key exists, so the errors below come from the lock and not from a missing
    // entry.
    const auto sealed = protection.protect(plain, kEntropy).value();
    ASSERT_EQ(std::system("gdbus call --session --dest org.freedesktop.secrets "
                          "--object-path /org/freedesktop/secrets "
                          "--method org.freedesktop.Secret.Service.Lock "
                          "\"['/org/freedesktop/secrets/collection/login']\" >/dev/null"),
              0);

    EXPECT_EQ(error_of(protection.unprotect(sealed, kEntropy)), "the keyring is locked");
    // A locked key must not be taken for a missing one: a new key in its place would make
    // everything sealed before unreadable.
    EXPECT_EQ(error_of(protection.protect(plain, kEntropy)), "the keyring is locked");
    EXPECT_EQ(error_of(protection.forget_key()), "the keyring is locked");
    EXPECT_EQ(error_of(credentials.delete_credential(key_entry)), "the keyring is locked");
    // An entry that does not exist is still reported as missing, even while the keyring is locked.
    EXPECT_EQ(error_of(credentials.delete_credential({application, "tokens"})), kNoMatchingEntry);
}

} // namespace
} // namespace quillora::platform
