// touchline_listen: a seeded computer-against-computer match heard through the sound device.
// The menus are pressed through at full speed; from the moment the teams line up for the first
// kick-off the match runs in real time, until some seconds after the first kick. It prints the
// sound status and, in seconds since the device opened, when the first kick and the play that it
// started were heard, so that a recording of the device (OpenAL Soft's wave writer) can be
// checked against the match.
//
// With --throw-in it listens for the referee's whistle instead: the match is played once without
// sound to find the frame of its first throw-in, then again, at full speed and unheard up to two
// seconds before it and in real time from there until a second after the ball is thrown back in,
// and it prints when the whistle was blown and when the throw was taken. The unheard frames'
// one-off sounds are let go; the crowd's layers they started play on.

#include <chrono>
#include <cstdio>
#include <exception>
#include <optional>
#include <thread>

#include <CLI/CLI.hpp>

#include "host/audio/SoundList.h"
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

struct ThrowIn {
    long out = 0;    // the frame whose events call it
    long taken = 0;  // the frame the ball is thrown back into play
};

// Frames of the match from its start to its first throw-in and to the throw.
std::optional<ThrowIn> FirstThrowIn(Touchline::MatchDriver& driver, long& frames, int limit) {
    std::optional<long> out;
    std::optional<long> taken;
    driver.Listen({}, [&](Content::Game&) {
        ++frames;
        const Entities::Stadium* stadium = Entities::Stadium::Instance();
        if (!stadium || taken) return;
        const std::uint64_t frame = stadium->GetScene().GetTime().frameCount - 1;
        for (const Entities::MatchEvent& e : stadium->EventsOf(frame)) {
            const auto* ball = e.As<Entities::Event::BallOut>();
            if (!out && ball && ball->restart == Entities::RestartKind::throwIn) out = frames;
            const auto* kick = e.As<Entities::Event::Kick>();
            if (out && !taken && kick && kick->kind == Entities::KickKind::throwIn) taken = frames;
        }
    });
    driver.StartMatch();
    frames = 0;
    for (int i = 0; i < limit && !taken; ++i) driver.Frames(1);
    if (!out || !taken) return std::nullopt;
    return ThrowIn{*out, *taken};
}

// What an unheard frame asked to play, less its one-off sounds: the looping layers it started,
// stopped or turned up and down go on being heard.
host::audio::SoundList Lasting(const host::audio::SoundList& list) {
    using Kind = host::audio::SoundRequest::Kind;
    host::audio::SoundList kept;
    for (const host::audio::SoundRequest& r : list.Requests()) {
        switch (r.kind) {
            case Kind::start:
                if (r.loop) kept.Start(*r.source, r.clip, r.volume, true);
                break;
            case Kind::stop:
                kept.Stop(*r.source);
                break;
            case Kind::volume:
                kept.SetVolume(*r.source, r.volume);
                break;
            case Kind::master:
                kept.SetMasterVolume(r.volume);
                break;
        }
    }
    return kept;
}

int ListenForTheThrowIn(const Touchline::MatchOptions& options, const platform::audio::SoundOutput& sound,
                        Clock::time_point opened) {
    constexpr int kLimit = 60 * 60 * 8;
    constexpr long kLeadIn = 120;     // frames heard before the throw-in
    constexpr long kAfterThrow = 60;  // frames heard after the throw
    long frames = 0;
    std::optional<ThrowIn> at;
    {
        Touchline::MatchDriver quiet(options);
        at = FirstThrowIn(quiet, frames, kLimit);
    }
    if (!at) {
        std::fprintf(stderr, "touchline_listen: no throw-in taken in the first %d frames\n", kLimit);
        return 1;
    }
    Touchline::MatchDriver driver(options);
    RealTime pace;
    std::optional<double> whistle;
    std::optional<double> thrown;
    frames = 0;
    driver.Listen({}, [&](Content::Game&) {
        ++frames;
        if (frames < at->out - kLeadIn) {
            host::audio::SoundList& asked = driver.Loop().TakeSounds();
            host::audio::SoundList kept = Lasting(asked);
            asked.Clear();
            sound.Play(kept);
            return;
        }
        pace.Start();
        if (frames == at->out) whistle = Seconds(Clock::now() - opened);
        if (frames == at->taken) thrown = Seconds(Clock::now() - opened);
        sound.Play(driver.Loop().TakeSounds());
        pace.Frame();
    });
    driver.StartMatch();
    frames = 0;
    driver.Frames(static_cast<int>(at->taken + kAfterThrow));
    if (whistle) std::printf("throw-in whistle at %.3f s\n", *whistle);
    if (thrown) std::printf("throw-in taken at %.3f s\n", *thrown);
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
