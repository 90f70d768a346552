/*
 * Sends real HTTP requests through CurlHttpClient to servers on the loopback address and compares
 * both sides: what the server received and what the client returned. The answers are raw text
 * built by answer and redirect, and a server hands them out in the order given, one per request,
 * so a test's calls have to follow that order. Failures are read as error texts. The last test
 * calls decode_text directly, without a server.
 */
#include "platform/linux/system/curl_http_client.h"

#include "fakes/error_of.h"
#include "fakes/temporary_folder.h"
#include "loopback_server.h"
#include "platform/linux/system/charset.h"
#include "support/handle.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>

namespace quillora::platform {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using fakes::error_of;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

std::string answer(int status, const std::string& body = "", const std::string& headers = "") {
    // The extra headers stand right before the blank line, so each must bring its own line end.
    // For answer(404, "gone") the stated length is 4.
    return fmt::format("HTTP/1.1 {} X\r\nConnection: close\r\nContent-Length: {}\r\n{}\r\n{}",
                       status, body.size(), headers, body);
}

std::string redirect(int status, const std::string& location) {
    return answer(status, "moved", "Location: " + location + "\r\n");
}

class CurlHttpClientTest : public testing::Test {
protected:
    // Keeps a proxy set in the surrounding environment from taking the requests meant for the
    // loopback servers.
    CurlHttpClientTest() { setenv("no_proxy", "127.0.0.1", 1); }

    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, SendsWhatItWasGivenAndNothingElse) {
    // In the first case ö and ß become their UTF-8 bytes in percent form and the space becomes
    // %20, while +, [] and the existing %20 stay as they are. An empty POST still states a length
    // of 0, and a body does not turn a GET into a POST. The s suffix keeps the zero byte of the
    // last case in the expected text.
    const std::pair<HttpRequest, std::string> cases[] = {
        {{.url = "/größe?q=a b+c%20[]"}, "GET /gr%C3%B6%C3%9Fe?q=a%20b+c%20[] HTTP/1.1||"},
        {{.method = "DELETE", .url = "/"}, "DELETE / HTTP/1.1||"},
        {{.method = "HEAD", .url = "/"}, "HEAD / HTTP/1.1||"},
        {{.method = "POST", .url = "/"}, "POST / HTTP/1.1|Content-Length: 0||"},
        {{.url = "/", .body = {'x'}}, "GET / HTTP/1.1|Content-Length: 1||x"},
        {{"PUT", "/", "text/x", "token", {'a', 0, 'b'}},
         "PUT / HTTP/1.1|Content-Type: text/x|Authorization: Bearer token|"
         "Content-Length: 3||a\0b"s},
    };
    // The pair is copied because the URL is completed below, while the table is const.
    for (auto [request, expected] : cases) {
        const LoopbackServer server({answer(404, "gone")});
        request.url = server.origin() + request.url;
        const auto response = client.send(request).value();

        EXPECT_EQ(response.status, 404);
        EXPECT_EQ(response.content_type, "");
        // The answer to HEAD states 4 bytes too, but the client must not take them as a body.
        EXPECT_EQ(response.body, request.method == "HEAD" ? "" : "gone");
        const auto defaults = "Host: " + server.origin().substr(7) + "|Accept: */*|";
        EXPECT_EQ(replace_all(replace_all(server.requests().at(0), "\r\n", "|"), defaults, ""),
                  expected);
    }
}

TEST_F(CurlHttpClientTest, PassesLargeBodiesUnchangedAndReportsTheirArrival) {
    std::string body;
    for (int line = 0; body.size() < 3'000'000; ++line) {
        // Zero and 0xFF bytes show that the body is not handled as text, and the running number
        // makes a lost or swapped piece visible.
        body += "\0\xFF"s + std::to_string(line);
    }
    // The second answer has no Content-Length, so it ends when the connection closes and no length
    // can be announced.
    const LoopbackServer server({answer(200, body), "HTTP/1.1 200 OK\r\n\r\nof no stated length"});
    std::size_t received = 0;
    HttpChunk last;
    const auto count = [&](const HttpChunk& chunk) {
        received += chunk.length;
        last = chunk;
    };

    const auto response = client.send(
        {.method = "POST", .url = server.origin(), .body = to_bytes(body), .on_chunk = count});
    // A plain comparison keeps a failure from printing three megabytes.
    EXPECT_TRUE(response.value().body == body);
    EXPECT_TRUE(server.requests().at(0).ends_with("\r\n\r\n" + body));
    EXPECT_EQ(received, body.size());
    EXPECT_EQ(last.announced_length, body.size());
    EXPECT_EQ(last.status, 200);

    ASSERT_TRUE(client.send({.url = server.origin(), .on_chunk = count}));
    EXPECT_EQ(last.announced_length, std::nullopt);
}

TEST_F(CurlHttpClientTest, FollowsRedirectsOnlyWhenAllowedAndOnlyOnTheWeb) {
    // The first send takes the 302 and stops there. The second gets 307, which repeats the POST at
    // /b, then 303, which turns it into a GET of /c, then the 200. The third is sent to a file URL
    // and fails.
    const LoopbackServer server({redirect(302, "/a"), redirect(307, "/b"), redirect(303, "/c"),
                                 answer(200, "there"), redirect(302, "file:///etc/passwd")});
    HttpRequest request{.method = "POST", .url = server.origin(), .follow_redirects = false};
    EXPECT_EQ(client.send(request).value().status, 302);

    request.follow_redirects = true;
    EXPECT_EQ(client.send(request).value().body, "there");
    EXPECT_THAT(server.requests(), ElementsAre(StartsWith("POST / "), StartsWith("POST / "),
                                               StartsWith("POST /b "), StartsWith("GET /c ")));
    EXPECT_THAT(error_of(client.send(request)), HasSubstr("not supported"));
}

TEST_F(CurlHttpClientTest, RefusesAnUnsafeRequestBeforeItConnects) {
    const LoopbackServer server({answer(200)});
    for (const auto& url : {"file:///etc/passwd"s, "/auth/refresh"s, server.origin().substr(7)}) {
        EXPECT_EQ(error_of(client.send({.url = url})), "not an http or https URL");
    }
    // Read as a C string, this URL would end at the zero byte and look like the plain origin.
    EXPECT_EQ(error_of(client.send({.url = server.origin() + "\0.test"s})), "malformed URL");
    // The line break would otherwise start a header of its own.
    EXPECT_EQ(error_of(client.send({.url = server.origin(), .bearer_token = "a\r\nCookie: b"})),
              "invalid header value");
    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(CurlHttpClientTest, AnAnswerThatIsCutShortOrStallsIsAFailure) {
    // Announces two bytes and delivers one, so the answer is incomplete whether the connection
    // closes or stays open.
    const auto half = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nx"s;
    const LoopbackServer cutting({half});
    EXPECT_FALSE(client.send({.url = cutting.origin()}));

    const LoopbackServer stalling({half, half}, LoopbackServer::Then::kStall);
    // Either limit has to end the wait: the first bounds the whole request, the second the time
    // without progress.
    EXPECT_FALSE(client.send({.url = stalling.origin(), .timeout = 100ms}));
    EXPECT_FALSE(client.send({.url = stalling.origin(), .stall_timeout = 1s}));
}

TEST_F(CurlHttpClientTest, GoesThroughTheProxyOfTheEnvironment) {
    const LoopbackServer proxy({answer(200)});
    setenv("http_proxy", proxy.origin().c_str(), 1);
    EXPECT_TRUE(client.send({.url = "http://127.0.0.2:1/api"}));
    unsetenv("http_proxy");
    EXPECT_THAT(proxy.requests(), ElementsAre(StartsWith("GET http://127.0.0.2:1/api ")));
}

TEST_F(CurlHttpClientTest, RefusesACertificateThatNobodyVouchesFor) {
    const fakes::TemporaryFolder folder;
    const auto command = fmt::format(
        "cd '{}' && openssl req -x509 -newkey ed25519 -nodes -keyout key -out cert -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 2>/dev/null && exec timeout 60 openssl s_server -www "
        "-accept 127.0.0.1:0 -naccept 1 -no_dhe -key key -cert cert 2>/dev/null",
        folder.path.string());
    const Handle<FILE, pclose> server(popen(command.c_str(), "r"));
    int port = 0;
    // Reading the line gives the chosen port and also waits until the server listens.
    ASSERT_EQ(std::fscanf(server.get(), "ACCEPT 127.0.0.1:%d", &port), 1);

    EXPECT_THAT(error_of(client.send({.url = fmt::format("https://127.0.0.1:{}", port)})),
                HasSubstr("certificate"));
}

TEST_F(CurlHttpClientTest, DecodesTheAnswerOnlyWhenAskedForText) {
    const auto latin = answer(200, "caf\xE9", "Content-Type: text/plain; charset=ISO-8859-1\r\n");
    const LoopbackServer server({latin, latin});
    const auto raw = client.send({.url = server.origin()}).value();
    EXPECT_EQ(raw.body, "caf\xE9");
    EXPECT_EQ(raw.content_type, "text/plain; charset=ISO-8859-1");
    EXPECT_EQ(client.send({.url = server.origin(), .answer_as_text = true}).value().body, "café");
}

TEST(CharsetTest, TheMarkDecidesThenTheContentTypeThenUtf8) {
    // An unknown or empty charset falls back to UTF-8, and undecodable input becomes U+FFFD. Byte
    // 0x80 under latin1 gives €, as in windows-1252. A windows-1258 decoder may hold a letter back
    // to join it with a following mark, so "ba" checks that the last letter comes out. In the
    // UTF-16 case a lone surrogate and an odd last byte become one U+FFFD each. The 5000 bytes
    // grow to 15000, so the output outgrows its input.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"é\xFF", "", "é\uFFFD"},
        {"é", "text/plain; charset=nonsense", "é"},
        {"é", "text/plain; charset=", "é"},
        {"ba", "text/plain; charset=windows-1258", "ba"},
        {"\x80", "text/plain; a=b; Charset=\"latin1\"", "€"},
        {"\x82\xA0\x82", "text/plain;charset=Shift_JIS", "あ\uFFFD"},
        {"\xEF\xBB\xBFé", "text/plain; charset=latin1", "é"},
        {"\xFE\xFF\0x"s, "text/plain; charset=utf-8", "x"},
        {"\xFF\xFE\0\xD8x\0y"s, "", "\uFFFDx\uFFFD"},
        {std::string(5000, '\x80'), "a/b; charset=cp1252",
         replace_all(std::string(5000, 'e'), "e", "€")},
    };
    for (const auto& [body, content_type, text] : cases) {
        EXPECT_EQ(decode_text(body, content_type), text) << content_type;
    }
}

} // namespace
} // namespace quillora::platform
