/*
 * Exercises token renewal and sign-out against a scripted HTTP client, browser opener, credential
 * store and key protection. A renewal test saves a session, sets the server's answer, asks for a
 * refresh, and then compares the returned token with what a load after a restart finds. Where
 * something must overtake a refresh, it runs inside the HTTP handler, so it falls between request
 * and answer without any timing. The sign-out tests look separately at the reported outcome, the
 * tokens a later load gives and the pages opened.
 */
#include "auth_fixture.h"

#include <barrier>
#include <future>
#include <thread>

namespace quillora::auth {
namespace {

using Answer = fakes::FakeHttpClient::Answer;
using platform::kNoMatchingEntry;

// The extra members are spliced in before the closing brace, so they bring their own comma:
// `,"refresh_token":7` yields `{"access_token":"access-2","refresh_token":7}`.
Answer renewal(const std::string& more_members = "") {
    return http_answer(200, envelope_of(R"({"access_token":"access-2")" + more_members + "}"));
}

class RefreshTest : public AuthFixture {
protected:
    RefreshTest() { auth->tokens.save_tokens(session); }

    Result<std::string> refresh() { return auth->refresh.refresh_access_token(); }

    /// Runs the user's act while the request is in flight.
    Result<std::string> refresh_overtaken_by(const std::function<void()>& act,
                                             const Answer& answer) {
        // Saved anew on each call, since the act of the previous round signed out or stored
        // another account.
        auth->tokens.save_tokens(session);
        http.serve = [&](const platform::HttpRequest&) {
            act();
            return answer;
        };
        return refresh();
    }

