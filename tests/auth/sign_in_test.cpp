#include "auth/callback_url.h"
#include "auth/jwt_claims.h"
#include "auth_fixture.h"

namespace quillora::auth {
namespace {

using namespace std::chrono_literals;
using testing::Contains;
using testing::Each;
using testing::HasSubstr;
using testing::Not;

constexpr auto kLink = "quillora://auth/callback?code=one-time";
constexpr auto kSuccess = R"(auth-success {"authenticated":true,"user_email":"ada@example.test"})";

struct FakeDeepLinks : DeepLinks {
    Result<> register_all() override { return registration; }
    std::vector<std::string> current_urls() override { return at_start; }
    void on_new_urls(std::function<void(const Json&)> listener) override { deliver = listener; }

    Result<> registration;
    std::vector<std::string> at_start;
    std::function<void(const Json&)> deliver;
};

class SignInTest : public AuthFixture {
protected:
    SignInTest() {
        http.always_answer(http_answer(
            200, envelope_of(R"({"access_token":"access-1","refresh_token":"refresh-1",)"
                             R"("user":{"email":"ada@example.test"}})")));
    }

    void open_link(std::string_view link) {
        auth->deep_links.handle_auth_callback(link);
        threads.wait();
    }

    FakeDeepLinks links;
};

TEST_F(SignInTest, BrowserLoginSetsTheApiBaseAndOpensTheSignInPage) {
    EXPECT_TRUE(auth->browser.start_browser_login(" http://web.test// ", " http://api.test/"));
    EXPECT_TRUE(auth->browser.start_browser_login(" / ", "second"));
    EXPECT_FALSE(auth->browser.start_browser_login("file:///usr/bin/xterm#", "third"));
    opener.outcome = fail("no browser");
    EXPECT_EQ(error_of(auth->browser.start_browser_login("", "last")), "no browser");

    EXPECT_THAT(opener.opened,
                ElementsAre("http://web.test/auth/desktop", "https://service.test/auth/desktop"));
    EXPECT_EQ(auth->api_base.current_api_base(), "last");
    EXPECT_EQ(take_log().at(0),
              "[auth] browser login api= http://api.test dashboard=http://web.test");
}

TEST_F(SignInTest, ALinkThatArrivesByEveryRoadIsExchangedOnce) {
    links.at_start = {kLink};
    auth->deep_links.setup_deep_links(links);
    threads.wait();
    links.deliver(Json::array({kLink}));
    EXPECT_TRUE(auth->exchange.handle_auth_url(kLink));

    ASSERT_EQ(http.requests().size(), 1U);
    const auto request = http.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(text_of(request.body), R"({"code":"one-time"})");
    EXPECT_EQ(request.content_type, "application/json");
    EXPECT_EQ(request.bearer_token, std::nullopt);
    EXPECT_EQ(request.timeout, 20s);
    EXPECT_TRUE(request.answer_as_text);

    EXPECT_THAT(window.calls, ElementsAre("bring forward", kSuccess));
    EXPECT_EQ(load_after_restart(), session);
    EXPECT_THAT(
        take_log(),
        ElementsAre(
            "[auth] register_all ok (quillora://)",
            "[auth] handle_auth_callback: quillora://auth/callback",
            "[auth] deep link received — exchanging code", "[auth] exchange thread started",
            "[auth] exchanging desktop code at https://service.test/api/auth/desktop/exchange",
            "[auth] tokens saved for ada@example.test (access_len=8)",
            "[auth] handle_auth_callback: quillora://auth/callback",
            "[auth] ignoring duplicate callback for same code",
            "[auth] handle_auth_url: duplicate code ignored"));
}

TEST_F(SignInTest, IntakeOutlivesAFailedRegistrationBadEventsAndAMissingThread) {
    links.registration = fail("read-only home");
    auth->deep_links.setup_deep_links(links);
    for (const auto& payload : {Json(kLink), Json::array({kLink, 7}), Json::array({kLink, "x"})}) {
        links.deliver(payload);
    }
    links.deliver(Json::array({"quillora://auth"}));
    EXPECT_THAT(take_log(), ElementsAre("[auth] register_all failed: read-only home",
                                        "[auth] handle_auth_callback: quillora://auth",
                                        "[auth] no code in url"));

    threads.limit = threads.started;
    open_link(kLink);
    EXPECT_EQ(take_log().back(), "[auth] exchange not started: no thread");
    EXPECT_THAT(http.requests(), IsEmpty());
}

TEST_F(SignInTest, TakesTheCodeOnlyFromACallbackLink) {
    struct Case {
        std::string link;
        std::optional<std::string> code;
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"QUILLORA://auth?code=c", "c"},
        {"quillora://auth/callback/?code=c#code=d", "c"},
        {"quillora:auth/callback?code=c", "c"},
        {"quillora:///auth/callback?code=c", "c"},
        {"\"' quillora://auth/callback?code=c '\"", "c"},
        {"quillora://auth/callback?state=s&code=a%20b+c&code=d", "a b c"},
        {"quillora://auth/callback?code=", ""},
        {"quillora://auth/callback?state=s", {}},
        {"auth/callback?code=c", {}},
        {"quillora://[?code=c", {}},
        {"https://auth/callback?code=c", {}, {"[auth] ignored url scheme: https://auth/callback"}},
        {"quillora://AUTH?code=c", {}, {R"([auth] ignored url shape host=Some("AUTH") path=)"}},
        {"quillora://auth/other?code=c",
         {},
         {R"([auth] ignored url shape host=Some("auth") path=/other)"}},
        {"quillora:callback?code=c", {}, {"[auth] ignored url shape host=None path=callback"}},
    };
    for (const auto& [link, code, logged] : cases) {
        EXPECT_EQ(parse_auth_callback_url(link, log), code) << link;
        EXPECT_EQ(take_log(), logged) << link;
    }
    EXPECT_EQ(error_of(auth->exchange.handle_auth_url("quillora://auth")),
              "Invalid desktop auth callback URL");
}

TEST_F(SignInTest, AFailedExchangeSaysWhyAndSavesNothing) {
    const auto ok = [](const std::string& body) { return http_answer(200, body); };
    const auto with_refresh = [&](const std::string& rest) {
        return ok(envelope_of(R"({"access_token":"a","refresh_token":)" + rest + "}"));
    };
    const std::string invalid = "Invalid auth response: ";
    const std::pair<fakes::FakeHttpClient::Answer, std::string> cases[] = {
        {fail("connection refused"), "connection refused"},
        {http_answer(400, R"({"error":{"message":""},"message":"outer"})"), ""},
        {http_answer(400, R"({"error":{"message":7},"message":"outer"})"), "outer"},
        {http_answer(300, R"({"error":"plain"})"), "The service answered with status 300"},
        {http_answer(502, " <html><body><h1>502 Bad Gateway</h1></body></html>"),
         "The service answered with status 502"},
        {http_answer(503, std::string(301, 'x')), "The service answered with status 503"},
        {http_answer(500, "Try again later"), "Try again later"},
        {http_answer(401), "Invalid or expired auth code"},
        {ok(R"({"data":{"access_token":"secr)"), invalid + "malformed JSON at byte 30"},
        {ok(std::string(100'000, '[')), invalid + "recursion limit exceeded"},
        {ok(R"({"data":{}})"), invalid + "missing field `success`"},
        {ok(R"({"success":1,"data":{}})"), invalid + "invalid type: number, expected a boolean"},
        {ok(envelope_of(R"({"access_token":"a"})")), invalid + "missing field `refresh_token`"},
        {with_refresh(R"("r","refresh_token":"r")"), invalid + "duplicate field"},
        {with_refresh(R"("r","user":"ada")"), invalid + "invalid type: string, expected an object"},
        {with_refresh('"' + jwt_with(R"({"iat":0,"exp":300})") + '"'),
         "Desktop exchange returned an access JWT as the refresh token; sign-in refused"},
    };
    for (const auto& [answer, error] : cases) {
        restart();
        http.always_answer(answer);
        EXPECT_EQ(error_of(auth->exchange.handle_auth_url(kLink)), error);
        EXPECT_THAT(window.calls, IsEmpty()) << error;

        open_link("quillora://auth?code=another");
        EXPECT_THAT(std::exchange(window.calls, {}),
                    ElementsAre("auth-error " + to_json_text(error)));
        EXPECT_EQ(take_log().back(), "[auth] exchange failed: " + error);
        EXPECT_FALSE(auth->tokens.load_tokens()) << error;
    }
}

TEST_F(SignInTest, ASpentCodeIsForgivenWhileASessionIsStored) {
    auth->tokens.save_tokens(session);
    ASSERT_TRUE(auth->browser.start_browser_login("", ""));
    for (const std::string message : {"Invalid or expired code", "INVALID_CODE", "invalid_code"}) {
        http.always_answer(http_answer(400, message));
        open_link(kLink + std::to_string(window.calls.size()));
    }
    EXPECT_THAT(window.calls, ElementsAre(kSuccess, kSuccess, R"(auth-error "invalid_code")"));
    EXPECT_THAT(take_log(), Contains("[auth] ignoring exchange error — already authenticated"));

    http.always_answer(http_answer(401));
    EXPECT_EQ(error_of(auth->exchange.handle_auth_url(kLink)), "Invalid or expired auth code");
}

TEST_F(SignInTest, ACodeThatTheServiceEchoesReachesNeitherLogNorPage) {
    http.serve = [](const platform::HttpRequest& request) {
        return http_answer(400, fmt::format("refused {0} and {0}", text_of(request.body)));
    };
    const std::string masked = R"(refused {"code":"[redacted]"} and {"code":"[redacted]"})";

    EXPECT_EQ(error_of(auth->exchange.handle_auth_url(kLink)), masked);
    open_link("quillora://auth?code=one-time%22with-a-quote");
    EXPECT_THAT(window.calls, ElementsAre("auth-error " + to_json_text(masked)));
    EXPECT_THAT(take_log(), Each(Not(HasSubstr("one-time"))));
}

TEST_F(SignInTest, TheTokensStayWhenTheEventCannotBeDelivered) {
    http.always_answer(http_answer(
        201, R"({"success":false,"data":{"access_token":"a","refresh_token":"r","user":null}})"));
    window.delivery = fail("the page is gone");

    EXPECT_EQ(error_of(auth->exchange.handle_auth_url(kLink)), "the page is gone");
    EXPECT_EQ(take_log().back(), "[auth] tokens saved (access_len=1)");
    EXPECT_EQ(load_after_restart(), (StoredTokens{"a", "r", std::nullopt}));
}

TEST_F(SignInTest, ASaveThatFailedIsNotLoggedAsSaved) {
    protection.on_use = [] { return fail("the keyring is locked"); };
    open_link(kLink);
    const auto reason = R"("token file encrypt failed: the keyring is locked")";
    EXPECT_THAT(window.calls,
                ElementsAre(fmt::format("auth-session-unsaved {}", reason), "bring forward",
                            fmt::format(R"(auth-success {{"authenticated":true,)"
                                        R"("user_email":"ada@example.test","unsaved_reason":{}}})",
                                        reason)));
    const auto logged = take_log();
    EXPECT_THAT(logged, Contains("[auth] token file save failed: token file encrypt failed: the "
                                 "keyring is locked"));
    EXPECT_EQ(logged.back(), "[auth] signed in for ada@example.test until the program ends "
                             "(access_len=8)");
    EXPECT_THAT(logged, Each(Not(HasSubstr("tokens saved"))));
}

TEST_F(SignInTest, OnlyASignInStartedHereMayReplaceTheSignedInAccount) {
    const StoredTokens grace{"access-9", "refresh-9", "grace@example.test"};
    auth->tokens.save_tokens(grace);
    take_log();
    open_link("quillora://auth/callback?code=from-a-web-page");
    EXPECT_THAT(http.requests(), IsEmpty());
    EXPECT_THAT(window.calls, IsEmpty());
    EXPECT_EQ(load_after_restart(), grace);
    // At a start too, the stored session counts as signed in.
    open_link("quillora://auth/callback?code=from-another-program");
    EXPECT_THAT(http.requests(), IsEmpty());
    EXPECT_EQ(load_after_restart(), grace);
    const auto logged = take_log();
    EXPECT_THAT(logged, Contains("[auth] sign-in link ignored: a user is signed in, and no "
                                 "sign-in was started"));
    EXPECT_THAT(logged, Each(Not(HasSubstr("from-a"))));

    ASSERT_TRUE(auth->browser.start_browser_login("", ""));
    open_link(kLink);
    EXPECT_EQ(load_after_restart(), session);
    // That sign-in is over, and the next link is nobody's again.
    open_link("quillora://auth/callback?code=late");
    EXPECT_EQ(http.requests().size(), 1U);

    EXPECT_TRUE(auth->browser.sign_out(std::nullopt));
    open_link("quillora://auth/callback?code=signed-out");
    EXPECT_EQ(load_after_restart(), session);
}

TEST_F(SignInTest, TheUserHearsWhenASessionCannotBeSavedUntilASaveWorks) {
    protection.on_use = [] { return fail("No space left on device"); };
    open_link(kLink);
    const auto unsaved =
        R"(auth-session-unsaved "token file encrypt failed: No space left on device")";
    EXPECT_EQ(window.calls.front(), unsaved);
    EXPECT_EQ(to_json_text(get_auth_state(auth->tokens, log)),
              R"({"authenticated":true,"user_email":"ada@example.test","unsaved_reason":)"
              R"("token file encrypt failed: No space left on device"})");
    // Told once, not at every save that fails alike.
    auth->tokens.save_tokens(session);
    EXPECT_EQ(std::ranges::count(window.calls, std::string(unsaved)), 1);

    window.calls.clear();
    protection.on_use = [] { return Result<>(); };
    auth->tokens.save_tokens(session);
    EXPECT_THAT(window.calls, ElementsAre("auth-session-unsaved null"));
    EXPECT_EQ(to_json_text(get_auth_state(auth->tokens, log)),
              R"({"authenticated":true,"user_email":"ada@example.test"})");
}

TEST_F(SignInTest, ADamagedStoredSessionIsNoneAndALinkSignsInOverIt) {
    auth->tokens.save_tokens({"access-9", "refresh-9", "grace@example.test"});
    const auto stored = fakes::read_file(token_file);
    const auto flipped = [&] {
        auto bytes = stored;
        bytes[bytes.size() / 2] ^= 0x10;
        return bytes;
    };
    // The fake protection writes the entropy and the text backwards.
    std::string empty_access = R"(com.quillora.desktop.tokens{"quillora_access_token":"",)"
                               R"("quillora_refresh_token":"r"})";
    std::ranges::reverse(empty_access);
    const std::pair<std::string, std::string> cases[] = {
        {"empty", ""},
        {"cut-in-half", stored.substr(0, stored.size() / 2)},
        {"one-bit-flipped", flipped()},
        {"noise", std::string(stored.size(), 'Z')},
        {"without-an-access-token", empty_access},
    };
    for (const auto& [damage, content] : cases) {
        fakes::write_file(token_file, content);
        restart();
        EXPECT_EQ(to_json_text(get_auth_state(auth->tokens, log)),
                  R"({"authenticated":false,"user_email":null})")
            << damage;
        open_link(fmt::format("quillora://auth/callback?code={}", damage));

        EXPECT_THAT(take_log(), Not(Contains(HasSubstr("sign-in link ignored")))) << damage;
        EXPECT_EQ(load_after_restart(), session) << damage;
    }
    EXPECT_EQ(http.requests().size(), std::size(cases));
}

TEST_F(SignInTest, AStoredSessionThatCannotBeReadIsNotReplacedByALinkNobodyAskedFor) {
    const StoredTokens grace{"access-9", "refresh-9", "grace@example.test"};
    auth->tokens.save_tokens(grace);
    const auto stored = fakes::read_file(token_file);
    struct Case {
        std::string keyring;
        Result<> key;
        Result<std::string> entry;
        bool with_file = true;
    };
    const Case cases[] = {
        {"locked", fail("the keyring is locked"), fail(platform::kNoMatchingEntry)},
        {"silent", fail("the keyring did not answer"), fail("the keyring did not answer")},
        {"holding-a-locked-entry", {}, fail("the keyring is locked"), false},
    };
    for (const auto& [keyring, key, entry, with_file] : cases) {
        if (!with_file) std::filesystem::remove(token_file);
        restart();
        protection.on_use = [key] { return key; };
        credentials.secret = entry;
        open_link("quillora://auth/callback?code=" + keyring);

        EXPECT_THAT(http.requests(), IsEmpty()) << keyring;
        EXPECT_THAT(take_log(), Contains(HasSubstr("sign-in link ignored"))) << keyring;
        protection.on_use = [] { return Result<>(); };
        credentials.secret = fail(platform::kNoMatchingEntry);
        if (with_file) {
            EXPECT_EQ(fakes::read_file(token_file), stored) << keyring;
            EXPECT_EQ(load_after_restart(), grace) << keyring;
        } else {
            EXPECT_FALSE(std::filesystem::exists(token_file)) << keyring;
        }
    }
}

TEST(SignInWaitTest, EndsWithTheSignInScreensPatience) {
    auto now = SignInWait::Clock::time_point();
    SignInWait wait([&] { return now; });
    EXPECT_FALSE(wait.is_waiting());
    wait.begin();
    now += SignInWait::kPatience;
    EXPECT_TRUE(wait.is_waiting());
    now += 1ms;
    EXPECT_FALSE(wait.is_waiting());
    wait.begin();
    wait.end();
    EXPECT_FALSE(wait.is_waiting());
}

TEST(JwtClaimsTest, ATokenIsShortLivedUpToTenMinutes) {
    const auto ten_minutes = jwt_with(R"({"iat":1000,"exp":1600})");
    const std::pair<std::string, bool> cases[] = {
        {ten_minutes, true},
        {jwt_with(R"({"iat":1000.5,"exp":0,"url-safe":"???>>>"})"), true},
        {jwt_with(R"({"iat":1000,"exp":1601})"), false},
        {jwt_with(R"({"iat":1000,"exp":"1600"})"), false},
        {jwt_with(R"({"exp":5})"), false},
        {jwt_with("[1000,1600]"), false},
        {ten_minutes + ".fourth", false},
        {"a.!.c", false},
        {"opaque", false},
    };
    for (const auto& [token, short_lived] : cases) {
        EXPECT_EQ(is_short_lived_jwt(token), short_lived) << token;
    }
}

} // namespace
} // namespace quillora::auth
