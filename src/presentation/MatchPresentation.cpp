#include "presentation/MatchPresentation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "host/Node.h"
#include "host/ui/References.h"
#include "host/ui/Widgets.h"
#include "match/Ball.h"
#include "match/Goal.h"
#include "match/Stadium.h"
#include "match/states/PenaltyShootOut.h"
#include "player/Player.h"
#include "presentation/GUIManager.h"
#include "presentation/MatchTexts.h"
#include "presentation/SoundManager.h"
#include "presentation/TeamManagementScreen.h"
#include "team/Team.h"

namespace {

using Entities::MatchPhase;
using Managers::GUIManager;
using Managers::SoundManager;
using Others::Enums::MatchHalf;
using Others::Enums::MatchStatus;
using Others::Enums::TimeInPlay;
namespace Event = Entities::Event;

void Show(host::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}
void SetText(host::ui::Text* text, const std::string& value) {
    if (text) text->SetValue(value);
}
void SetPicture(host::ui::Picture* picture, const std::string& path) {
    if (picture) picture->SetImage(path);
}

template <class Stats>
void ShowStatistics(const Entities::Stadium& stadium, Stats& away, Stats& home) {
    const Entities::Team& h = Checked(stadium.HomeTeam());
    const Entities::Team& a = Checked(stadium.AwayTeam());
    const int awayPercent = MatchTexts::AwayPossessionPercent(a.BallPossession(), h.BallPossession());
    for (auto [team, ui, percent] : {std::tuple{&a, &away, awayPercent}, std::tuple{&h, &home, 100 - awayPercent}}) {
        SetText(ui->cornerKicks, std::to_string(team->CornerKicks()));
        SetText(ui->shots, std::to_string(team->Shots()));
        SetText(ui->throwIns, std::to_string(team->ThrowIns()));
        SetText(ui->possession, std::to_string(percent) + "%");
        const Entities::Referee::Tally& calls = stadium.TheReferee().TallyOf(*team);
        SetText(ui->fouls, std::to_string(calls.fouls));
        SetText(ui->yellowCards, std::to_string(calls.yellowCards));
        SetText(ui->redCards, std::to_string(calls.redCards));
        SetText(ui->offsides, std::to_string(calls.offsides));
    }
}

// The game-on panel, and its bar (the names, the score and the clock) on it.
void ShowBar(GUIManager& gui, bool panel, bool bar) {
    host::Node* menu = gui.GameOnMenuPanel();
    if (!menu) return;
    Show(menu, panel);
    Show(menu->FindChild("Bar"), bar);
}

}  // namespace

void MatchPresentation::FrameEnd() {
    Entities::Stadium* stadium = Entities::Stadium::Instance();
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) {
        // The match is over and gone: so is its crowd.
        SoundManager* sound = SoundManager::Instance();
        if (sound && sound->stadiumAtmosphereAS && sound->stadiumAtmosphereAS->IsPlaying()) sound->StopCrowd();
        return;
    }
    for (const Entities::MatchEvent& e : stadium->Events()) Tell(*stadium, e);
    ShowClock(*stadium);
    ShowPenaltyHelp(*stadium);
    KeepTheCrowd(*stadium);
}

