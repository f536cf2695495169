/*
 * Turns the running web game into JSON text, for two questions: what state the game is in, and
 * where one interface node lies on the page. StateJson starts from the game on the screen, makes
 * it current, and then reads the manager, stadium and ball through their shared instances, adding
 * the match and online parts when there are any. WhereJson finds a node by path and converts its
 * canvas area to CSS pixels. Objects are ordered_json, so keys come out in the order they are
 * written here.
 */
#include "StateQuery.h"

#include <nlohmann/json.hpp>

#include "WebGame.h"
#include "common/Enums.h"
#include "game/GameManager.h"
#include "host/Node.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/ui/Canvas.h"
#include "host/ui/Press.h"
#include "host/ui/Widgets.h"
#include "match/Ball.h"
#include "match/Stadium.h"
#include "platform/web/LastingSaves.h"
#include "player/Player.h"
#include "player/states/ChaseBall.h"
#include "player/states/ControlBall.h"
#include "player/states/KickBall.h"
#include "statemachine/State.h"
#include "team/Team.h"

namespace Touchline::Web {
namespace {

using nlohmann::ordered_json;

ordered_json Point(host::Vec3 p) { return {{"x", p.x}, {"y", p.y}, {"z", p.z}}; }

// The player of a team that answers the stick and the buttons.
const Entities::Player* Steered(const Entities::Team& team) {
    // The first player in team order who is chasing, controlling or kicking the ball is taken.
    // Null means nobody is in those states, and the caller then leaves that player's fields out.
    for (const Entities::Player* p : team.Players()) {
        if (p->IsCurrentState<States::Player::ChaseBall>() || p->IsCurrentState<States::Player::ControlBall>() ||
            p->IsCurrentState<States::Player::KickBall>()) {
            return p;
        }
    }
    return nullptr;
}

std::string TextOf(Content::Game& game, std::string_view path) {
    const host::Node* node = game.Find(path);
    const auto* text = node ? node->GetComponent<host::ui::Text>() : nullptr;
    // A missing node and a node without text both give an empty string, so the query still answers
    // while the screen is not up.
    return text ? text->Value() : std::string();
}

ordered_json MatchJson(Content::Game& game) {
    const Entities::Stadium* stadium = Entities::Stadium::Instance();
    // The null pointer becomes JSON null, meaning no match. The stadium's instance is also tested
    // for a destroyed node and for both teams, because the code below uses the teams without
    // checking them again.
    if (!stadium || stadium->GetNode().IsDestroyed() || !stadium->HomeTeam() || !stadium->AwayTeam()) return nullptr;
    // The score is read from the text on the match screen, so it is what the person sees and is
    // empty if that node is not found.
    ordered_json match = {
        {"minute", stadium->Minutes()},
        {"second", stadium->Seconds()},
        {"status", std::string(Others::Enums::ToString(stadium->MatchStatus()))},
        {"state",
         stadium->CurrentStatePointer() ? std::string(stadium->CurrentStatePointer()->FullTypeName()) : std::string()},
        {"score", TextOf(game, "GameOnMenu/Bar/Score")}};
    if (const Entities::Ball* ball = Entities::Ball::Instance()) match["ball"] = Point(ball->Position());
    for (const Entities::Team* team : {stadium->HomeTeam(), stadium->AwayTeam()}) {
        // "user" is written only for a side the person controls and is absent if neither is. It
        // holds one side: with both controlled, the away side, visited last, would replace the
        // home side.
        if (!team->IsUserControlled()) continue;
        ordered_json user = {{"side", team == stadium->HomeTeam() ? "home" : "away"}};
        if (const Entities::Player* you = Steered(*team)) {
            user["kitNumber"] = you->kitNumber;
            user["position"] = Point(you->Position());
            user["state"] =
                you->CurrentStatePointer() ? std::string(you->CurrentStatePointer()->FullTypeName()) : std::string();
        }
        // Every player of the side by shirt number, to follow one whoever is steered.
        ordered_json players = ordered_json::object();
        // JSON keys are strings, so shirt 9 is found under "9". Two players with the same number
        // would share a key, and the later would stay.
        for (const Entities::Player* p : team->Players()) players[std::to_string(p->kitNumber)] = Point(p->Position());
        user["players"] = players;
        match["user"] = user;
    }
    const Entities::Player* carrier = stadium->HomeTeam()->ControllingPlayer();
    const char* side = "home";
    // The comma keeps both assignments under the one if: the side changes to away only when no
    // home player has the ball.
    if (!carrier) carrier = stadium->AwayTeam()->ControllingPlayer(), side = "away";
    // If neither team has the ball the value is null, whatever `side` says. The explicit
    // ordered_json(nullptr) gives both branches the same type.
    match["ballWith"] =
        carrier ? ordered_json{{"side", side}, {"kitNumber", carrier->kitNumber}} : ordered_json(nullptr);
    return match;
}

}  // namespace

std::string StateJson(WebGame& web) {
    Content::Game& game = web.Game();
    // Comes before the Instance() calls below, since the page may hold two games at once: the
    // person's own and an online match.
    game.MakeCurrent();
    host::Scene& scene = game.Scene();
    const host::input::InputSystem& input = scene.Input();
    const auto* manager = Managers::GameManager::Instance();
    const State* state = manager ? manager->CurrentStatePointer() : nullptr;
    const FrameTimes& times = web.Times();
    // nlohmann reads a braced list as an object only if each entry is a pair starting with a
    // string. An entry of another shape would turn the whole list into an array.
    ordered_json out = {
        {"screen", state ? std::string(state->FullTypeName()) : std::string("starting")},
        {"frames", scene.GetTime().frameCount},
        {"time", scene.GetTime().unscaledTime},
        {"timeScale", scene.GetTime().timeScale},
        {"running", web.Running()},
        {"touchScreen", input.TouchScreen()},
        {"safeArea",
         {{"left", input.ScreenSafeArea().left},
          {"top", input.ScreenSafeArea().top},
          {"right", input.ScreenSafeArea().right},
          {"bottom", input.ScreenSafeArea().bottom}}},
        {"leastTextPixels", input.LeastTextPixels()},
        {"touchTargetPixels", input.TouchTargetPixels()},
        {"stick", {{"Horizontal", input.GetAxis("Horizontal")}, {"Vertical", input.GetAxis("Vertical")}}},
        {"buttons",
         {{"Pass/Press", input.GetButton("Pass/Press")},
          {"Shoot/Tackle", input.GetButton("Shoot/Tackle")},
          {"Sprint", input.GetButton("Sprint")}}},
        {"canvas",
         {{"width", web.Canvas().Width()},
          {"height", web.Canvas().Height()},
          {"pixelRatio", web.Canvas().PixelRatio()},
          {"sceneScale", web.SceneScale()}}},
        {"frameTimes",
         {{"firstPicture", times.firstPicture},
          {"firstMenu", times.firstMenu},
          {"work", times.workAverage},
          {"interval", times.intervalAverage},
          {"pictures", times.pictures}}},
        {"sound", web.Sound().Status()},
        {"savesPending", platform::web::SavesPending()},
    };
    if (manager) {
        // The cast is there to call Settings() through the const pointer; the values are only
        // read.
        const Managers::Settings& s = const_cast<Managers::GameManager*>(manager)->Settings();
        out["settings"] = {{"music", s.music},
                           {"sound", s.sound},
                           {"halfLength", s.halfLength},
                           {"volume", s.volume},
                           {"difficulty", std::string(Others::Enums::ToString(s.difficulty))}};
    }
    out["match"] = MatchJson(game);
    if (const OnlinePlay* online = web.Online()) {
        // Indexed by the stage's number, so the names must stay in the order of the stage
        // enumeration, and a new stage needs its name here: five names cover 0 to 4.
        constexpr const char* kStages[] = {"joining", "lobby", "playing", "over", "failed"};
        auto& session = const_cast<OnlinePlay*>(online)->Session();
        out["online"] = {{"stage", kStages[static_cast<int>(online->GetStage())]},
                         {"room", Net::IsNone(session.Room()) ? std::string() : Net::ToString(session.Room())},
                         {"status", web.OnlineStatus()},
                         {"side", session.GetRole() == Net::Role::Home   ? "home"
                                  : session.GetRole() == Net::Role::Away ? "away"
                                                                         : "watcher"},
                         {"frame", session.Frame()}};
    } else if (!web.OnlineStatus().empty()) {
        // With no online play, the status line holds the page's own failure, such as a bad room
        // code, so the stage is "failed" and there is no session to describe.
        out["online"] = {{"stage", "failed"}, {"status", web.OnlineStatus()}};
    }
    return out.dump();
}

std::string WhereJson(WebGame& web, std::string_view path) {
    host::Node* node = web.Game().Find(path);
    if (!node || !node->ActiveInHierarchy()) return ordered_json{{"shown", false}}.dump();
    // The router in use belongs to the match when the page's input goes to an online match, so the
    // mapping fits the game whose node was found.
    const host::ui::CanvasMapping& mapping = web.Router().Mapping();
    const host::ui::Rect area = host::ui::AreaOf(*node, mapping.ScreenRect());
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
    mapping.CanvasToScreen(area.x, area.y, left, top);
    // Two opposite corners are mapped and then subtracted, so the size is scaled as the position
    // is.
    mapping.CanvasToScreen(area.x + area.width, area.y + area.height, right, bottom);
    const double ratio = web.Canvas().PixelRatio();
    // Screen positions are in device pixels and are divided by the pixel ratio: at ratio 2, left
    // 100 and right 300 give x 50 and width 100. A covered control is still shown, but not
    // reachable.
    ordered_json where{
        {"shown", true},    {"reachable", !host::ui::IsCovered(*node)}, {"x", left / ratio},
        {"y", top / ratio}, {"width", (right - left) / ratio},          {"height", (bottom - top) / ratio}};
    // The "text" key is present only when the node itself carries a Text, so its absence differs
    // from an empty text.
    if (const auto* text = node->GetComponent<host::ui::Text>()) where["text"] = text->Value();
    return where.dump();
}

}  // namespace Touchline::Web
