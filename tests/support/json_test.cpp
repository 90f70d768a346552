#include "support/json.h"

#include "fakes/error_of.h"

#include <gmock/gmock.h>

namespace quillora {
namespace {

using namespace std::string_literals;

TEST(Json, WritesBackWhatItReadWithTheKeysInTheirOrder) {
    const std::string text =
        R"({"z":"plain","a\"":"\\ \n é","n":[1,-2,0.5,{"k":null}],"o":{"e":{},"t":true}})";
    EXPECT_EQ(parse_json(text).map(to_json_text), text);
    EXPECT_EQ(to_json_text("a\xFF"), "\"a\uFFFD\"");
}

TEST(Json, RefusesWhatIsAmbiguousOrHostileWithoutQuotingIt) {
    const std::string texts[] = {
        R"({"token":"SECRET","token":"b"})",
        R"({"token":"SECRET)",
        R"({"token":"SECRET"} more)",
        "{}\0SECRET"s,
        "1e999",
        std::string(100'000, '[') + std::string(100'000, ']'),
    };
    for (const auto& text : texts) {
        const auto outcome = parse_json(text);
        EXPECT_FALSE(outcome) << text.substr(0, 40);
        EXPECT_THAT(fakes::error_of(outcome), testing::Not(testing::HasSubstr("SECRET")));
    }
}

} // namespace
} // namespace quillora
