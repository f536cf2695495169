// The game on a web page (the `web` preset's touchline.js and touchline.wasm, loaded by
// apps/web/page/index.html): the page's canvas, its touches, mouse, keys and controllers, and
// Saves/ kept in the browser. The browser's animation frames drive it; there are no threads.

#include <emscripten.h>
#include <emscripten/html5.h>
#include <unistd.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "StateQuery.h"
#include "WebGame.h"
#include "content/DataFile.h"
#include "game/GameManager.h"
#include "host/Scene.h"
#include "host/input/InputSystem.h"
#include "host/resources/Model.h"
#include "host/services/Platform.h"
#include "platform/gl/Gles.h"
#include "platform/web/LastingSaves.h"
#include "platform/web/WebCanvas.h"

// What the page asked for: ?seed=N, a whole number written in decimal digits that a double holds
// exactly (so that the conversion to a 64-bit seed is exact), else the seed the desktop program
// starts with. Anything else in ?seed= is said on the console and left aside.
// clang-format off
EM_JS(double, touchline_page_seed, (), {
    const text = new URLSearchParams(location.search).get("seed");
    if (text === null) return 1;
    const digits = text.length >= 1 && text.length <= 16 && Array.from(text).every((c) => c >= "0" && c <= "9");
    if (digits && Number(text) <= Number.MAX_SAFE_INTEGER) return Number(text);
    console.log("touchline: ?seed=" + JSON.stringify(text.slice(0, 40)) + " is not a whole number from 0 to " +
                Number.MAX_SAFE_INTEGER + "; the game starts with seed 1");
    return 1;
});
// clang-format on
// Online play the page asked for: ?online=host (a new room), ?online=CODE (join it) or
// ?watch=CODE, copied into `out` (the code, or empty for a new room); 0 for none, 1 to play, 2 to
// watch.
// clang-format off
EM_JS(int, touchline_page_online, (char* out, int size), {
    const query = new URLSearchParams(location.search);
    const watch = query.get("watch");
    const online = watch !== null ? watch : query.get("online");
    if (online === null) return 0;
    const code = online === "host" ? "" : online.slice(0, size - 1);
    for (let i = 0; i < code.length; ++i) HEAPU8[out + i] = code.charCodeAt(i) & 0x7f;
    HEAPU8[out + code.length] = 0;
    return watch !== null ? 2 : 1;
});
// clang-format on
// Whether the server the page came from relays matches (`touchline serve` says so in a header of
// its answers, which the loader looks for); a plain file server does not, and there the main menu
// offers no "Online".
EM_JS(int, touchline_page_relay, (), { return Module.touchlineRelay ? 1 : 0; });
EM_JS(int, touchline_page_upright, (), { return window.innerHeight > window.innerWidth ? 1 : 0; });
EM_JS(void, touchline_page_started, (), {
    if (Module.onGameStarted) Module.onGameStarted();
});
EM_JS(void, touchline_page_failed, (const char* why), {
    if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(why));
});

// A new tab of the person's browser, which the page cannot reach back into.
EM_JS(void, touchline_open_page, (const char* url), { window.open(UTF8ToString(url), "_blank", "noopener"); });

namespace {

// Rate's page opens in a tab of its own.
class PageOpener : public host::services::UrlOpener {
public:
    bool Launches() const override { return true; }

protected:
    void Launch(const std::string& url) override { touchline_open_page(url.c_str()); }
};

// The page's one game: the browser's callbacks and the tests' queries reach it here.
std::unique_ptr<Touchline::Web::WebGame> page;
std::string answer;  // the last query's answer, for the page to read

bool TouchScreen() { return page && page->Game().Scene().Input().TouchScreen(); }

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    page->SetHidden(event->hidden != 0);
    return EM_FALSE;
}

// Upright matters only on a touch screen: a desktop browser's narrow window still plays.
EM_BOOL OnResize(int, const EmscriptenUiEvent*, void*) {
    page->SetUpright(TouchScreen() && touchline_page_upright() != 0);
    return EM_FALSE;
}

void Picture() { page->Picture(); }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* touchline_state() {
    answer = page ? Touchline::Web::StateJson(*page) : std::string("null");
    return answer.c_str();
}

// Whether leaving the page now would lose a match under way: the page asks before it goes.
EMSCRIPTEN_KEEPALIVE int touchline_match_under_way() { return page && Managers::GameManager::MatchUnderWay() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE const char* touchline_where(const char* path) {
    answer = page && path ? Touchline::Web::WhereJson(*page, path) : std::string("null");
    return answer.c_str();
}

}  // extern "C"

int main() {
    // The page's file system: the data package at /data, Saves/ under the working directory.
    if (::chdir("/") != 0) return 1;
    Content::SetDataDirectory("/data");
    platform::web::WriteSavesThrough();
    std::string why;
    std::unique_ptr<platform::web::WebCanvas> canvas = platform::web::WebCanvas::Open("#canvas", why);
    if (!canvas) {
        touchline_page_failed(why.c_str());
        return 1;
    }
    // A page cannot close its tab: no Exit here.
    host::services::Services::Current().canQuit = false;
    host::services::Services::Current().urls = std::make_shared<PageOpener>();
    try {
        page = std::make_unique<Touchline::Web::WebGame>(
            std::move(canvas), static_cast<std::uint64_t>(touchline_page_seed()), touchline_page_relay() != 0);
    } catch (const Content::DataError& e) {
        why = e.what();
    } catch (const host::resources::ModelError& e) {
        why = e.what();
    } catch (const platform::gl::GlError& e) {
        why = std::string("cannot draw: ") + e.what();
    }
    if (!page) {
        touchline_page_failed(why.c_str());
        return 1;
    }
    char room[16] = {};
    if (const int online = touchline_page_online(room, sizeof room); online != 0) page->PlayOnline(room, online == 2);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, OnResize);
    OnResize(0, nullptr, nullptr);
    touchline_page_started();
    emscripten_set_main_loop(Picture, 0, 0);
    return 0;
}