void MatchPresentation::Tell(Entities::Stadium& stadium, const Entities::MatchEvent& e) {
    SoundManager* sound = SoundManager::Instance();
    if (const auto* phase = e.As<Event::Phase>()) {
        Leave(stadium, phase->from, phase->status);
        Enter(stadium, phase->to, phase->status);
    } else if (e.As<Event::ReadyToStart>()) {
        GUIManager* gui = GUIManager::Instance();
        host::Node* panel = gui ? gui->LoadMatchPanel() : nullptr;
        host::Node* loading = panel ? panel->FindChild("LoadingText") : nullptr;
        if (loading && loading->ActiveSelf()) {
            Show(loading, false);
            Show(panel->FindChild("StartText"), true);
        }
    } else if (const auto* resume = e.As<Event::Resume>(); resume && resume->afterPeriod) {
        if (GUIManager* gui = GUIManager::Instance()) Show(gui->GamePausedPanel(), false);
    } else if (e.As<Event::Goal>()) {
        if (sound) sound->PlayStadiumGoalCelebrateAC();
        excitement_ = 1.0f;
    } else if (const auto* kick = e.As<Event::Kick>()) {
        if (sound) sound->PlayBallKickAC();
        // A shot is a chance: the crowd draws its breath and rises with it.
        if (kick->kind == Entities::KickKind::shot) {
            if (sound && stadium.Phase() == MatchPhase::inPlay) sound->PlayCrowdChance();
            excitement_ = std::max(excitement_, 0.7f);
        }
    } else if (e.As<Event::Save>()) {
        excitement_ = std::max(excitement_, 0.8f);
    } else if (const auto* whistle = e.As<Event::Whistle>()) {
        // Every stoppage is whistled: a blast for the ball going dead, a foul or an offside, a
        // long one at the end of a half, three at the end of the match.
        if (sound) {
            using Kind = SoundManager::Whistle;
            const bool end = whistle->reason == Entities::WhistleFor::endOfPeriod;
            sound->PlayWhistle(!end ? Kind::blast : stadium.EndsTheMatch() ? Kind::fullTime : Kind::long_);
        }
    } else if (const auto* kick = e.As<Event::ShootOutKick>()) {
        if (kick->outcome == Entities::PenaltyOutcome::scored && sound) sound->PlayStadiumGoalCelebrateAC();
        ShowShootOutScore(stadium);
    }
}

void MatchPresentation::Leave(Entities::Stadium& stadium, MatchPhase phase, MatchStatus status) {
    GUIManager* gui = GUIManager::Instance();
    switch (phase) {
        case MatchPhase::loading:
            if (host::Node* panel = gui ? gui->LoadMatchPanel() : nullptr) {
                Show(panel, false);
                Show(panel->FindChild("StartText"), false);
                Show(panel->FindChild("LoadingText"), true);
            }
            break;
        case MatchPhase::inPlay:
            // The crowd goes on through the stoppage (KeepTheCrowd). The bar goes; its pause
            // button stays for whatever comes next to keep or hide (a press begun on it is
            // still a press when play stops under the finger).
            if (gui) {
                ShowBar(*gui, true, false);
                Show(gui->MenuBackground(), false);
            }
            break;
        case MatchPhase::paused:
            if (gui) {
                Show(gui->GamePausedPanel(), false);
                Show(gui->MenuBackground(), false);
            }
            break;
        case MatchPhase::stopped:
            ShowStoppageBox(stadium, false);
            if (gui) {
                auto buttons = gui->PauseMenuGUI().pauseMenuButton;
                MatchTexts::SetCaption(buttons.resumeButton, "Resume");
                MatchTexts::SetCaption(buttons.forfeitButton, "Forfeit");
                if (buttons.teamManagementButton) buttons.teamManagementButton->SetInteractable(true);
                if (status == MatchStatus::ended) Show(gui->GamePausedPanel(), false);
                Show(gui->GameOnMenuPanel(), false);
                Show(gui->MenuBackground(), false);
            }
            break;
        case MatchPhase::fullTime:
            if (gui) Show(gui->FullTimePanel(), false);
            break;
        case MatchPhase::shootOut:
            break;
    }
}

