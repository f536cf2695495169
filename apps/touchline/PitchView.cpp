/*
 * Draws one frame of a match as coloured terminal text from the same draw list a renderer would
 * use. DrawPitch looks up the pitch mesh, scales a Canvas to it and puts down the markings, then
 * the shirts, then the ball; a later glyph replaces an earlier one in its cell, so this order
 * decides what stays visible. The score line and the legend come from the list's text widgets, and
 * the ticker lines follow. The helpers return pointers and views into the draw list, which must
 * stay unchanged while they are in use.
 */
#include "PitchView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <fmt/format.h>

#include "host/render/DrawList.h"

namespace Touchline {
namespace {

using host::render::DrawList;
using host::render::MeshDraw;
using host::render::WidgetDraw;
using host::resources::Colour;

// Terminal escape sequences: the first returns to the default style and the second turns on bold.
constexpr const char* kReset = "\x1b[0m";
constexpr const char* kBold = "\x1b[1m";

// A colour as a terminal's foreground; a dark one (a black kit) is lifted towards grey so that it
// still shows on a dark terminal.
std::string Ink(Colour c) {
    // A weighted brightness in which green counts most. Below 90, each channel moves two thirds of
    // the way to 150: black becomes 100, 100, 100, and a blue of 0, 0, 200 becomes 100, 100, 167,
    // so it keeps its tint.
    const int luma = (c.r * 3 + c.g * 6 + c.b) / 10;
    if (luma < 90) {
        const auto lift = [](int v) { return static_cast<std::uint8_t>(v + (150 - v) * 2 / 3); };
        c = {lift(c.r), lift(c.g), lift(c.b), c.a};
    }
    return fmt::format("\x1b[38;2;{};{};{}m", c.r, c.g, c.b);
}

// An empty ink stands for the terminal's default style; Text turns it into a reset.
struct Cell {
    char glyph = ' ';
    std::string ink;
};

// Gives the first visible mesh of that name, or null. Hidden ones are skipped, so a pitch that is
// in the scene but not shown counts as absent.
const MeshDraw* FindMesh(const DrawList& list, std::string_view mesh) {
    for (const MeshDraw& d : list.meshes) {
        if (d.visible && d.mesh == mesh) return &d;
    }
    return nullptr;
}

bool IsShirt(const MeshDraw& d) { return d.visible && (d.mesh == "JerseyTucked" || d.mesh == "JerseyUntucked"); }

// The kit a shirt belongs to: its texture's path up to the field or keeper part.
std::string_view KitOf(const MeshDraw& shirt) {
    // Cutting the path before "/Field/" or "/Keeper/" makes a team's keeper and field shirts
    // compare equal: "K/A/Field/1" and "K/A/Keeper/1" both give "K/A". Without either part the
    // whole path is the kit.
    if (!shirt.texture) return {};
    std::string_view path = shirt.texture->path;
    for (std::string_view part : {"/Field/", "/Keeper/"}) {
        if (const auto at = path.find(part); at != std::string_view::npos) return path.substr(0, at);
    }
    return path;
}

bool IsKeeperShirt(const MeshDraw& shirt) {
    return shirt.texture && shirt.texture->path.find("/Keeper/") != std::string::npos;
}

Colour ShirtColour(const MeshDraw& shirt) {
    // The texture's first colour is taken as the shirt's main one; a shirt without such colours
    // falls back to the colour of the mesh.
    if (shirt.texture && !shirt.texture->colours.empty()) return shirt.texture->colours.front();
    return shirt.colour;
}

// A missing widget gives an empty text, which DrawPitch can print or test without a special case.
std::string_view TextNamed(const DrawList& list, std::string_view name) {
    for (const WidgetDraw& w : list.widgets) {
        if (w.kind == WidgetDraw::Kind::text && w.name == name) return w.text;
    }
    return {};
}

class Canvas {
public:
    // Takes the pitch's size and centre from its mesh, with a standard 105 by 68 pitch where the
    // texture gives no numbers. Rows and columns are expected to be positive, as their product
    // sizes the grid.
    Canvas(const MeshDraw& pitch, PitchViewSize size)
        : size_(size), cells_(static_cast<std::size_t>(size.rows * size.columns)) {
        const auto* t = pitch.texture;
        halfLength_ = t ? t->Number("length", 105.0f) * 0.5f : 52.5f;
        halfWidth_ = t ? t->Number("width", 68.0f) * 0.5f : 34.0f;
        const host::Vec3 centre = pitch.world.Translation();
        centreX_ = centre.x;
        centreZ_ = centre.z;
        lines_ = Ink(t && t->colours.size() > 2 ? t->colours[2] : Colour{200, 200, 200, 255});
        if (t) {
            areaDepth_ = t->Number("penaltyAreaDepth", areaDepth_);
            // The texture holds full widths while halves are kept here. The default is doubled
            // before the lookup so that halving brings it back unchanged.
            areaHalfWidth_ = t->Number("penaltyAreaWidth", areaHalfWidth_ * 2.0f) * 0.5f;
            goalHalfWidth_ = t->Number("goalWidth", goalHalfWidth_ * 2.0f) * 0.5f;
        }
    }

