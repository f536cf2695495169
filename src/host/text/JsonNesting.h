#pragma once
// How deeply a JSON text nests its arrays and objects, measured before it is parsed: a parser, a
// copy or a printer of the parsed value recurses once a level, so a file nested a hundred
// thousand levels deep would run any of them out of stack. Comments (// and /* */) are skipped as
// the data files allow them; the text need not be valid JSON.

#include <cstddef>
#include <optional>
#include <string_view>

namespace host::text {

// The deepest any text the game reads may nest: far beyond what any of its files needs.
inline constexpr std::size_t kMaxJsonNesting = 128;

// The line (from 1) on which the text first nests deeper than `limit`, or nothing.
std::optional<std::size_t> LineNestedDeeperThan(std::string_view text, std::size_t limit = kMaxJsonNesting);

}  // namespace host::text