void MatchPresentation::Enter(Entities::Stadium& stadium, MatchPhase phase, MatchStatus status) {
    GUIManager* gui = GUIManager::Instance();
    const Entities::Team& home = Checked(stadium.HomeTeam());
    const Entities::Team& away = Checked(stadium.AwayTeam());
    switch (phase) {
        case MatchPhase::loading:
            if (gui) {
                auto bar = gui->GameOnGUI();
                SetText(bar.score, "0-0");
                SetText(bar.additionalTime, "");
                SetText(bar.shootOutScore, "");
                SetPicture(bar.homeTeamLogo, home.Logo());
                SetPicture(bar.awayTeamLogo, away.Logo());
                SetText(bar.homeTeam, home.ShortName());
                SetText(bar.awayTeam, away.ShortName());
                if (host::Node* panel = gui->LoadMatchPanel()) {
                    Show(panel->FindChild("StartText"), false);
                    Show(panel, true);
                }
            }
            break;
        case MatchPhase::inPlay:
            if (gui) {
                SetText(gui->GameOnGUI().score, MatchTexts::Score(stadium));
                ShowBar(*gui, true, true);
                Show(gui->MenuBackground(), false);
            }
            break;
        case MatchPhase::paused:
            if (!gui) break;
            ShowPauseMenu(stadium, "PAUSED", MatchTexts::PlainClock(stadium.Minutes(), stadium.Seconds()));
            ShowBar(*gui, false, false);
            Show(gui->MenuBackground(), true);
            break;
        case MatchPhase::stopped:
            // The end of a period has its own panel, with the score and the clock on it.
            ShowStoppageBox(stadium, status != MatchStatus::ended);
            // The bar's pause button stays through the stoppage, without the bar.
            if (gui) ShowBar(*gui, status != MatchStatus::ended, false);
            if (status == MatchStatus::prepareforkickoff) {
                if (gui) Show(gui->MenuBackground(), false);
            } else if (status == MatchStatus::ended) {
                ShowEndOfPeriod(stadium);
            }
            break;
        case MatchPhase::fullTime: {
            if (!gui) break;
            const Managers::FullTimeUI ui = gui->FullTimeGUI();
            SetText(ui.score, MatchTexts::Score(stadium));
            SetText(ui.result, MatchTexts::ResultNote(stadium));
            SetText(ui.homeTeam.name, home.Name());
            SetText(ui.awayTeam.name, away.Name());
            SetPicture(ui.homeTeam.logo, home.Logo());
            SetPicture(ui.awayTeam.logo, away.Logo());
            Managers::TeamStats awayStats = ui.awayTeamStats;
            Managers::TeamStats homeStats = ui.homeTeamStats;
            ShowStatistics(stadium, awayStats, homeStats);
            Show(gui->GameOnMenuPanel(), false);
            Show(gui->GamePausedPanel(), false);
            Show(gui->FullTimePanel(), true);
            break;
        }
        case MatchPhase::shootOut:
            if (gui) {
                auto bar = gui->GameOnGUI();
                SetText(bar.score, MatchTexts::Score(stadium));
                SetText(bar.time, MatchTexts::PaddedClock(stadium.Minutes(), stadium.Seconds()));
                SetText(bar.additionalTime, "");
                Show(gui->GamePausedPanel(), false);
                Show(gui->MenuBackground(), false);
                ShowBar(*gui, true, true);
            }
            ShowShootOutScore(stadium);
            break;
    }
}

void MatchPresentation::ShowStoppageBox(const Entities::Stadium& stadium, bool shown) {
    // Found once: a hidden panel is not found by its tag.
    if (!lookedForStoppageBox_) {
        stoppageBox_ = host::ui::References::Collect(GetScene().Root()).FindNode("StoppageBox");
        lookedForStoppageBox_ = true;
    }
    if (!stoppageBox_) return;
    if (host::Node* inner = shown ? stoppageBox_->FindChild("Box") : nullptr) {
        if (host::Node* score = inner->FindChild("Score"))
            SetText(score->GetComponent<host::ui::Text>(), MatchTexts::Score(stadium));
        if (host::Node* time = inner->FindChild("Time"))
            SetText(time->GetComponent<host::ui::Text>(),
                    MatchTexts::PaddedClock(stadium.Minutes(), stadium.Seconds()));
    }
    Show(stoppageBox_, shown);
}

float MatchPresentation::NearGoal(const Entities::Stadium& stadium) {
    const Entities::Ball* ball = Entities::Ball::Instance();
    const Entities::Goal* a = stadium.HomeTeam()->Goal();
    const Entities::Goal* b = stadium.AwayTeam()->Goal();
    if (!ball || !a || !b || stadium.Phase() != MatchPhase::inPlay) return 0.0f;
    const float span = host::Distance(a->Position().Flat(), b->Position().Flat());
    if (span <= 0.0f) return 0.0f;
    const float nearest = std::min(host::Distance(ball->Position(), a->Position().Flat()),
                                   host::Distance(ball->Position(), b->Position().Flat()));
    // Full within a quarter of the pitch of a goal, nothing from the middle third out.
    return std::clamp((0.5f - nearest / span) * 4.0f, 0.0f, 1.0f);
}

