#include "host/text/JsonNesting.h"

namespace host::text {

std::optional<std::size_t> LineNestedDeeperThan(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t line = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
        } else if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;  // the escaped character, a quote among them
                else if (text[i] == '\n')
                    ++line;
            }
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') ++i;
            --i;  // the newline is counted above
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            for (i += 2; i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/'); ++i) {
                if (text[i] == '\n') ++line;
            }
            ++i;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return line;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace host::text
