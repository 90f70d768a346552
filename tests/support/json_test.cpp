/*
 * Checks the JSON reader and writer, and a second, more lenient reader for text sent by the pages.
 * The strict reader refuses an escaped half of a surrogate pair; the lenient one turns it into
 * U+FFFD and otherwise refuses the same things. Both yield a result that holds either a value or
 * an error, and errors must not repeat the input, which may contain secrets.
 */
#include "support/json.h"

#include "fakes/error_of.h"

#include <gmock/gmock.h>

namespace quillora {
namespace {

using namespace std::string_literals;

TEST(Json, WritesBackWhatItReadWithTheKeysInTheirOrder) {
    // The keys are out of alphabetical order, so a reader that sorted them would fail the
    // comparison.
    const std::string text =
        R"({"z":"plain","a\"":"\\ \n é","n":[1,-2,0.5,{"k":null}],"o":{"e":{},"t":true}})";
    EXPECT_EQ(parse_json(text).map(to_json_text), text);
    EXPECT_EQ(to_json_text("a\xFF"), "\"a\uFFFD\"");
}

TEST(Json, RefusesWhatIsAmbiguousOrHostileWithoutQuotingIt) {
    // The first repeats a key. The s suffix keeps the text behind the NUL, 1e999 is beyond the
    // range of a double, and the last text is balanced, so only its depth can be the reason to
    // refuse it.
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

TEST(Json, ForThePagesReadsAnEscapedHalfOfASurrogatePairAsAReplacementCharacter) {
    struct Case {
        std::string_view what;
        // As a script's JSON.stringify writes it.
        std::string sent;
        std::string read;
    };
    const Case cases[] = {
        {"a high half at the end", R"(["\ud83d"])", R"(["�"])"},
        {"a low half alone", R"(["a\uDE00b"])", R"(["a�b"])"},
        {"a pair the wrong way round", R"(["\ude00\ud83d"])", R"(["��"])"},
        {"a whole pair", R"(["\ud83d\ude00"])", R"(["😀"])"},
        {"halves around a pair", R"(["\ud83d\ud83d\ude00\ude00"])", R"(["�😀�"])"},
        {"many in a row", R"(["\ud83d\ud83d\ud83d"])", R"(["���"])"},
        {"a pair split across two texts", R"(["x\ud83d","\ude00y"])", R"(["x�","�y"])"},
        {"in keys", R"({"k\udc00":{"\ud83d":"v"}})", R"({"k�":{"�":"v"}})"},
        {"after real backslashes", R"(["\\ud83d","\\\ud83d","\\\\ud83d"])",
         R"(["\\ud83d","\\�","\\\\ud83d"])"},
        {"after other escapes", R"(["\u0041\n\"\ud83d"])", R"(["A\n\"�"])"},
    };
    for (const auto& [what, sent, read] : cases) {
        EXPECT_EQ(parse_json_replacing_half_pairs(sent).map(to_json_text), read) << what;
        // Service answers and the token file are read as strictly as before.
        EXPECT_EQ(parse_json(sent).has_value(), read.find("�") == std::string::npos) << what;
    }
}

TEST(Json, ForThePagesRefusesWhatTheStrictReaderRefusesAtTheSameByte) {
    const std::string texts[] = {R"(["\ud83d)", R"(["\ud83", 1])", R"(\ud83d)", R"(["\ud83d"] x)"};
    for (const auto& text : texts) {
        EXPECT_FALSE(parse_json_replacing_half_pairs(text)) << text;
    }
    // Both escapes are six characters long, so the stray x stands at the same byte in both texts
    // and the errors must be equal.
    EXPECT_EQ(fakes::error_of(parse_json_replacing_half_pairs(R"(["\ud83d"] x)")),
              fakes::error_of(parse_json(R"(["\ufffd"] x)")));
}

} // namespace
} // namespace quillora
