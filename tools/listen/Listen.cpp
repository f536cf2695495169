// touchline_listen: a seeded computer-against-computer match heard through the sound device.
// The menus are pressed through at full speed; from the moment the teams line up for the first
// kick-off the match runs in real time, until some seconds after the first kick. It prints the
// sound status and, in seconds since the device opened, when the first kick and the play that it
// started were heard, so that a recording of the device (OpenAL Soft's wave writer) can be
// checked against the match.

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>

#include "match/Stadium.h"
#include "match/states/GameOn.h"
#include "platform/audio/SoundOutput.h"
#include "play/MatchDriver.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Sleeps each frame out to its place on the wall clock once started.
class RealTime {
public:
    void Start() {
        if (!start_) start_ = Clock::now();
    }
    void Frame() {
        if (!start_) return;
        ++frames_;
        std::this_thread::sleep_until(*start_ + std::chrono::duration<double>(frames_ * Content::Game::kFrameSeconds));
    }

private:
    std::optional<Clock::time_point> start_;
    long frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A seeded match heard through the sound device, in real time from its first kick-off"};
    Touchline::MatchOptions options;
    double after = 3.0;
    app.add_option("--seed", options.seed, "the match's seed")->capture_default_str();
    app.add_option("--after", after, "seconds to play on after the first kick")
        ->check(CLI::Range(0.0, 600.0))
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    const platform::audio::SoundOutput sound = platform::audio::StartSound();
    const Clock::time_point opened = Clock::now();
    std::printf("%s\n", sound.Status().c_str());
    try {
        Touchline::MatchDriver driver(options);
        RealTime pace;
        std::optional<double> kick;
        std::optional<double> play;
        driver.Listen({}, [&](Content::Game&) {
            const Entities::Stadium* stadium = Entities::Stadium::Instance();
            if (stadium && stadium->MatchStatus() == Others::Enums::MatchStatus::waitForGameOn) pace.Start();
            // The kick-off's kick is the one that puts the ball in play.
            if (stadium && !kick && stadium->MatchStatus() == Others::Enums::MatchStatus::on)
                kick = Seconds(Clock::now() - opened);
            if (stadium && !play && stadium->IsCurrentState<States::Stadium::GameOn>())
                play = Seconds(Clock::now() - opened);
            sound.Play(driver.Loop().TakeSounds());
            pace.Frame();
        });
        driver.StartMatch();
        driver.Frames(static_cast<int>(after / Content::Game::kFrameSeconds));
        if (kick) std::printf("first kick at %.3f s\n", *kick);
        if (play) std::printf("play started at %.3f s\n", *play);
        std::printf("ended at %.3f s\n", Seconds(Clock::now() - opened));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "touchline_listen: %s\n", e.what());
        return 1;
    }
    return 0;
}