    // The cell of a point of the pitch: columns along z, rows along x.
    bool Place(float x, float z, int& row, int& column) const {
        // Scaling by one less than the number of columns puts both goal lines inside the grid.
        // With 81 columns and a length of 105 centred on 0, z = -52.5 falls in column 0, z = 0 in
        // column 40 and z = 52.5 in column 80.
        column = static_cast<int>(
            std::lround((z - centreZ_ + halfLength_) / (2.0f * halfLength_) * static_cast<float>(size_.columns - 1)));
        row = static_cast<int>(
            std::lround((x - centreX_ + halfWidth_) / (2.0f * halfWidth_) * static_cast<float>(size_.rows - 1)));
        return row >= 0 && row < size_.rows && column >= 0 && column < size_.columns;
    }
    void Put(int row, int column, char glyph, const std::string& ink) {
        // Anything outside the grid is dropped, since a column past the end would otherwise land
        // in the next row.
        if (row < 0 || row >= size_.rows || column < 0 || column >= size_.columns) return;
        cells_[static_cast<std::size_t>(row * size_.columns + column)] = {glyph, ink};
    }
    void PutAt(float x, float z, char glyph, const std::string& ink) {
        int row = 0, column = 0;
        if (Place(x, z, row, column)) Put(row, column, glyph, ink);
    }

    // To be called before players are put down, as it overwrites the cells it touches. Within it
    // the side strokes replace the corners of the top and bottom lines, and the goals replace part
    // of the goal lines.
    void Markings() {
        const int last = size_.columns - 1;
        for (int c = 0; c <= last; ++c) {
            Put(0, c, '-', lines_);
            Put(size_.rows - 1, c, '-', lines_);
        }
        for (int r = 0; r < size_.rows; ++r) {
            Put(r, 0, '|', lines_);
            Put(r, last, '|', lines_);
            Put(r, last / 2, ':', lines_);
        }
        for (const float side : {-1.0f, 1.0f}) {
            const float line = centreZ_ + side * halfLength_;
            // Subtracting along the side's sign leads inwards at both ends: with the default
            // sizes, -52.5 gives -36 and 52.5 gives 36.
            const float edge = line - side * areaDepth_;
            for (float x = -areaHalfWidth_; x <= areaHalfWidth_; x += 0.5f) PutAt(centreX_ + x, edge, ':', lines_);
            // At one end the goal line has the smaller z and at the other the area's edge does, so
            // the ends are sorted for the loop to run upwards.
            for (float z = std::min(line, edge); z <= std::max(line, edge); z += 0.5f) {
                PutAt(centreX_ - areaHalfWidth_, z, '.', lines_);
                PutAt(centreX_ + areaHalfWidth_, z, '.', lines_);
            }
            for (float x = -goalHalfWidth_; x <= goalHalfWidth_; x += 0.5f)
                PutAt(centreX_ + x, line, side < 0 ? '[' : ']', lines_);
        }
    }

