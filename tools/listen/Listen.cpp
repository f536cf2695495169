// touchline_listen: a seeded computer-against-computer match heard through the sound device.
// The menus are pressed through at full speed; from the moment the teams line up for the first
// kick-off the match runs in real time, until some seconds after the first kick. It prints the
// sound status and, in seconds since the device opened, when the first kick and the play that it
// started were heard, so that a recording of the device (OpenAL Soft's wave writer) can be
// checked against the match.
//
// With --throw-in it listens for the referee's whistle instead: the match is played once without
// sound to find the frame of its first throw-in, then again, at full speed and unheard up to two
// seconds before it and in real time from there, and it prints when the whistle was blown.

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

// Frames of the match from its start to the frame whose events call its first throw-in.
std::optional<long> FirstThrowIn(Touchline::MatchDriver& driver, long& frames, int limit) {
    std::optional<long> found;
    driver.Listen({}, [&](Content::Game&) {
        ++frames;
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        if (!stadium || found) return;
        const std::uint64_t frame = stadium->GetScene().GetTime().frameCount - 1;
        for (const Entities::MatchEvent& e : stadium->EventsOf(frame)) {
            const auto* out = e.As<Entities::Event::BallOut>();
            if (out && out->restart == Entities::RestartKind::throwIn) found = frames;
        }
    });
    driver.StartMatch();
    frames = 0;
    for (int i = 0; i < limit && !found; ++i) driver.Frames(1);
    return found;
}

int ListenForTheThrowIn(const Touchline::MatchOptions& options, const platform::audio::SoundOutput& sound,
                        Clock::time_point opened) {
    constexpr int kLimit = 60 * 60 * 8;
    constexpr long kLeadIn = 120;  // frames heard before the throw-in
    long frames = 0;
    std::optional<long> at;
    {
        Touchline::MatchDriver quiet(options);
        at = FirstThrowIn(quiet, frames, kLimit);
    }
    if (!at) {
        std::fprintf(stderr, "touchline_listen: no throw-in in the first %d frames\n", kLimit);
        return 1;
    }
    Touchline::MatchDriver driver(options);
    RealTime pace;
    std::optional<double> whistle;
    frames = 0;
    driver.Listen({}, [&](Content::Game&) {
        ++frames;
        if (frames < *at - kLeadIn) {
            // Unheard: what the frame asked to play is let go.
            driver.Loop().TakeSounds().Clear();
            return;
        }
        pace.Start();
        if (frames == *at) whistle = Seconds(Clock::now() - opened);
        sound.Play(driver.Loop().TakeSounds());
        pace.Frame();
    });
    driver.StartMatch();
    frames = 0;
    driver.Frames(static_cast<int>(*at + 90));
    if (whistle) std::printf("throw-in whistle at %.3f s\n", *whistle);
    std::printf("ended at %.3f s\n", Seconds(Clock::now() - opened));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"A seeded match heard through the sound device, in real time from its first kick-off"};
    Touchline::MatchOptions options;
    double after = 3.0;
    app.add_option("--seed", options.seed, "the match's seed")->capture_default_str();
    app.add_option("--after", after, "seconds to play on after the first kick")
        ->check(CLI::Range(0.0, 600.0))
        ->capture_default_str();
    bool throwIn = false;
    app.add_flag("--throw-in", throwIn, "listen for the whistle at the first throw-in");
    CLI11_PARSE(app, argc, argv);
    // Rules off or on, the whistle goes at a throw-in; off, the first comes sooner.
    options.rules = false;

    const platform::audio::SoundOutput sound = platform::audio::StartSound();
    const Clock::time_point opened = Clock::now();
    std::printf("%s\n", sound.Status().c_str());
    try {
        if (throwIn) return ListenForTheThrowIn(options, sound, opened);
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
