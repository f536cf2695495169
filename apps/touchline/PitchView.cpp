#include "PitchView.h"

#include <cmath>

#include "match/Ball.h"
#include "host/Node.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

namespace Touchline {
namespace {

constexpr const char* kReset = "\x1b[0m";
constexpr const char* kLines = "\x1b[2;32m";
constexpr const char* kHome = "\x1b[1;34m";
constexpr const char* kAway = "\x1b[1;31m";
constexpr const char* kBall = "\x1b[1;33m";

struct Cell {
    char glyph = ' ';
    const char* colour = nullptr;
};

class Canvas {
public:
    Canvas(const Entities::Stadium& stadium, PitchViewSize size) : size_(size) {
        const auto& points = stadium.PitchPoints();
        halfWidth_ = points.topRight ? points.topRight->Position().x : 34.0f;
        halfLength_ = points.topLeft ? points.topLeft->Position().z : 52.5f;
        cells_.assign(static_cast<std::size_t>(size.rows * size.columns), Cell{});
    }

    // The cell of a point of the pitch: columns along z, rows along x.
    bool Place(float x, float z, int& row, int& column) const {
        column = static_cast<int>(std::lround((z + halfLength_) / (2.0f * halfLength_) * static_cast<float>(size_.columns - 1)));
        row = static_cast<int>(std::lround((x + halfWidth_) / (2.0f * halfWidth_) * static_cast<float>(size_.rows - 1)));
        return row >= 0 && row < size_.rows && column >= 0 && column < size_.columns;
    }
    void Put(int row, int column, char glyph, const char* colour) {
        if (row < 0 || row >= size_.rows || column < 0 || column >= size_.columns) return;
        cells_[static_cast<std::size_t>(row * size_.columns + column)] = {glyph, colour};
    }
    void PutAt(float x, float z, char glyph, const char* colour) {
        int row = 0, column = 0;
        if (Place(x, z, row, column)) Put(row, column, glyph, colour);
    }

    void Markings() {
        const int last = size_.columns - 1;
        for (int c = 0; c <= last; ++c) {
            Put(0, c, '-', kLines);
            Put(size_.rows - 1, c, '-', kLines);
        }
        for (int r = 0; r < size_.rows; ++r) {
            Put(r, 0, '|', kLines);
            Put(r, last, '|', kLines);
            Put(r, last / 2, ':', kLines);
        }
        // The penalty areas, 16.5 m deep and 40.3 m wide, and the goals.
        for (const float side : {-1.0f, 1.0f}) {
            const float line = side * halfLength_;
            const float edge = line - side * 16.5f;
            for (float x = -20.15f; x <= 20.15f; x += 0.5f) PutAt(x, edge, ':', kLines);
            for (float z = std::min(line, edge); z <= std::max(line, edge); z += 0.5f) {
                PutAt(-20.15f, z, '.', kLines);
                PutAt(20.15f, z, '.', kLines);
            }
            for (float x = -3.66f; x <= 3.66f; x += 0.5f) PutAt(x, line, side < 0 ? '[' : ']', kLines);
        }
    }

    std::string Text() const {
        std::string out;
        for (int r = 0; r < size_.rows; ++r) {
            const char* colour = nullptr;
            for (int c = 0; c < size_.columns; ++c) {
                const Cell& cell = cells_[static_cast<std::size_t>(r * size_.columns + c)];
                if (cell.colour != colour) {
                    out += cell.colour ? cell.colour : kReset;
                    colour = cell.colour;
                }
                out += cell.glyph;
            }
            out += kReset;
            out += "\x1b[K\n";
        }
        return out;
    }

private:
    PitchViewSize size_;
    float halfWidth_ = 34.0f;
    float halfLength_ = 52.5f;
    std::vector<Cell> cells_;
};

}  // namespace

std::string DrawPitch(const Entities::Stadium& stadium, const std::string& headline,
                      const std::vector<std::string>& ticker, PitchViewSize size) {
    Canvas canvas(stadium, size);
    canvas.Markings();
    const auto team = [&canvas](const Entities::Team* t, const char* colour, char keeper, char field) {
        if (!t) return;
        for (const Entities::Player* p : t->Players()) {
            const host::Vec3 at = p->Position();
            canvas.PutAt(at.x, at.z, p->IsGoalkeeper() ? keeper : field, colour);
        }
    };
    team(stadium.HomeTeam(), kHome, 'H', 'o');
    team(stadium.AwayTeam(), kAway, 'A', 'x');
    if (const Entities::Ball* ball = Entities::Ball::Instance()) {
        const host::Vec3 at = ball->Position();
        canvas.PutAt(at.x, at.z, '*', kBall);
    }
    std::string out = headline + "\x1b[K\n" + canvas.Text();
    out += std::string(kHome) + "o" + kReset + " " + (stadium.HomeTeam() ? stadium.HomeTeam()->Name() : "") + "   " +
           kAway + "x" + kReset + " " + (stadium.AwayTeam() ? stadium.AwayTeam()->Name() : "") + "   " + kBall + "*" +
           kReset + " ball\x1b[K\n";
    for (const std::string& line : ticker) out += line + "\x1b[K\n";
    return out;
}

}  // namespace Touchline
