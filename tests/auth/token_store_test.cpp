/*
 * Checks how a session is saved, loaded and cleared across memory, a credential entry and a
 * protected file. A load after a restart shows what really reached storage, while a load on the
 * running store may be answered from memory. The first tests cover the record's format, the order
 * in which places are asked and the reasons reported on failure. The later ones make saves, loads
 * and clears overlap, often by acting from inside the protection callbacks, and one kills the
 * process in the middle of a write.
 */
#include "auth_fixture.h"
#include "fakes/eventually.h"

#include <csignal>
#include <thread>

namespace quillora::auth {
namespace {

namespace fs = std::filesystem;
using platform::kNoMatchingEntry;

class TokenStoreTest : public AuthFixture {
protected:
    /// Writes what a save of this text would.
    void store_text(std::string_view text) {
        // Uses the two steps of the file directly, sealing the text and then putting it in place,
        // so a test can store text that is no valid record.
        const TokenFile file(environment, files, protection);
        ASSERT_TRUE(file.replace(file.prepare(text).value()));
    }
};

TEST_F(TokenStoreTest, ASessionSurvivesARestartInAProtectedFile) {
    auth->tokens.save_tokens(session);

    // A single name in the folder also shows that no temporary file stays behind.
    EXPECT_THAT(fakes::names_in(token_file.parent_path()), ElementsAre("tokens.dat"));
    const auto sealed = fakes::read_file(token_file);
    // Reading the bytes backwards undoes the fake protection and shows the prefix followed by the
    // record.
    EXPECT_EQ(std::string(sealed.rbegin(), sealed.rend()),
              R"(com.quillora.desktop.tokens{"quillora_access_token":"access-1",)"
              R"("quillora_refresh_token":"refresh-1","user_email":"ada@example.test"})");
    EXPECT_EQ(load_after_restart(), session);
    EXPECT_THAT(take_log(), IsEmpty());

    fs::remove(token_file);
    EXPECT_EQ(auth->tokens.load_tokens(), session) << "a load fills the cache";
}

TEST_F(TokenStoreTest, AFailedSaveIsLoggedAndTheSessionLastsUntilTheEnd) {
    const auto expect_failure = [&](const std::string& reason,
                                    const std::string& after_restart = kNoMatchingEntry) {
        EXPECT_EQ(error_of(auth->tokens.save_tokens(session)), reason);
        EXPECT_THAT(take_log(), ElementsAre("[auth] token file save failed: " + reason));
        // Memory still serves the session. The restart on the next line drops it, so that load
        // shows what the failed save left on disk.
        EXPECT_EQ(auth->tokens.load_tokens(), session);
        EXPECT_EQ(error_of(load_after_restart()), after_restart);
        EXPECT_FALSE(fs::exists(token_file.string() + ".tmp"));
    };

    fs::create_directories(token_file);
    // What is in the file's way is the reason that no session is found.
    expect_failure("Is a directory", "Is a directory");
    fs::remove(token_file);
    protection.on_use = [] { return fail("no keyring"); };
    expect_failure("token file encrypt failed: no keyring");
    // Nothing can be created below /dev/null, not even by root, because it is not a directory.
    environment.data_folder = "/dev/null";
    expect_failure("Not a directory");
    environment.data_folder.reset();
    expect_failure("token file is unavailable");
}

TEST_F(TokenStoreTest, LoadsOnlyAWholeRecordWithAnAccessToken) {
    credentials.secret = "unusable, so that the file's error shows";
    // Left without braces so the cases can cut it short or repeat it. The empty refresh token is
    // deliberate: it may be empty but not missing, whereas an empty access token makes the record
    // invalid.
    const std::string both = R"("quillora_access_token":"a","quillora_refresh_token":"")";

    for (const auto* rest : {"}", R"(,"user_email":null} )", R"(,"extra":[1]})"}) {
        store_text("{" + both + rest);
        EXPECT_EQ(load_after_restart(), (StoredTokens{"a", "", std::nullopt})) << rest;
    }
    // Besides broken syntax, this covers a repeated member, an email of the wrong type and the
    // byte 0xFF, which never occurs in UTF-8.
    const std::string unreadable[] = {
        "",
        "[]",
        "{" + both,
        "{" + both + "}x",
        "{" + both + "," + both + "}",
        "{" + both + R"(,"user_email":7})",
        "{" + both + ",\"user_email\":\"\xFF\"}",
        R"({"quillora_access_token":"a"})",
        R"({"quillora_access_token":"","quillora_refresh_token":"r"})",
    };
    for (const auto& text : unreadable) {
        store_text(text);
        EXPECT_EQ(error_of(load_after_restart()), "invalid token payload") << text;
    }

    fakes::write_file(token_file, "foreign");
    EXPECT_EQ(error_of(load_after_restart()), "token file decrypt failed: not ours");
    // 1 << 32 is 4,294,967,296 bytes, one more than a 32-bit length can express.
    fs::resize_file(token_file, 1ULL << 32);
    EXPECT_EQ(error_of(load_after_restart()), "token file decrypt failed: payload too large");
}

TEST_F(TokenStoreTest, TheCredentialEntryComesBeforeTheFile) {
    credentials.secret = fail("access denied");
    EXPECT_EQ(error_of(load_after_restart()), "access denied");
    EXPECT_EQ(credentials.asked.service, "com.quillora.desktop");
    EXPECT_EQ(credentials.asked.account, "tokens");

    auth->tokens.save_tokens(session);
    EXPECT_EQ(load_after_restart(), session);

    const StoredTokens in_keyring{"access-2", "refresh-2", std::nullopt};
    credentials.secret = serialize_stored_tokens(in_keyring);
    // The file was saved with access-1, so getting access-2 shows that the entry is asked first.
    EXPECT_EQ(load_after_restart(), in_keyring);
}

TEST_F(TokenStoreTest, AStoredSessionThatCannotBeReadSaysWhy) {
    auth->tokens.save_tokens(session);
    // Without a restart the state would be answered from memory and the locked keyring never
    // reached.
    restart();
    protection.on_use = [] { return fail("the keyring is locked"); };
    get_auth_state(auth->tokens, log);
    EXPECT_THAT(take_log(), ElementsAre("[auth] get_auth_state load failed: token file decrypt "
                                        "failed: the keyring is locked"));

    fs::remove(token_file);
    // With no file there is nothing to decrypt, so the locked keyring no longer shapes the answer.
    EXPECT_EQ(error_of(load_after_restart()), kNoMatchingEntry);
}

TEST_F(TokenStoreTest, AnEmptyAccessTokenIsNoSession) {
    auth->tokens.save_tokens(session);
    // The empty token replaces the earlier session; were this save ignored, access-1 would still
    // be returned.
    auth->tokens.save_tokens({"", "refresh-2", std::nullopt});
    EXPECT_EQ(get_access_token(auth->tokens), std::nullopt);
}

TEST_F(TokenStoreTest, ClearingEmptiesEveryPlaceAndReportsWhatStays) {
    auth->tokens.save_tokens(session);
    credentials.secret = serialize_stored_tokens(session);
    fs::copy_file(token_file, token_file.string() + ".tmp");
    EXPECT_TRUE(auth->tokens.clear_tokens());
    EXPECT_EQ(error_of(auth->tokens.load_tokens()), kNoMatchingEntry);

    // Each wording, in whatever letter case, means that there was no entry to delete, so clearing
    // succeeds. "access denied" further down does not.
    for (const auto* missing :
         {"NO MATCHING item", "No entry", "Not Found", "It could not be found"}) {
        credentials.secret = fail(missing);
        EXPECT_TRUE(auth->tokens.clear_tokens()) << missing;
    }
    EXPECT_EQ(protection.keys_forgotten, 0) << "a file that goes keeps the key";

    // A non-empty directory cannot be removed like a file, so clearing falls back on forgetting
    // the key. When that fails too, the error joins both reasons.
    fakes::write_file(token_file / "in the way", "");
    protection.on_forget = [] { return fail("the keyring is locked"); };
    EXPECT_EQ(error_of(auth->tokens.clear_tokens()),
              "Directory not empty; nor could its key be forgotten: the keyring is locked");
    credentials.secret = fail("access denied");
    // The file still cannot be removed either, but the credential entry's error is the one
    // reported.
    EXPECT_EQ(error_of(auth->tokens.clear_tokens()), "access denied");
    EXPECT_THAT(take_log(), IsEmpty());
}

TEST_F(TokenStoreTest, AFileThatCannotBeRemovedLosesItsKeyAndHoldsNoSession) {
    auth->tokens.save_tokens(session);
    // The sealed file is set aside and brought back later, to prove that it can no longer be
    // opened once its key is forgotten.
    fs::rename(token_file, folder.path / "kept");
    fakes::write_file(token_file / "in the way", "");

    // A second sign-out finds the key gone.
    for (int sign_out = 1; sign_out <= 2; ++sign_out) {
        EXPECT_TRUE(auth->tokens.clear_tokens());
        EXPECT_THAT(take_log(), ElementsAre("[auth] token file could not be removed; its key is "
                                            "forgotten"));
    }
    fs::remove_all(token_file);
    fs::rename(folder.path / "kept", token_file);
    EXPECT_EQ(error_of(load_after_restart()), "token file decrypt failed: not ours");
    EXPECT_FALSE(auth->tokens.holds_session());

    // A forgotten key must not stand in the way of the next sign-in.
    auth->tokens.save_tokens(session);
    EXPECT_EQ(load_after_restart(), session);
}

TEST_F(TokenStoreTest, ASaveSealedUnderAKeyThatASignOutForgetsSealsAgain) {
    auth->tokens.save_tokens(session);
    fs::remove(token_file);
    fakes::write_file(token_file / "in the way", "");
    const StoredTokens newer{"access-2", "refresh-2", std::nullopt};
    std::atomic<bool> sealing = false;
    protection.on_forget = [&] {
        fs::remove_all(token_file);
        // The next sign-in seals its file while the key is still there.
        protection.on_use = [&] {
            sealing = true;
            return Result<>();
        };
        // Needs its own thread, because the save has to begin while clear_tokens is still inside
        // this callback.
        EXPECT_TRUE(threads.spawn([&] { auth->tokens.save_tokens(newer); }));
        // Returning only once the save has reached the protection makes the key vanish after that
        // sealing began. Unless the save seals again, the load after the restart cannot open its
        // file.
        EXPECT_TRUE(fakes::eventually([&] { return sealing.load(); }));
        return Result<>();
    };

    ASSERT_TRUE(auth->tokens.clear_tokens());
    threads.wait();
    EXPECT_EQ(auth->tokens.keeping().unsaved_reason(), std::nullopt);
    EXPECT_EQ(load_after_restart(), newer);
}

TEST_F(TokenStoreTest, TheAuthStateLogsOneFailureForEachStreak) {
    const auto state = [&] { return to_json_text(get_auth_state(auth->tokens, log)); };
    const auto failure = fmt::format("[auth] get_auth_state load failed: {}", kNoMatchingEntry);

    // Five calls yield three lines: the first failure is logged, its repeat is not, the success
    // ends the streak, and of the two failures after the clear again only the first is logged.
    EXPECT_EQ(state(), R"({"authenticated":false,"user_email":null})");
    state();
    auth->tokens.save_tokens(session);
    EXPECT_EQ(state(), R"({"authenticated":true,"user_email":"ada@example.test"})");
    ASSERT_TRUE(auth->tokens.clear_tokens());
    state();
    state();
    EXPECT_THAT(
        take_log(),
        ElementsAre(failure, "[auth] get_auth_state: authenticated=true access_len=8", failure));
}

TEST_F(TokenStoreTest, ASlowSaveDoesNotUndoASignOut) {
    // The clear falls in the middle of the save, which must then leave no file. A save that held a
    // lock needed by clear_tokens while sealing would hang here.
    protection.on_use = [&] { return auth->tokens.clear_tokens(); };
    auth->tokens.save_tokens(session);
    EXPECT_FALSE(fs::exists(token_file));
}

TEST_F(TokenStoreTest, ASlowLoadDoesNotUndoASignIn) {
    auth->tokens.save_tokens(session);
    restart();
    const StoredTokens newer{"access-2", "refresh-2", std::nullopt};
    std::atomic<int> uses = 0;
    protection.on_use = [&] {
        // The first use is the load's decryption, which starts the save; the save's own use passes
        // straight through.
        if (++uses > 1) return Result<>();
        auto started = threads.spawn([&] { auth->tokens.save_tokens(newer); });
        EXPECT_TRUE(fakes::eventually([&] { return uses == 2; }));
        return started;
    };

    // The load has decrypted access-1 by now, yet it must return the session that was saved
    // meanwhile.
    EXPECT_EQ(auth->tokens.load_tokens(), newer);
    threads.wait();
    EXPECT_EQ(load_after_restart(), newer);
}

TEST_F(TokenStoreTest, ALoadDoesNotBringBackASessionThatIsBeingCleared) {
    // The destructor requests a stop and joins, so the reader also ends when an assertion leaves
    // the test early.
    std::jthread reader([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            auth->tokens.load_tokens();
        }
    });
    for (int round = 0; round < 200; ++round) {
        auth->tokens.save_tokens(session);
        ASSERT_TRUE(auth->tokens.clear_tokens());
        // A reader that picked up the session just before the clear must not put it back.
        ASSERT_FALSE(auth->tokens.load_tokens());
    }
}

TEST_F(TokenStoreTest, SavesFromSeveralThreadsLeaveTheLastRecordWhole) {
    for (std::size_t writer = 1; writer <= 8; ++writer) {
        ASSERT_TRUE(threads.spawn([this, writer] {
            for (int round = 0; round < 20; ++round) {
                // The access tokens differ in length, from 100 to 800 characters, so a record
                // mixed from two writers or left with an old tail would not load as the last one.
                auth->tokens.save_tokens({std::string(writer * 100, 'a'), std::to_string(round)});
            }
        }));
    }
    threads.wait();

    const auto last = auth->tokens.load_tokens().value();
    EXPECT_EQ(load_after_restart(), last);
    EXPECT_THAT(take_log(), IsEmpty());
}

// SIGKILL cannot be caught, so no destructor or cleanup runs and the partly written file stays as
// it is.
struct FilesThatKillHalfway : platform::PosixPrivateFiles {
    Result<std::unique_ptr<platform::WritableFile>> create(const fs::path& path) override {
        auto file = PosixPrivateFiles::create(path);
        file.value()->write_all(bytes_of("the first half"));
        std::raise(SIGKILL);
        return file;
    }
};

using TokenStoreDeathTest = TokenStoreTest;

TEST_F(TokenStoreDeathTest, AKillDuringASaveLeavesTheOldRecord) {
    auth->tokens.save_tokens(session);
    FilesThatKillHalfway killing;
    TokenStore doomed(TokenFile(environment, killing, protection), credentials, log, threads);

    // The save runs in a child process, so the test survives the kill and can read what was left
    // on disk. The old record is found only if the unfinished bytes went somewhere other than the
    // token file.
    EXPECT_EXIT(doomed.save_tokens({"access-2", "refresh-2"}), testing::KilledBySignal(SIGKILL),
                "");
    EXPECT_EQ(load_after_restart(), session);
}

} // namespace
} // namespace quillora::auth