namespace {

// Eases a layer towards `wanted` of its own volume, so that a swell or a fall is heard as a
// crowd's, never as a switch.
void Ease(host::audio::AudioSource* layer, float wanted, float rate) {
    if (!layer) return;
    const float now = layer->Volume();
    const float eased = now + (wanted - now) * rate;
    if (std::fabs(eased - now) > 1e-4f) layer->SetVolume(eased);
}

// A slow swell of 0 to 1 made of two waves whose periods never line up, so that the crowd's
// ebb and flow does not come round the same within a match.
float Drift(double seconds, double period, double phase) {
    constexpr double kTwoPi = 6.283185307179586;
    const double a = std::sin(kTwoPi * seconds / period + phase);
    const double b = std::sin(kTwoPi * seconds / (period * 1.618034) + phase * 2.0);
    return static_cast<float>(0.5 + 0.25 * (a + b));
}

}  // namespace

void MatchPresentation::KeepTheCrowd(const Entities::Stadium& stadium) {
    SoundManager* sound = SoundManager::Instance();
    host::audio::AudioSource* crowd = sound ? sound->stadiumAtmosphereAS : nullptr;
    if (!crowd) return;
    const MatchPhase phase = stadium.Phase();
    // From the first kick-off the crowd is heard until the match is gone: it carries on through
    // every stoppage, pause and break, never stopped and started again from the clips' start.
    const bool playing = phase == MatchPhase::inPlay || phase == MatchPhase::shootOut;
    if (!crowd->IsPlaying() && (playing || crowdFor_ == &stadium)) {
        sound->PlayCrowd();
        crowdFor_ = &stadium;
    }
    if (crowdFor_ != &stadium) return;
    if (crowdVolume_ < 0.0f) {
        crowdVolume_ = crowd->Volume();
        bedVolume_ = sound->crowdBedAS ? sound->crowdBedAS->Volume() : 0.0f;
        chantVolume_ = sound->crowdChantAS ? sound->crowdChantAS->Volume() : 0.0f;
    }
    // The crowd's time runs on in a pause too (the game's own clock stands still then).
    const double dt = 1.0 / 60.0;
    crowdClock_ += dt;
    excitement_ = std::max(0.0f, excitement_ - static_cast<float>(dt) / 6.0f);
    // Quieter while play waits, never silent; in play, louder as the ball nears a goal, and
    // louder still at a chance or a goal, settling over some seconds.
    float share = 0.55f;
    float chant = 0.45f;
    if (playing) {
        const float near = NearGoal(stadium);
        share = 0.75f + 0.25f * near;
        // The ends sing while the ball is far from their goals, and hush as it nears one.
        chant = 0.7f - 0.4f * near;
    } else if (phase == MatchPhase::stopped) {
        share = 0.65f;
        chant = 0.6f;
    }
    share = std::min(1.0f, share + 0.35f * excitement_);
    const float murmurDrift = 0.9f + 0.1f * Drift(crowdClock_, 23.0, 0.0);
    Ease(crowd, crowdVolume_ * share * murmurDrift, 0.05f);
    Ease(sound->crowdBedAS, bedVolume_ * (0.7f + 0.3f * Drift(crowdClock_, 31.0, 1.3)) * (0.8f + 0.2f * share), 0.02f);
    Ease(sound->crowdChantAS, chantVolume_ * chant * (0.5f + 0.5f * Drift(crowdClock_, 41.0, 2.1)), 0.02f);
}

void MatchPresentation::ShowPenaltyHelp(const Entities::Stadium& stadium) {
    if (!lookedForPenaltyHelp_) {
        penaltyHelp_ = host::ui::References::Collect(GetScene().Root()).FindNode("PenaltyHelp");
        lookedForPenaltyHelp_ = true;
    }
    if (!penaltyHelp_) return;
    // While a kick waits to be taken: what the person does, as the kicker or in goal.
    using States::Stadium::PenaltyShootOut;
    const auto* shootOut = dynamic_cast<const PenaltyShootOut*>(stadium.CurrentStatePointer());
    const bool waiting = shootOut && shootOut->phase == PenaltyShootOut::Phase::waitForKick && shootOut->kicker &&
                         shootOut->keeper && shootOut->kicker->Team() && shootOut->keeper->Team();
    const bool kicking = waiting && shootOut->kicker->Team()->IsUserControlled();
    const bool saving = waiting && !kicking && shootOut->keeper->Team()->IsUserControlled();
    for (auto [node, shown] :
         {std::pair{penaltyHelp_->FindChild("Kicker"), kicking}, std::pair{penaltyHelp_->FindChild("Keeper"), saving},
          std::pair{penaltyHelp_, kicking || saving}}) {
        if (node && node->ActiveSelf() != shown) node->SetActive(shown);
    }
}

