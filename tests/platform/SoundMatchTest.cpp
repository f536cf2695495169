#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/TestFiles.h"
#include "support/WaveFile.h"

// A seeded match played by the listening program with OpenAL Soft's wave writer as the sound
// device, then the file it wrote read back: the kick-off's kick where the match says it was, the
// stadium's murmur from then on, and nothing at all with the settings' sound off. The program
// runs in a process of its own, since OpenAL Soft reads its configuration once a process.
namespace {

using TestSupport::TempDirectory;
using TestSupport::Wave;

constexpr double kAfterKick = 1.5;  // seconds played on after the first kick

struct Heard {
    TestSupport::ProcessResult run;
    std::optional<double> kick;  // seconds into the file
    std::optional<double> play;
    Wave wave;
    std::string waveError;
};

// "first kick at 1.234 s" in the program's output.
std::optional<double> Reported(const std::string& out, const std::string& what) {
    const std::string lead = what + " at ";
    const auto at = out.find(lead);
    if (at == std::string::npos) return std::nullopt;
    try {
        return std::stod(out.substr(at + lead.size()));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The listening tool run with `arguments` in `dir`, OpenAL Soft's wave writer recording what it
// plays into `file`.
TestSupport::ProcessResult ListenInto(const TempDirectory& dir, const std::filesystem::path& file,
                                      const std::vector<std::string>& arguments) {
    const auto config = dir / "alsoft.conf";
    TestSupport::WriteText(config,
                           "[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n"
                           "[wave]\nfile = " +
                               file.string() + "\n");
    std::vector<std::string> command = {"env", "ALSOFT_CONF=" + config.string(), TOUCHLINE_LISTEN_BINARY};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return TestSupport::Run(command, dir.Path());
}

Heard Listen(const TempDirectory& dir) {
    const auto file = dir / "match.wav";
    Heard heard;
    heard.run = ListenInto(dir, file, {"--seed", "1", "--after", std::to_string(kAfterKick)});
    heard.kick = Reported(heard.run.out, "first kick");
    heard.play = Reported(heard.run.out, "play started");
    heard.wave = TestSupport::ReadWave(file, heard.waveError);
    return heard;
}

// The loudest sample and the root mean square of [from, to) seconds of a mono track.
struct Level {
    float peak = 0.0f;
    float rms = 0.0f;
};

Level LevelOf(const std::vector<float>& mono, int rate, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto last = std::min(mono.size(), static_cast<std::size_t>(std::max(0.0, to) * rate));
    Level level;
    double sum = 0.0;
    for (std::size_t i = first; i < last; ++i) {
        level.peak = std::max(level.peak, std::fabs(mono[i]));
        sum += static_cast<double>(mono[i]) * mono[i];
    }
    if (last > first) level.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(last - first)));
    return level;
}

void ExpectCompleteRun(const Heard& heard) {
    ASSERT_EQ(heard.run.exitCode, 0) << heard.run.out << heard.run.err;
    ASSERT_TRUE(heard.kick && heard.play) << heard.run.out;
    ASSERT_TRUE(heard.waveError.empty()) << heard.waveError;
    EXPECT_EQ(heard.wave.channels, 2);
    EXPECT_EQ(heard.wave.sampleRate, 44100);
    EXPECT_GE(heard.wave.Seconds(), *heard.kick + kAfterKick - 0.2) << "the file runs for as long as the match played";
}

TEST(SoundMatch, TheFirstKickAndThenTheStadiumAreHeardWhereTheMatchPlayedThem) {
    const TempDirectory dir;
    const Heard heard = Listen(dir);
    ExpectCompleteRun(heard);
    if (HasFatalFailure()) return;
    EXPECT_NE(heard.run.out.find("sound: "), std::string::npos) << "the device was opened: " << heard.run.out;
    const std::vector<float> mono = heard.wave.Mono();
    const int rate = heard.wave.sampleRate;
    const double kick = *heard.kick;

    // The match ran in real time from the line-up, so the kick-off comes after a quiet stretch.
    EXPECT_LT(LevelOf(mono, rate, kick - 0.5, kick - 0.15).peak, 0.003f) << "quiet while the teams line up";

    // The kick's onset: the first loud millisecond near the moment the match gives. The device
    // mixes in periods of a few hundredths of a second, so it is heard within one or two of them.
    const std::size_t window = static_cast<std::size_t>(rate / 1000);
    std::optional<double> onset;
    for (std::size_t at = static_cast<std::size_t>((kick - 0.15) * rate); at + window < mono.size(); at += window) {
        const double t = static_cast<double>(at) / rate;
        if (t > kick + 0.15) break;
        if (LevelOf(mono, rate, t, t + 0.001).peak > 0.05f) {
            onset = t;
            break;
        }
    }
    ASSERT_TRUE(onset) << "no kick within 0.15 s of " << kick << " s";
    const Level strike = LevelOf(mono, rate, *onset, *onset + 0.03);
    const Level crowd = LevelOf(mono, rate, *onset + 0.4, heard.wave.Seconds() - 0.1);
    EXPECT_GT(strike.peak, 0.2f) << "a kick, not a murmur";
    EXPECT_GT(strike.peak, 3.0f * crowd.rms) << "it stands out of the stadium's sound";

    // The stadium's murmur from the kick-off on, in every quarter of a second.
    for (double t = *heard.play + 0.3; t + 0.25 < heard.wave.Seconds() - 0.05; t += 0.25) {
        EXPECT_GT(LevelOf(mono, rate, t, t + 0.25).rms, 0.01f) << "silent stadium at " << t << " s";
    }
}

// The power near a whistle's pitch (2.8 to 3.2 kHz, where its trill wanders) in [from, to)
// seconds, as a share of all the power there.
double WhistleShare(const std::vector<float>& mono, int rate, double from, double to) {
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * rate);
    const auto last = std::min(mono.size(), static_cast<std::size_t>(std::max(0.0, to) * rate));
    if (last <= first) return 0.0;
    double total = 0.0;
    for (std::size_t i = first; i < last; ++i) total += static_cast<double>(mono[i]) * mono[i];
    double band = 0.0;
    for (double f = 2800.0; f <= 3200.0; f += 25.0) {
        // Goertzel's filter at f.
        const double w = 2.0 * 3.14159265358979 * f / rate;
        const double c = 2.0 * std::cos(w);
        double s1 = 0.0, s2 = 0.0;
        for (std::size_t i = first; i < last; ++i) {
            const double s0 = mono[i] + c * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        band += s1 * s1 + s2 * s2 - c * s1 * s2;
    }
    // A steady tone on one of the frequencies gives a half: |X|^2 = (A N / 2)^2 against N A^2 / 2.
    return total > 0.0 ? band / (total * static_cast<double>(last - first)) : 0.0;
}

// The first throw-in of a seeded match heard from two seconds before the ball goes out until a
// second after it is thrown back in: played once, for the tests that listen to it.
struct ThrowInHeard {
    TestSupport::ProcessResult run;
    std::optional<double> whistle;  // seconds into the file
    std::optional<double> thrown;
    Wave wave;
    std::string waveError;
};

const ThrowInHeard& ListenToTheThrowIn() {
    static const ThrowInHeard heard = [] {
        const TempDirectory dir;
        const auto file = dir / "throwin.wav";
        ThrowInHeard h;
        h.run = ListenInto(dir, file, {"--seed", "1", "--throw-in"});
        h.whistle = Reported(h.run.out, "throw-in whistle");
        h.thrown = Reported(h.run.out, "throw-in taken");
        h.wave = TestSupport::ReadWave(file, h.waveError);
        return h;
    }();
    return heard;
}

TEST(SoundMatch, TheRefereesWhistleIsHeardAtAThrowIn) {
    const ThrowInHeard& heard = ListenToTheThrowIn();
    ASSERT_EQ(heard.run.exitCode, 0) << heard.run.out << heard.run.err;
    ASSERT_TRUE(heard.whistle) << heard.run.out;
    ASSERT_TRUE(heard.waveError.empty()) << heard.waveError;
    const std::vector<float> mono = heard.wave.Mono();
    const int rate = heard.wave.sampleRate;
    const double whistle = *heard.whistle;
    // The device mixes a few hundredths of a second behind; the blast lasts four tenths.
    const Level blast = LevelOf(mono, rate, whistle, whistle + 0.35);
    const Level before = LevelOf(mono, rate, whistle - 1.5, whistle - 0.3);
    EXPECT_GT(blast.rms, 0.02f) << "something is heard as the ball goes out";
    EXPECT_GT(blast.rms, 2.0f * before.rms) << "and it stands out of the play before it";
    const double share = WhistleShare(mono, rate, whistle + 0.05, whistle + 0.3);
    // A trilled tone spreads between the frequencies looked at, so a whistle scores a tenth or
    // more where the kicks and the stadium score thousandths.
    EXPECT_GT(share, 0.05) << "its power near 3 kHz: a whistle";
    EXPECT_LT(WhistleShare(mono, rate, whistle - 1.5, whistle - 0.3), share / 10.0) << "which play before it is not";
}

TEST(SoundMatch, TheCrowdIsNeverSilentThroughAStoppage) {
    const ThrowInHeard& heard = ListenToTheThrowIn();
    ASSERT_EQ(heard.run.exitCode, 0) << heard.run.out << heard.run.err;
    ASSERT_TRUE(heard.whistle && heard.thrown) << heard.run.out;
    ASSERT_TRUE(heard.waveError.empty()) << heard.waveError;
    const std::vector<float> mono = heard.wave.Mono();
    const int rate = heard.wave.sampleRate;
    const double whistle = *heard.whistle;
    const double thrown = *heard.thrown;
    ASSERT_GT(thrown - whistle, 1.0) << "a stoppage to listen through";
    ASSERT_GE(heard.wave.Seconds(), thrown + 0.6) << "heard past the throw";
    // The crowd started long before in frames played unheard; it is heard from the first
    // recorded moment, through the stoppage, to after the throw, in every tenth of a second.
    float quietest = 1.0f;
    for (double t = whistle - 1.5; t + 0.1 < thrown + 0.6; t += 0.1) {
        const float rms = LevelOf(mono, rate, t, t + 0.1).rms;
        quietest = std::min(quietest, rms);
        EXPECT_GT(rms, 0.01f) << "a silent crowd at " << t << " s (the whistle at " << whistle << " s, the throw at "
                              << thrown << " s)";
    }
    // Play waits, and the crowd is quieter but still there: not the level of play, not silence.
    const Level play = LevelOf(mono, rate, whistle - 1.5, whistle - 0.1);
    const Level waiting = LevelOf(mono, rate, whistle + 0.6, thrown - 0.1);
    EXPECT_GT(waiting.rms, 0.25f * play.rms) << "the stoppage's crowd against play's; quietest tenth " << quietest;
}

TEST(SoundMatch, WithTheSettingsSoundOffTheWholeMatchIsSilent) {
    const TempDirectory dir;
    const auto settings = TestSupport::Run({TOUCHLINE_BINARY, "settings", "set", "sound=off"}, dir.Path());
    ASSERT_EQ(settings.exitCode, 0) << settings.err;
    const Heard heard = Listen(dir);
    ExpectCompleteRun(heard);
    if (HasFatalFailure()) return;
    // Nothing louder than the device's dither.
    EXPECT_LE(LevelOf(heard.wave.Mono(), heard.wave.sampleRate, 0.0, heard.wave.Seconds()).peak, 2.0f / 32768.0f);
}

}  // namespace
