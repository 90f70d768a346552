/*
 * Pins down the small text converters by tables of input and expected output: Base64 in both
 * alphabets, UTF-8 repair, removal of quotes, URL parsing and random UUIDs. The Base64 decoders
 * are strict and refuse every spelling but one, whereas the URL reader accepts and mends what it
 * can. The tests share no state.
 */
#include "support/base64.h"
#include "support/text.h"
#include "support/url.h"
#include "support/uuid.h"

#include <gmock/gmock.h>

namespace quillora {
namespace {

using Cases = std::initializer_list<std::pair<std::string_view, std::string_view>>;

TEST(Base64, EncodesAndDecodesEveryLengthOfTail) {
    // The lengths leave tails of one, two and no bytes. The last input is chosen for its encoding,
    // which needs both + and /, the two characters that the URL alphabet replaces.
    for (const auto& [plain, encoded] : Cases{{"", ""},
                                              {"f", "Zg=="},
                                              {"fo", "Zm8="},
                                              {"foobar", "Zm9vYmFy"},
                                              {"\xFB\xFF\xFE\xFF", "+//+/w=="}}) {
        EXPECT_EQ(encode_base64(bytes_of(plain)), encoded);
        EXPECT_EQ(decode_base64(encoded), to_bytes(plain));
    }
    EXPECT_EQ(decode_base64_url("-__-_w"), to_bytes("\xFB\xFF\xFE\xFF"));
}

TEST(Base64, RefusesAllButTheCanonicalForm) {
    // Zh== would give the same byte as Zg==, but h carries set bits beyond that byte; Zm9= has the
    // same flaw in its last two bits. The others have wrong padding, padding in the middle, a
    // space or the URL alphabet.
    for (const auto* text :
         {"Zg", "Zg=", "Zh==", "Zm9=", "Z===", "====", "Zg==Zg==", "Zm 9", "-_-_"}) {
        EXPECT_FALSE(decode_base64(text)) << text;
    }
    // The URL form takes no padding, and a lone Z is only six bits, too few for a byte.
    for (const auto* text : {"Zg==", "Zh", "Z", "+/+/"}) {
        EXPECT_FALSE(decode_base64_url(text)) << text;
    }
}

TEST(Text, EachIllFormedSequenceBecomesOneReplacementCharacter) {
    // A character cut short counts as one sequence, so three bytes give one replacement. C0, an
    // encoded surrogate (ED A0 80) and a value above U+10FFFF (F4 90) are wrong by their second
    // byte at the latest, so each of their bytes is replaced separately.
    for (const auto& [bytes, valid] : Cases{{"aé€😀", "aé€😀"},
                                            {"a\xF0\x9F\x98", "a\uFFFD"},
                                            {"\xC0\xAF", "\uFFFD\uFFFD"},
                                            {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
                                            {"\xF4\x90z", "\uFFFD\uFFFDz"}}) {
        EXPECT_EQ(to_valid_utf8(bytes), valid);
        EXPECT_EQ(is_valid_utf8(bytes), bytes == valid);
    }
}

TEST(Text, QuotesGoBeforeUnicodeWhiteSpaceDoes) {
    // Quotes are stripped first and white space second, each once. In the second case the leading
    // space shields the quote behind it, which therefore stays after the space is gone.
    for (const auto& [text, bare] : Cases{{"\"\"'\u3000 a b\u00A0\n'\"", "a b"},
                                          {" \"a\"", "\"a"},
                                          {"à", "à"}, // Its last byte is that of a no-break space.
                                          {"\" \"", ""}}) {
        EXPECT_EQ(unquote(text), bare);
    }
}

TEST(Url, IsReadAsLenientlyAsABrowserWould) {
    // The scheme is lowered and the space in the path is encoded. In the query, + and %20 become
    // spaces, the broken escape %zz stays as it is, and the first of two equal names wins.
    const auto url = parse_url("HTTP://host:81/a b/?x[]=1&code=a%20b+c%zz&code=2#part");
    ASSERT_TRUE(url && url->query);
    EXPECT_EQ(url->scheme, "http");
    EXPECT_EQ(url->host, "host");
    EXPECT_EQ(url->path, "/a%20b/");
    EXPECT_EQ(query_value(*url->query, "code"), "a b c%zz");
    EXPECT_EQ(query_value("code", "code"), "");
    EXPECT_FALSE(parse_url("/relative"));
}

TEST(Uuid, IsARandomVersionFour) {
    // The fixed 4 is the version, and the character from 8 to b holds the variant bits.
    EXPECT_THAT(random_uuid(),
                testing::MatchesRegex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                      "[0-9a-f]{12}"));
    EXPECT_NE(random_uuid(), random_uuid());
}

} // namespace
} // namespace quillora
