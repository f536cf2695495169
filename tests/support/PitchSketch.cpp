/*
 * Draws the pitch as text, with its length (z) across the columns and its width (x) down the rows.
 * Later marks overwrite earlier ones, so the ball, drawn last, hides a player in its cell.
 */
#include "support/PitchSketch.h"

#include <vector>

#include "match/Ball.h"
#include "match/Stadium.h"
#include "player/Player.h"
#include "team/Team.h"

std::string SketchPitch(const Entities::Stadium& stadium, int columns, int rows) {
    std::vector<std::string> grid(rows, std::string(columns, ' '));
    // Rounds to the nearest cell and drops points off the grid, such as parked players. With 70
    // columns, z = 0 gives 34.5 + 0.5 = column 35, where the halfway line is drawn.
    auto cell = [&](host::Vec3 p, char c) {
        const int col = static_cast<int>((p.z + 52.5f) / 105.0f * (columns - 1) + 0.5f);
        const int row = static_cast<int>((p.x + 34.0f) / 68.0f * (rows - 1) + 0.5f);
        if (col >= 0 && col < columns && row >= 0 && row < rows) grid[row][col] = c;
    };
    for (int r = 0; r < rows; ++r) grid[r][0] = grid[r][columns - 1] = '|';
    for (int c = 0; c < columns; ++c) grid[0][c] = grid[rows - 1][c] = '-';
    for (int r = 0; r < rows; ++r) grid[r][columns / 2] = ':';
    // One mark for each of eleven slots.
    const char* home = "0123456789X";
    const char* away = "abcdefghijk";
    for (std::size_t i = 0; i < stadium.HomeTeam()->Players().size(); ++i)
        cell(stadium.HomeTeam()->Players()[i]->Position(), home[i]);
    for (std::size_t i = 0; i < stadium.AwayTeam()->Players().size(); ++i)
        cell(stadium.AwayTeam()->Players()[i]->Position(), away[i]);
    cell(Entities::Ball::Instance()->Position(), '*');
    std::string out;
    for (auto& r : grid) out += r + "\n";
    return out;
}
