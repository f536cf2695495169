/*
 * Turns a path into a generated picture or texture description by matching it against rules
 * compiled in advance. The Catalogue constructor checks the rules and cuts their paths into
 * literal and set pieces. Resolve then walks the rules in order: Match fits the pieces to the path
 * and records which member each set took, and Describe builds colours and caption from those
 * bindings. Answers, misses included, are cached under the catalogue's own mutex, while a separate
 * mutex guards the process-wide pointer that Install replaces and the loaders copy.
 */
#include "host/resources/Resources.h"

#include <stdexcept>

namespace host::resources {
namespace {

std::mutex installGuard;
std::shared_ptr<const Catalogue>& InstalledCatalogue() {
    static std::shared_ptr<const Catalogue> catalogue;
    return catalogue;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "{name}" at the start of `text`: the name, or nothing.
std::optional<std::string_view> Placeholder(std::string_view text) {
    // The shortest placeholder is three characters, "{a}". A closing brace at index 1 means an
    // empty name, so "{}x}" yields nothing.
    if (text.size() < 3 || text.front() != '{') return std::nullopt;
    const auto close = text.find('}');
    if (close == std::string_view::npos || close < 2) return std::nullopt;
    return text.substr(1, close - 1);
}

}  // namespace

std::optional<Colour> ParseColour(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') return std::nullopt;
    std::uint8_t channels[4] = {0, 0, 0, 255};
    // Seven characters give i = 0 to 2 and nine give 0 to 3, so alpha keeps its 255 unless the
    // text supplies it: "#ff8000" becomes 255, 128, 0, 255.
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int hi = HexDigit(text[1 + i * 2]);
        const int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return Colour{channels[0], channels[1], channels[2], channels[3]};
}

// Pieces keep pointers into sets_, so sets_ is filled before the body runs and must not change
// afterwards. The mutex member also stops a catalogue from being copied or moved, which those
// pointers rely on.
Catalogue::Catalogue(std::vector<NameSet> sets, std::vector<Rule> rules) : sets_(std::move(sets)) {
    for (Rule& rule : rules) {
        CompiledRule compiled{std::move(rule), {}};
        // This views the string inside compiled, so the rule has to be moved there first, and the
        // view is used up before compiled moves into rules_.
        std::string_view rest = compiled.rule.path;
        while (!rest.empty()) {
            const auto open = rest.find('{');
            // Literal text runs up to the next brace or the end: "Flags/{colour}/{size}" becomes
            // "Flags/", the set colour, "/", the set size.
            if (open != 0) {
                compiled.pieces.push_back({std::string(rest.substr(0, open)), nullptr});
                rest = open == std::string_view::npos ? std::string_view() : rest.substr(open);
                continue;
            }
            const auto name = Placeholder(rest);
            if (!name) throw std::invalid_argument("path \"" + compiled.rule.path + "\" has an unclosed placeholder");
            const NameSet* set = FindSet(*name);
            if (!set) {
                throw std::invalid_argument("path \"" + compiled.rule.path + "\" names no set \"" + std::string(*name) +
                                            "\"");
            }
            compiled.pieces.push_back({{}, set});
            rest = rest.substr(name->size() + 2);
        }
        for (const std::string& colour : compiled.rule.colours) {
            if (ParseColour(colour)) continue;
            const auto name = Placeholder(colour);
            const NameSet* set = name ? FindSet(*name) : nullptr;
            // The placeholder must be the whole string: in "{team}x" the name has 4 characters,
            // and 4 + 2 is not 7. When there is no name, set is null and the name is not touched.
            if (!set || name->size() + 2 != colour.size()) {
                throw std::invalid_argument("path \"" + compiled.rule.path + "\": colour \"" + colour +
                                            "\" is neither #rrggbb nor a set");
            }
            // Describe dereferences a member's colour without asking, so one colourless member is
            // enough to refuse the rule.
            for (const auto& [member, value] : set->members) {
                if (!value) {
                    throw std::invalid_argument("path \"" + compiled.rule.path + "\": set \"" + set->name +
                                                "\" member \"" + member + "\" has no colour");
                }
            }
        }
        rules_.push_back(std::move(compiled));
    }
}

const NameSet* Catalogue::FindSet(std::string_view name) const {
    for (const NameSet& set : sets_) {
        if (set.name == name) return &set;
    }
    return nullptr;
}

std::shared_ptr<const Description> Catalogue::Resolve(std::string_view path, Kind kind) const {
    const std::lock_guard lock(cacheGuard_);
    if (const auto it = cache_.find(std::pair(std::string(path), kind)); it != cache_.end()) return it->second;
    std::shared_ptr<const Description> found;
    // The first match ends the search, so a narrow rule must be listed before a wider one of the
    // same kind that also fits its paths.
    for (const CompiledRule& rule : rules_) {
        if (rule.rule.kind != kind) continue;
        Bindings bound;
        if (Match(rule, path, 0, bound)) {
            found = Describe(rule, path, bound, kind);
            break;
        }
    }
    // A miss is stored as null, so an unknown path walks the rules once and later finds its null
    // in the cache.
    cache_.emplace(std::pair(std::string(path), kind), found);
    return found;
}

// Matches by backtracking. With members "red" and "redstripe", the rule "{c}/x" on "redstripe/x"
// first takes "red", fails to find "/" before "stripe/x", undoes the binding and then succeeds
// with "redstripe".
bool Catalogue::Match(const CompiledRule& rule, std::string_view path, std::size_t piece, Bindings& bound) const {
    // Running out of pieces is a match only if the path is used up too; a leftover tail fails.
    if (piece == rule.pieces.size()) return path.empty();
    const Piece& p = rule.pieces[piece];
    if (!p.set) {
        return path.starts_with(p.literal) && Match(rule, path.substr(p.literal.size()), piece + 1, bound);
    }
    // A set used twice in one path must take the same member both times.
    const auto already = bound.find(p.set->name);
    for (std::size_t m = 0; m < p.set->members.size(); ++m) {
        if (already != bound.end() && already->second != m) continue;
        const std::string& member = p.set->members[m].first;
        if (!path.starts_with(member)) continue;
        const bool fresh = already == bound.end();
        if (fresh) bound[p.set->name] = m;
        if (Match(rule, path.substr(member.size()), piece + 1, bound)) return true;
        // Only the call that made a binding removes it; one made by an earlier piece must survive
        // for that piece's own attempts.
        if (fresh) bound.erase(p.set->name);
    }
    return false;
}

std::shared_ptr<const Description> Catalogue::Describe(const CompiledRule& rule, std::string_view path,
                                                       const Bindings& bound, Kind kind) const {
    Description d;
    d.path = std::string(path);
    d.pattern = rule.rule.pattern;
    d.numbers = rule.rule.numbers;
    for (const std::string& colour : rule.rule.colours) {
        if (auto literal = ParseColour(colour)) {
            d.colours.push_back(*literal);
            continue;
        }
        // Neither lookup is checked here because the constructor has refused colours that are
        // neither literals nor a placeholder naming a set.
        const NameSet& set = *FindSet(*Placeholder(colour));
        // A colour of a set the path did not bind takes the set's first member.
        const auto it = bound.find(set.name);
        const std::size_t member = it == bound.end() ? 0 : it->second;
        d.colours.push_back(*set.members[member].second);
    }
    std::string_view rest = rule.rule.text;
    while (!rest.empty()) {
        if (const auto name = Placeholder(rest)) {
            // A name the path did not bind stays in the caption as written, braces included: with
            // colour bound to "red", "{colour} {x}" becomes "red {x}".
            if (const auto it = bound.find(*name); it != bound.end()) {
                d.text += FindSet(*name)->members[it->second].first;
                rest = rest.substr(name->size() + 2);
                continue;
            }
        }
        d.text += rest.front();
        rest = rest.substr(1);
    }
    // The object made must agree with kind, because the loaders downcast the result with an
    // unchecked static_pointer_cast.
    if (kind == Kind::picture) return std::make_shared<const Picture>(Picture{std::move(d)});
    return std::make_shared<const Texture>(Texture{std::move(d)});
}

std::shared_ptr<const Picture> Resources::LoadPicture(std::string_view path) {
    // This copy keeps the catalogue alive through Resolve even if another thread installs a new
    // one meanwhile.
    const std::shared_ptr<const Catalogue> catalogue = Installed();
    if (!catalogue) return nullptr;
    return std::static_pointer_cast<const Picture>(catalogue->Resolve(path, Kind::picture));
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path) {
    const std::shared_ptr<const Catalogue> catalogue = Installed();
    if (!catalogue) return nullptr;
    return std::static_pointer_cast<const Texture>(catalogue->Resolve(path, Kind::texture));
}

void Resources::Install(std::shared_ptr<const Catalogue> catalogue) {
    const std::lock_guard lock(installGuard);
    InstalledCatalogue() = std::move(catalogue);
}

std::shared_ptr<const Catalogue> Resources::Installed() {
    const std::lock_guard lock(installGuard);
    return InstalledCatalogue();
}

}  // namespace host::resources
