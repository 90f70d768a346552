/*
 * Tests how a page's request becomes an HTTP request under the API base and how the answer returns
 * as data. The fixture runs api_proxy_fetch against a fake client that records requests, so the
 * tests can check what was sent and also that a refused request was not sent. The body limit is
 * tested on validate directly, without a client.
 */
#include "api_proxy/api_proxy.h"

#include "../auth/auth_fixture.h"

namespace quillora::api_proxy {
namespace {

using namespace std::chrono_literals;
using fakes::error_of;
using testing::ElementsAre;
using testing::IsEmpty;

// Faults in the path and in the query share this text.
constexpr auto kNotRelative = "API path must be relative";

class ApiProxyTest : public auth::AuthFixture {
protected:
    ApiProxyTest() {
        auth->api_base.set_api_base(" http://localhost/api/// ");
        http.always_answer(fakes::http_answer(200));
    }

    Result<ProxyResponse> fetch(const ProxyRequest& request) {
        // A new proxy for each call, so what carries over between fetches lies in the fixture's
        // own objects.
        return ApiProxy(auth->api_base, auth->tokens, http, log).api_proxy_fetch(request);
    }
};

TEST_F(ApiProxyTest, SendsTheRequestWithTheStoredTokenAndAnswersAnyStatusAsData) {
    auth->tokens.save_tokens(session);
    // The explicit length keeps the zero byte in the body: 6E 6F 00 FF is the "bm8A/w==" expected
    // below. A 401 must arrive as a value, not as an error.
    http.always_answer(platform::HttpResponse{401, "text/plain;\tq=1", {"no\0\xFF", 4}});

    // Nearly every field needs tidying: blanks around it, a method in lower case, a path without
    // its slash, two question marks, a line break after the base64.
    const auto response = fetch({" patch ", "documents/7", "??q=a b", " text/x ", " YWJj\n"});

    EXPECT_EQ(to_json_text(response.value()),
              R"({"status":401,"content_type":"text/plain;\tq=1","body_base64":"bm8A/w=="})");
    ASSERT_EQ(http.requests().size(), 1U);
    const auto request = http.requests().front();
    EXPECT_EQ(request.method, "PATCH");
    EXPECT_EQ(request.url, "http://localhost/api/documents/7?q=a b");
    EXPECT_EQ(request.content_type, "text/x");
    EXPECT_EQ(request.bearer_token, "access-1");
    EXPECT_EQ(text_of(request.body), "abc");
    EXPECT_EQ(request.timeout, 60s);
    EXPECT_FALSE(request.follow_redirects);
    EXPECT_FALSE(request.answer_as_text);
    // The line shows the path but neither the query nor the token.
    EXPECT_THAT(take_log(), ElementsAre("[api] proxy PATCH /documents/7 status=401 bytes=4"));
}

TEST_F(ApiProxyTest, LeavesOutWhatIsBlankMissingOrUnprintable) {
    http.always_answer(platform::HttpResponse{204, "text/caf\xC3\xA9", ""});

    // Nobody has signed in here, hence no bearer token. A query of only "?" and blanks must not
    // leave a "?" on the URL, and the answer's content type is dropped for its non-ASCII letter.
    EXPECT_EQ(to_json_text(fetch({"GET", "/x", " ? ", " ", " "}).value()),
              R"({"status":204,"content_type":"","body_base64":""})");
    const auto request = http.requests().at(0);
    EXPECT_EQ(request.url, "http://localhost/api/x");
    EXPECT_EQ(request.content_type, std::nullopt);
    EXPECT_EQ(request.bearer_token, std::nullopt);
    EXPECT_THAT(request.body, IsEmpty());
}

TEST_F(ApiProxyTest, RefusesEveryPathThatWouldLeaveTheApiBase) {
    // The later entries hide ".." behind escapes. "%252e" needs two rounds of decoding to become a
    // dot and "%25252e" three, so a check that decodes once would let them through.
    for (const auto* path :
         {"", "   ", "//host/x", "scheme://host/x", "/a\\b", "/a b", "/a?x=1", "/a#f", "/a\tb",
          "/a\x7F", "/a\u009Fb", "..", "/a/../b", "/a/%2E%2e/b", "/a/.%2e/b", "/a/%252e%252e/b",
          "/a/..%2Fb", "/a/..%5Cb", "/a/.%25252e/b"}) {
        EXPECT_EQ(error_of(fetch({"GET", path})), kNotRelative) << path;
    }
    EXPECT_THAT(http.requests(), IsEmpty());

    // Near misses that must pass: a single dot, dots that are only part of a name, an encoded
    // slash without "..", a malformed escape. The URL must hold the path exactly as written, so
    // decoding may serve the check but not the sending.
    for (const std::string path :
         {"/", "/a/", "/a/./b", "/.../..a", "/a%2Fb%zz", "/@x", "/größe"}) {
        ASSERT_TRUE(fetch({"GET", path})) << path;
        EXPECT_EQ(http.requests().back().url, "http://localhost/api" + path);
    }
}

TEST_F(ApiProxyTest, AFailureNamesTheFirstFaultAndLogsNothing) {
    http.always_answer(fail("connection refused"));
    // Several requests hold two faults, which fixes the order of the checks: method before path,
    // query before content type, content type before body. The lengths 201 and 200 mark both sides
    // of the content type limit.
    const std::pair<ProxyRequest, std::string> cases[] = {
        {{"options", ""}, "Unsupported method"},
        {{"GET", "/x", "x#y", "a\rb"}, kNotRelative},
        {{"GET", "/x", "to=http://host"}, kNotRelative},
        {{"GET", "/x", "a\\b"}, kNotRelative},
        {{"GET", "/x", "a\nb"}, kNotRelative},
        {{"GET", "/x", {}, "a\r\nCookie: b", "!"}, "Invalid content type"},
        {{"GET", "/x", {}, std::string(201, 'a')}, "Invalid content type"},
        {{"PUT", "/x", {}, {}, "YWI"}, "Invalid body encoding"},
        {{"PUT", "/x", {}, {}, "YW Jj"}, "Invalid body encoding"},
        {{"HEAD", "/x", {}, std::string(200, 'a')}, "connection refused"},
    };
    for (const auto& [request, error] : cases) {
        EXPECT_EQ(error_of(fetch(request)), error);
    }
    // Only the HEAD request passes validation and reaches the client, whose failure then comes
    // back unchanged.
    EXPECT_EQ(http.requests().size(), 1U);
    EXPECT_THAT(take_log(), IsEmpty());
}

TEST(ProxyRequestTest, ABodyMayHoldExactly32MiB) {
    const auto with_body = [](std::string base64) {
        return validate({.method = "POST", .path = "/x", .body_base64 = std::move(base64)});
    };
    constexpr std::size_t kLimit = 32 * 1024 * 1024;
    // The limit is 33,554,432 bytes, two more than a multiple of three. These 44,739,240
    // characters decode to 33,554,430 bytes, so "AAA=" adds two and meets the limit, while "AAAA"
    // adds three and passes it by one.
    const std::string all_but_two_bytes(kLimit / 3 * 4, 'A');

    EXPECT_EQ(with_body(all_but_two_bytes + "AAA=").value().body.size(), kLimit);
    EXPECT_EQ(error_of(with_body(all_but_two_bytes + "AAAA")), "Request body exceeds 32 MB");
    // "!" is not base64, so the error tells which check came first: at this length the text still
    // reaches the decoder, and one character more is refused for its size alone.
    EXPECT_EQ(error_of(with_body(std::string(44'739'248, '!'))), "Invalid body encoding");
    EXPECT_EQ(error_of(with_body(std::string(44'739'249, '!'))), "Request body exceeds 32 MB");
}

} // namespace
} // namespace quillora::api_proxy
