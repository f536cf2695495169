/*
 * Formats the clock and sets button captions for the stadium's states: minute 7, second 5 reads
 * 7:05 padded and 7:5 plain.
 */
#include "match/states/StadiumState.h"

namespace States::Stadium {

std::string PaddedClock(int minutes, int seconds) {
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

std::string PlainClock(int minutes, int seconds) { return std::to_string(minutes) + ":" + std::to_string(seconds); }

void SetCaption(host::ui::Button* button, const std::string& caption) {
    if (!button) return;
    if (host::ui::Text* text = button->Caption()) text->SetValue(caption);
}

}  // namespace States::Stadium
