#pragma once
// Pictures and textures by path. There are no art files yet: every path the game uses resolves,
// by the rules of a catalogue, to a generated description (a pattern, its colours and a caption)
// that a later renderer can draw. An unknown path is empty and reports nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host::resources {

struct Colour {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 255;
    bool operator==(const Colour&) const = default;
};

// "#rrggbb" or "#rrggbbaa"; nothing when the text is not one.
std::optional<Colour> ParseColour(std::string_view text);

enum class Kind { picture, texture };

struct Description {
    std::string path;
    std::string pattern;          // how to draw it: "solid", "stripes", "crest", "badge", ...
    std::vector<Colour> colours;  // the pattern's colours, main first
    std::string text;             // a caption drawn on it, may be empty
    // Measures a pattern takes, by name (e.g. the size of a surface and where lines are painted).
    std::vector<std::pair<std::string, float>> numbers;

    // The named measure, or `fallback`.
    float Number(std::string_view name, float fallback = 0.0f) const {
        for (const auto& [key, value] : numbers) {
            if (key == name) return value;
        }
        return fallback;
    }
};

// A user-interface image.
struct Picture : Description {};
// A surface image for a material.
struct Texture : Description {};

// A finite set of names a path part may take, each with the colour it stands for (if any).
struct NameSet {
    std::string name;
    std::vector<std::pair<std::string, std::optional<Colour>>> members;
};

// One path shape, e.g. "Flags/{colour}/{size}". A "{set}" part matches any member
// of that set; the look's colours and text may use "{set}" (the member's colour, or its name in
// the text) and literal "#rrggbb" colours. Its numbers pass to the description as they stand.
struct Rule {
    std::string path;
    Kind kind = Kind::picture;
    std::string pattern;
    std::vector<std::string> colours;
    std::string text;
    std::vector<std::pair<std::string, float>> numbers = {};
};

class Catalogue {
public:
    // std::invalid_argument when a rule names a set that does not exist or a colour that is neither
    // a set with colours nor a literal.
    Catalogue(std::vector<NameSet> sets, std::vector<Rule> rules);

    // The first rule of that kind that matches, or null.
    std::shared_ptr<const Description> Resolve(std::string_view path, Kind kind) const;

private:
    struct Piece {
        std::string literal;
        const NameSet* set = nullptr;  // a placeholder when set
    };
    struct CompiledRule {
        Rule rule;
        std::vector<Piece> pieces;
    };
    using Bindings = std::map<std::string, std::size_t, std::less<>>;  // set name -> member index

    bool Match(const CompiledRule& rule, std::string_view path, std::size_t piece, Bindings& bound) const;
    std::shared_ptr<const Description> Describe(const CompiledRule& rule, std::string_view path, const Bindings& bound,
                                                Kind kind) const;
    const NameSet* FindSet(std::string_view name) const;

    std::vector<NameSet> sets_;
    std::vector<CompiledRule> rules_;
    // Resolves are answered from several threads at once (games side by side).
    mutable std::mutex cacheGuard_;
    mutable std::map<std::pair<std::string, Kind>, std::shared_ptr<const Description>, std::less<>> cache_;
};

// The game's way in: the installed catalogue resolves every load. With none installed every load
// is empty. One catalogue serves the whole process, whatever thread loads.
class Resources {
public:
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    static std::shared_ptr<const Texture> LoadTexture(std::string_view path);

    static void Install(std::shared_ptr<const Catalogue> catalogue);
    static std::shared_ptr<const Catalogue> Installed();
};

}  // namespace host::resources
