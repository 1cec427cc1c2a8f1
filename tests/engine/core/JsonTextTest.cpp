// JSON text of values that carry bytes from outside: never an exception, every byte that
// is not UTF-8 written as \xNN.

#include "engine/core/Json.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

TEST(JsonTextTest, BytesThatAreNotUtf8AreEscapedInStringsAndKeys)
{
    struct Case {
        std::string text;
        std::string escaped;
    };
    for (const Case& c : {Case{"caf\xe9", "caf\\xE9"}, Case{"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
                          Case{"\xc0\xaf", "\\xC0\\xAF"},            // overlong '/'
                          Case{"\xed\xa0\x80", "\\xED\\xA0\\x80"},   // a surrogate
                          Case{"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
                          Case{"end\xe2\x82", "end\\xE2\\x82"},      // cut short
                          Case{"\xf0\x9f\x99\x82 ok", "\xf0\x9f\x99\x82 ok"}}) {
        EXPECT_EQ(engine::Utf8Escaped(c.text), c.escaped);
        const Json value = {{"warnings", Json::array({c.text})}, {c.text, 1}};
        std::string text;
        ASSERT_NO_THROW(text = engine::JsonText(value, 2)) << c.escaped;
        const Json back = Json::parse(text);
        EXPECT_EQ(back["warnings"][0], c.escaped);
        EXPECT_EQ(back[c.escaped], 1);
    }
    // Valid text is written exactly as nlohmann writes it.
    const Json plain = {{"a", "b\n\"c\""}, {"n", 1.5}};
    EXPECT_EQ(engine::JsonText(plain), plain.dump());
}

}  // namespace
