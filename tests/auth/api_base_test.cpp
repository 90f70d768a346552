/*
 * Tests which API base is chosen at the start and how the exchange and refresh addresses are built
 * from a base. The two builders differ: the exchange trims blanks and rewrites localhost, while
 * the refresh takes the base as it is apart from slashes at its very end.
 */
#include "auth/api_base.h"

#include "fakes/fake_environment.h"

#include <gtest/gtest.h>

namespace quillora::auth {
namespace {

std::string first_base(std::map<std::string, std::string> variables) {
    fakes::FakeEnvironment environment;
    environment.variables = std::move(variables);
    return ApiBase(environment, "https://service.test").current_api_base();
}

TEST(ApiBaseTest, StartsWithTheFirstVariableThatHoldsText) {
    EXPECT_EQ(first_base({}), "https://service.test/api");
    // The value comes back untrimmed. A variable that is set but empty still wins over the next
    // one, whereas one that is not UTF-8 is passed over.
    EXPECT_EQ(first_base({{"QUILLORA_API_URL", " a/ "}, {"VITE_API_URL", "b"}}), " a/ ");
    EXPECT_EQ(first_base({{"QUILLORA_API_URL", ""}, {"VITE_API_URL", "b"}}), "");
    EXPECT_EQ(first_base({{"QUILLORA_API_URL", "\xFF"}, {"VITE_API_URL", "b"}}), "b");
}

TEST(ApiBaseTest, TheExchangeRewritesOnlyAHostThatIsExactlyLocalhost) {
    const std::pair<std::string, std::string> cases[] = {
        {" http://localhost:4817/api/// ", "http://127.0.0.1:4817/api"},
        {"http://localhost", "http://127.0.0.1"},
        {"http://localhost/a@b", "http://127.0.0.1/a@b"},
        {"https://localhost.example.test/api", "https://localhost.example.test/api"},
        {"https://localhost9", "https://localhost9"},
        {"https://localhost:pw@example.test", "https://localhost:pw@example.test"},
        {"https://example.test/http://localhost", "https://example.test/http://localhost"},
        {"", ""},
    };
    for (const auto& [base, expected] : cases) {
        EXPECT_EQ(exchange_url(base), expected + "/auth/desktop/exchange");
    }
}

TEST(ApiBaseTest, TheRefreshDropsOnlyTrailingSlashes) {
    EXPECT_EQ(refresh_url("http://localhost/api///"), "http://localhost/api/auth/refresh");
    // The blank at the end shields the slash before it, so both stay.
    EXPECT_EQ(refresh_url(" http://localhost/ "), " http://localhost/ /auth/refresh");
}

} // namespace
} // namespace quillora::auth
