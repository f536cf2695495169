/*
 * Hands a web address to SDL and logs SDL's error when that fails.
 */
#include "platform/window/BrowserOpener.h"

#include <SDL.h>

#include "host/Log.h"

namespace platform {

void BrowserOpener::Launch(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) host::Log::Write("could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform
