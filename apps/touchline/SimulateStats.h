#pragma once
// The measures of play that `touchline simulate --stats` sums over its matches, each with its
// spread and with the figure that football would give, as a table and as JSON.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "play/MatchObserver.h"
#include "play/MatchStats.h"

namespace Touchline {

// One match as the measures see it.
struct PlayedMatch {
    MatchReport report;
    MatchStats stats;
};

// The measures of many matches.
class PlayStats {
public:
    explicit PlayStats(const std::vector<const PlayedMatch*>& matches);

    std::string Table() const;
    nlohmann::ordered_json Json() const;

    struct Row {
        std::string key;    // its name in the JSON
        std::string label;  // its name in the table
        double value = 0.0;
        std::string unit;    // "", "%"
        std::string spread;  // how the matches spread about it, as text
        nlohmann::ordered_json detail;
        std::string football;  // what top-league football gives, or the figure to reach
    };
    const std::vector<Row>& Rows() const { return rows_; }
    // A row by its key; null when there is none.
    const Row* Find(const std::string& key) const;

private:
    std::vector<Row> rows_;
    int matches_ = 0;
};

}  // namespace Touchline