void MatchPresentation::ShowClock(const Entities::Stadium& stadium) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    // While the ball is in play, before the period's end: only the current period's added time,
    // once it has been drawn.
    if (stadium.Phase() == MatchPhase::inPlay && stadium.Minutes() < stadium.NextStopTime() &&
        stadium.MatchStatus() == MatchStatus::on) {
        auto bar = gui->GameOnGUI();
        SetText(bar.additionalTime,
                stadium.AdditionalTime() != 0 ? "+" + std::to_string(stadium.AdditionalTime()) : "");
        SetText(bar.time, MatchTexts::PaddedClock(stadium.Minutes(), stadium.Seconds()));
    }
    auto debug = gui->TeamsDebugInfo();
    SetText(debug.homeTeamDebugInfoText, "");
    SetText(debug.awayTeamDebugInfoText, "");
}

void MatchPresentation::ShowPauseMenu(Entities::Stadium& stadium, const std::string& title, const std::string& clock) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    // Everything on the panel is this match's, written afresh each time it opens: nothing is left
    // from an earlier pause, period or match.
    auto pause = gui->PauseMenuGUI();
    auto& basic = pause.pauseMenuBasicGUI;
    const Entities::Team& home = Checked(stadium.HomeTeam());
    const Entities::Team& away = Checked(stadium.AwayTeam());
    if (host::Node* panel = gui->GamePausedPanel()) {
        // "Paused" when the person stopped the match; the period's name when it stopped itself.
        const bool paused = stadium.Phase() == MatchPhase::paused;
        host::Node* breakTitle = panel->FindChild("Break");
        if (breakTitle && !paused) SetText(breakTitle->GetComponent<host::ui::Text>(), title);
        Show(breakTitle, !paused);
        Show(panel->FindChild("Paused"), paused);
    }
    SetText(basic.pauseMenuTimeText, clock);
    SetText(basic.pauseMenuScoreText, MatchTexts::Score(stadium));
    SetText(basic.awayTeamPauseMenuUI.name, away.Name());
    SetText(basic.homeTeamPauseMenuUI.name, home.Name());
    SetPicture(basic.awayTeamPauseMenuUI.logo, away.Logo());
    SetPicture(basic.homeTeamPauseMenuUI.logo, home.Logo());
    ShowStatistics(stadium, pause.pauseMenuTeamStats->awayTeamStats, pause.pauseMenuTeamStats->homeTeamStats);
    if (teamManagement) teamManagement->Load(stadium);
    auto management = gui->PauseMenuTeamManagementGUI();
    // Only a person's own team can be managed: the computer's half is covered, whichever side it is.
    Show(management.homeTeamUI.clickBlocker, !home.IsUserControlled());
    Show(management.awayTeamUI.clickBlocker, !away.IsUserControlled());
    Show(gui->GamePausedPanel(), true);
}

void MatchPresentation::ShowEndOfPeriod(Entities::Stadium& stadium) {
    GUIManager* gui = GUIManager::Instance();
    if (!gui) return;
    const auto buttons = gui->PauseMenuGUI().pauseMenuButton;
    // A period that ends the match goes to the full-time screen instead: what is left here is
    // half time, or a level score with extra time or the shoot-out to come.
    std::string title = "HALF TIME";
    if (stadium.MatchHalf() == MatchHalf::firstHalf) {
        MatchTexts::SetCaption(buttons.resumeButton, "2nd Half");
    } else {
        if (stadium.TimeInPlay() == TimeInPlay::normalTime) {
            MatchTexts::SetCaption(buttons.resumeButton, "Extra Time");
            title = "FULL TIME";
        } else if (stadium.TimeInPlay() == TimeInPlay::extraTime) {
            MatchTexts::SetCaption(buttons.resumeButton, "Penalties");
            title = "AFTER EXTRA TIME";
        }
        if (buttons.teamManagementButton) buttons.teamManagementButton->SetInteractable(false);
    }
    ShowPauseMenu(stadium, title, MatchTexts::PaddedClock(stadium.Minutes(), stadium.Seconds()));
}

void MatchPresentation::ShowShootOutScore(const Entities::Stadium& stadium) {
    if (GUIManager* gui = GUIManager::Instance())
        SetText(gui->GameOnGUI().shootOutScore, MatchTexts::ShootOutScoreText(stadium.ShootOut()));
}