    std::string Text() const {
        std::string out;
        for (int r = 0; r < size_.rows; ++r) {
            // Null at the start of a row, so the first cell sends its ink again after the reset
            // that ended the row before.
            const std::string* ink = nullptr;
            for (int c = 0; c < size_.columns; ++c) {
                const Cell& cell = cells_[static_cast<std::size_t>(r * size_.columns + c)];
                // A colour sequence is written only where the ink changes, which keeps the frame's
                // text short.
                if (!ink || cell.ink != *ink) {
                    out += cell.ink.empty() ? kReset : cell.ink;
                    ink = &cell.ink;
                }
                out += cell.glyph;
            }
            out += kReset;
            // Clears the rest of the terminal's line, so that nothing of an earlier, longer line
            // remains when frames are drawn over each other.
            out += "\x1b[K\n";
        }
        return out;
    }

private:
    PitchViewSize size_;
    std::vector<Cell> cells_;
    float halfLength_ = 52.5f;
    float halfWidth_ = 34.0f;
    float centreX_ = 0.0f;
    float centreZ_ = 0.0f;
    float areaDepth_ = 16.5f;
    float areaHalfWidth_ = 20.16f;
    float goalHalfWidth_ = 3.66f;
    std::string lines_;
};

}  // namespace

bool ShowsPitch(const DrawList& list) { return FindMesh(list, "Pitch") != nullptr; }

// Without a visible pitch, as on a menu, the result is the ticker alone.
std::string DrawPitch(const DrawList& list, const std::vector<std::string>& ticker, PitchViewSize size) {
    std::string out;
    const MeshDraw* pitch = FindMesh(list, "Pitch");
    if (pitch) {
        Canvas canvas(*pitch, size);
        canvas.Markings();
        // The first kit seen is the home side's: its players come first in the scene.
        std::string_view homeKit;
        // These colour the legend and stay white until a field shirt of that side has been seen.
        Colour home{255, 255, 255, 255}, away{255, 255, 255, 255};
        for (const MeshDraw& d : list.meshes) {
            if (!IsShirt(d)) continue;
            const std::string_view kit = KitOf(d);
            if (homeKit.empty()) homeKit = kit;
            const bool isHome = kit == homeKit;
            const bool keeper = IsKeeperShirt(d);
            // Keepers wear another colour, so their shirts do not set the side's legend; on the
            // pitch they still appear in their own.
            if (!keeper) (isHome ? home : away) = ShirtColour(d);
            const host::Vec3 at = d.world.Translation();
            canvas.PutAt(at.x, at.z, isHome ? (keeper ? 'O' : 'o') : (keeper ? 'X' : 'x'), Ink(ShirtColour(d)));
        }
        // Put down after the players, so the ball stays visible when it shares a cell with one.
        if (const MeshDraw* ball = FindMesh(list, "Ball")) {
            const host::Vec3 at = ball->world.Translation();
            canvas.PutAt(at.x, at.z, '*', "\x1b[1;33m");
        }
        // Both texts may be empty, and their separating spaces are then left out with them.
        const std::string_view added = TextNamed(list, "AdditionalTime");
        const std::string_view shootOut = TextNamed(list, "ShootOut");
        out += fmt::format("{}{} {} {}{}   {}{}{}\x1b[K\n", kBold, TextNamed(list, "HomeTeam"),
                           TextNamed(list, "Score"), TextNamed(list, "AwayTeam"), kReset, TextNamed(list, "Time"),
                           added.empty() ? std::string() : " " + std::string(added),
                           shootOut.empty() ? std::string() : "   " + std::string(shootOut));
        out += canvas.Text();
        out += fmt::format("{}o{} {}   {}x{} {}   \x1b[1;33m*{} ball\x1b[K\n", Ink(home), kReset,
                           TextNamed(list, "HomeTeam"), Ink(away), kReset, TextNamed(list, "AwayTeam"), kReset);
    }
    for (const std::string& line : ticker) out += line + "\x1b[K\n";
    return out;
}

}  // namespace Touchline