    // A refresh that has been overtaken must end the same way with each of these, whether the
    // service renews, refuses, fails or cannot be reached.
    const std::vector<Answer> every_outcome{renewal(), http_answer(401), http_answer(503),
                                            fail("connection lost")};
};

TEST_F(RefreshTest, PostsTheRefreshTokenAndKeepsOnlyAUsableNewOne) {
    // Pairs what the answer adds with the refresh token that must then be stored. Spaces are
    // trimmed; a blank, a number, or a JWT living 600 - 0 = 600 seconds, which still counts as
    // short-lived, leaves refresh-1 in place.
    const std::pair<std::string, std::string> cases[] = {
        {R"(,"refresh_token":" refresh-2 ")", "refresh-2"},
        {"", "refresh-1"},
        {R"(,"refresh_token":" ")", "refresh-1"},
        {R"(,"refresh_token":7)", "refresh-1"},
        {R"(,"refresh_token":")" + jwt_with(R"({"iat":0,"exp":600})") + '"', "refresh-1"},
    };
    for (const auto& [offered, kept] : cases) {
        // The first case leaves refresh-2 stored; without this save the later ones would keep that
        // instead of refresh-1.
        auth->tokens.save_tokens(session);
        http.always_answer(renewal(offered));
        EXPECT_EQ(refresh(), "access-2");
        EXPECT_EQ(load_after_restart(), (StoredTokens{"access-2", kept, session.user_email}));
    }

    const auto request = http.requests().at(0);
    EXPECT_EQ(request.url, "https://service.test/api/auth/refresh");
    EXPECT_EQ(text_of(request.body), R"({"refresh_token":"refresh-1"})");
    EXPECT_EQ(request.bearer_token, std::nullopt);
    EXPECT_EQ(request.timeout, std::chrono::seconds(25));
    EXPECT_THAT(take_log(), IsEmpty());
}

TEST_F(RefreshTest, OnlyARefusalEndsTheSession) {
    const std::pair<Answer, std::string> passing_failures[] = {
        {fail("connection lost"), "connection lost"},
        {http_answer(403), "Refresh failed 403"},
        {http_answer(200, R"({"success":true})"), "missing field `data`"},
        {http_answer(200, envelope_of("null")), "No access token in refresh response"},
        {http_answer(200, envelope_of(R"({"access_token":7})")),
         "No access token in refresh response"},
    };
    for (const auto& [answer, error] : passing_failures) {
        // No new save here: each failure must leave the session as it was, so the next case starts
        // from it.
        http.always_answer(answer);
        EXPECT_EQ(error_of(refresh()), error);
        EXPECT_EQ(load_after_restart(), session);
    }
    for (const auto& refusal : {http_answer(400), http_answer(401, "anything")}) {
        auth->tokens.save_tokens(session);
        http.always_answer(refusal);
        EXPECT_EQ(error_of(refresh()), "Session expired");
        // The second call finds nothing stored, which shows that the refusal itself cleared the
        // session.
        EXPECT_EQ(error_of(refresh()), kNoMatchingEntry);
    }
}

TEST_F(RefreshTest, AnswersBeforeTheFileIsWrittenAndTriesAFailedWriteAgain) {
    int issued = 1;
    http.serve = [&](const platform::HttpRequest&) {
        return http_answer(200,
                           envelope_of(fmt::format(R"({{"access_token":"access-{}"}})", ++issued)));
    };
    const auto stored = [&](int access) {
        return StoredTokens{fmt::format("access-{}", access), "refresh-1", session.user_email};
    };

    // The keyring's unlock prompt may wait for minutes.
    std::promise<void> unlock;
    std::atomic<bool> answered = false;
    std::atomic<bool> answered_before_writing = false;
    // Holds the write back until the test releases it. The future is shared because a plain one
    // would make the lambda impossible to copy.
    protection.on_use = [&, unlocked = unlock.get_future().share()] {
        // If the refresh waited for the write, this limit would let the write go on with
        // `answered` still false, and the test would fail rather than hang.
        unlocked.wait_for(std::chrono::seconds(30));
        answered_before_writing = answered.load();
        return Result<>();
    };
    EXPECT_EQ(refresh(), "access-2");
    // Set before the promise, because the write reads the flag as soon as it is released.
    answered = true;
    unlock.set_value();
    threads.wait();
    EXPECT_TRUE(answered_before_writing);

    protection.on_use = [] { return fail("the keyring is locked"); };
    // The caller gets its new token although saving it fails; the log carries the failure.
    EXPECT_EQ(refresh(), "access-3");
    threads.wait();
    EXPECT_THAT(take_log(), ElementsAre("[auth] token file save failed: token file encrypt "
                                        "failed: the keyring is locked"));
    protection.on_use = [] { return Result<>(); };
    EXPECT_EQ(refresh(), "access-4");
    EXPECT_EQ(load_after_restart(), stored(4));
}

TEST_F(RefreshTest, CallsThatOverlapShareOneRequest) {
    // A call that begins only after the first has ended rightly sends a request of its own, and
    // nothing shows that a call has begun. So: never two with the same token, and, in some round,
    // fewer requests than calls.
    constexpr int kCalls = 4;
    std::atomic<int> issued = 1;
    http.serve = [&](const platform::HttpRequest& request) {
        // A request that repeats a token already used up fails here, since `issued` has moved on.
        EXPECT_EQ(text_of(request.body),
                  fmt::format(R"({{"refresh_token":"refresh-{}"}})", issued.load()));
        std::this_thread::yield();
        return http_answer(
            200,
            envelope_of(fmt::format(
                R"({{"access_token":"access-{0}","refresh_token":"refresh-{0}"}})", ++issued)));
    };

    bool shared = false;
    for (int round = 0; round < 10'000 && !shared; ++round) {
        const int before = issued;
        std::barrier start(kCalls);
        for (int call = 0; call < kCalls; ++call) {
            ASSERT_TRUE(threads.spawn([&] {
                start.arrive_and_wait();
                const auto token = refresh();
                // Calls may share an answer, but none may return the token that was current before
                // the round.
                EXPECT_NE(token.value(), fmt::format("access-{}", before));
            }));
        }
        // The threads refer to this round's barrier and `before`, so they must end before the
        // round does.
        threads.wait();
        // Each request raises `issued` by one: four calls served by two requests give 2 < 4, which
        // ends the search.
        shared = issued - before < kCalls;
    }
    EXPECT_TRUE(shared);
}

TEST_F(RefreshTest, ASignOutDuringTheRequestHolds) {
    for (const auto& answer : every_outcome) {
        const auto sign_out = [&] { EXPECT_TRUE(auth->browser.sign_out(std::nullopt)); };
        // Even a successful answer is dropped once its session is gone, and a 401 is reported as a
        // missing entry, not as an expired session.
        EXPECT_EQ(error_of(refresh_overtaken_by(sign_out, answer)), kNoMatchingEntry);
        EXPECT_FALSE(load_after_restart());
    }
}

TEST_F(RefreshTest, ASignInDuringTheRequestHolds) {
    const StoredTokens newer{"access-9", "refresh-9", "grace@example.test"};
    for (const auto& answer : every_outcome) {
        const auto sign_in = [&] { auth->tokens.save_tokens(newer); };
        // The caller gets the token of the session that took over. A 401 meant for the old refresh
        // token must not clear the new one.
        EXPECT_EQ(refresh_overtaken_by(sign_in, answer), "access-9");
        EXPECT_EQ(load_after_restart(), newer);
    }
}

class SignOutTest : public AuthFixture {
protected:
    // `sid` is raw JSON, so a string brings its own quotes, while `7` stands for a number.
    Result<> sign_out(std::string_view sid, std::optional<bool> end_browser_session) {
        auth->tokens.save_tokens({jwt_with(fmt::format(R"({{"sid":{}}})", sid)), "refresh"});
        auto outcome = auth->browser.sign_out(end_browser_session);
        EXPECT_FALSE(auth->tokens.load_tokens());
        return outcome;
    }
};

TEST_F(SignOutTest, OpensTheLogoutPageOnlyWhenAskedAndForAValidSessionId) {
    EXPECT_TRUE(sign_out(R"("session_01Az")", std::nullopt));
    EXPECT_TRUE(sign_out(R"("session_01Az")", false));
    for (const auto* sid : {R"("session_")", R"("session_a&b")", R"("Session_a")", "7"}) {
        EXPECT_TRUE(sign_out(sid, true));
    }
    // The helper's last sign-out left no session, so here there is no session id to read at all.
    EXPECT_TRUE(auth->browser.sign_out(true));
    EXPECT_TRUE(sign_out(R"("session_01Az")", true));

    EXPECT_THAT(opener.opened, ElementsAre("https://identity.test/user_management/sessions/logout"
                                           "?session_id=session_01Az"));
    EXPECT_THAT(take_log(), ElementsAre("[auth] opened WorkOS logout in browser"));
}

TEST_F(SignOutTest, FailsWithTheStoreButNotWithTheBrowser) {
    opener.outcome = fail("no browser");
    EXPECT_TRUE(sign_out(R"("session_a")", true));
    credentials.secret = fail("access denied");
    EXPECT_EQ(error_of(sign_out(R"("session_a")", true)), "access denied");

    // Two lines, because the browser is tried even when the store reports a failure.
    const auto* line = "[auth] failed to open WorkOS logout: no browser";
    EXPECT_THAT(take_log(), ElementsAre(line, line));
}

TEST_F(SignOutTest, ASignOutThatLeavesTheSessionStoredHoldsUntilTheNextSignIn) {
    // Each case makes one place keep the session: a credential entry that refuses deletion, or a
    // non-empty directory at the file's path together with a key that cannot be forgotten.
    const std::pair<std::string, std::function<void()>> cases[] = {
        {"the keyring is locked",
         [&] {
             credentials.secret = serialize_stored_tokens(session);
             credentials.refused_deletion = "the keyring is locked";
         }},
        {"Directory not empty; nor could its key be forgotten: there is no Secret Service",
         [&] {
             fakes::write_file(token_file / "in the way", "");
             protection.on_forget = [] { return fail("there is no Secret Service"); };
         }},
    };
    const StoredTokens newer{"access-9", "refresh-9", "grace@example.test"};
    for (const auto& [reason, keep_stored] : cases) {
        restart();
        auth->tokens.save_tokens(session);
        // Removed first, so that the second case can put a directory at this path.
        std::filesystem::remove(token_file);
        keep_stored();

        EXPECT_EQ(error_of(auth->browser.sign_out(std::nullopt)), reason);
        // Starting a sign-in does not lift the sign-out; the leftover session stays hidden until
        // new tokens are saved.
        ASSERT_TRUE(auth->browser.start_browser_login("", ""));
        EXPECT_EQ(error_of(auth->tokens.load_tokens()), kNoMatchingEntry) << reason;
        EXPECT_EQ(get_auth_state(auth->tokens, log).authenticated, false) << reason;
        EXPECT_FALSE(auth->tokens.holds_session()) << reason;

        auth->tokens.save_tokens(newer);
        // The obstacles are still in place here, and the new tokens must come back all the same.
        EXPECT_EQ(auth->tokens.load_tokens(), newer) << reason;
        credentials = {};
        std::filesystem::remove_all(token_file);
    }
}

} // namespace
} // namespace quillora::auth
