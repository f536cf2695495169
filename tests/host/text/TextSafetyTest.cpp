// Outside text made printable, and the nesting of a JSON text measured before it is parsed.

#include <gtest/gtest.h>

#include <string>

#include "host/text/JsonNesting.h"
#include "host/text/Printable.h"

namespace {

using host::text::LineNestedDeeperThan;
using host::text::Printable;

TEST(Printable, ControlCharactersBecomeEscapesAndTheRestStays) {
    struct Case {
        std::string in;
        std::string out;
    };
    // The string with a NUL is built with its length, 3, because a plain literal would end at the
    // NUL. Backslashes already in the text are not doubled, so the result is for reading and
    // cannot be turned back reliably.
    const Case cases[] = {
        {"plain text, \"quoted\" and \\ kept", "plain text, \"quoted\" and \\ kept"},
        {"\x1b[31mred\x1b[0m", "\\e[31mred\\e[0m"},
        {std::string("a\0b", 3), "a\\0b"},
        {"line\nnext\ttab\rback", "line\\nnext\\ttab\\rback"},
        {"\x07\x7f\x01", "\\x07\\x7f\\x01"},
        {"caf\xc3\xa9 \xe2\x80\x93", "caf\xc3\xa9 \xe2\x80\x93"},  // UTF-8 passes as it is
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.in), c.out);
}

TEST(JsonNesting, CountsArraysAndObjectsOutsideStringsAndComments) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::optional<std::size_t> line;
    };
    const Case cases[] = {
        {"within", "{\"a\": [[1]]}", 3, std::nullopt},
        {"one past", "{\"a\": [[[1]]]}", 3, 1},
        {"brackets in a string", "{\"a\": \"[[[[\"}", 1, std::nullopt},
        {"an escaped quote in a string", "{\"a\": \"\\\"[[[[\"}", 1, std::nullopt},
        {"brackets in comments", "// [[[[\n/* {{{{ */ [1]", 1, std::nullopt},
        {"the line it goes too deep on", "{\n\"a\":\n[\n[1]]}", 2, 4},
        {"closings never go below nothing", "]]]]}}}} [[1]]", 2, std::nullopt},
        {"a hundred thousand deep", std::string(100000, '['), 128, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LineNestedDeeperThan(c.text, c.limit), c.line);
    }
}

}  // namespace
