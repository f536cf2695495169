/*
 * Prepares what the renderer needs and puts finished pictures on disk. Loading tries all three
 * fonts before judging any, so one good font is enough to go on and only the loss of all three
 * throws. On the writing side, UnwritableReason can be asked before any picture exists, while
 * WritePngFile does the work and reports failure through its result and an optional reason. Both
 * share one test that refuses anything but a regular file or a free path.
 */
#include "Screen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <span>
#include <system_error>
#include <vector>

#include "content/DataFile.h"
#include "content/ScreenData.h"
#include "host/storage/Files.h"
#include "host/text/Printable.h"

namespace Touchline {

platform::RendererAssets LoadRendererAssets() {
    const Content::ScreenAssets screen = Content::LoadScreenAssets();
    platform::RendererAssets assets;
    assets.models = screen.models;
    // A font that cannot be read is told in a line and its texts take another of the three.
    struct Wanted {
        // The references point into `screen` and `assets`, so setting `font` through this table
        // fills the result directly.
        const std::string& path;
        const char* role;
        std::shared_ptr<const platform::Font>& font;
    };
    Wanted wanted[] = {{screen.regularFont, "regular", assets.fonts.regular},
                       {screen.boldFont, "bold", assets.fonts.bold},
                       {screen.displayFont, "display", assets.fonts.display}};
    // Holds one entry for each font that failed, in the order of `wanted`; the loop that prints
    // them relies on that order.
    std::vector<std::string> refused;
    for (Wanted& w : wanted) {
        std::string why;
        w.font = platform::Font::Load(w.path, &why);
        if (!w.font) refused.push_back(host::text::Printable(w.path) + ": " + why);
    }
    const Wanted* fallback = nullptr;
    for (const Wanted& w : wanted) {
        // The first font that loaded wins, in the order regular, bold, display.
        if (w.font && !fallback) fallback = &w;
    }
    if (!fallback) {
        // No font loaded, so `refused` has three entries and front() is valid.
        throw Content::DataError("screen.json", "fonts", "no font can be read (" + refused.front() + ")");
    }
    // `r` moves on only for a missing font, which keeps it in step with `refused`: if only regular
    // loaded, bold (i = 1) takes refused[0] and display (i = 2) takes refused[1].
    for (std::size_t i = 0, r = 0; i < std::size(wanted); ++i) {
        if (wanted[i].font) continue;
        std::cerr << "touchline: screen.json: fonts." << wanted[i].role << ": " << refused[r++]
                  << "; its texts use the " << fallback->role << " font instead\n";
        wanted[i].font = fallback->font;
    }
    return assets;
}

namespace {

// What stands at `path` when it is not a regular file, or empty (a regular file, or nothing).
std::string NotAFile(const std::string& path) {
    // lstat looks at a symbolic link itself, where stat would follow it and report its target. Any
    // lstat error counts as nothing being there and is left for the write to run into.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return {};
    if (S_ISREG(status.st_mode)) return {};
    const char* kind = S_ISLNK(status.st_mode)                              ? "a symbolic link"
                       : S_ISDIR(status.st_mode)                            ? "a folder"
                       : S_ISFIFO(status.st_mode)                           ? "a pipe (FIFO)"
                       : S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device"
                                                                            : "not a regular file";
    return host::text::Printable(path) + " is " + kind + ": only a regular file is replaced";
}

}  // namespace

std::string UnwritableReason(const std::string& path) {
    namespace fs = std::filesystem;
    if (path.empty()) return "no file is named";
    if (std::string what = NotAFile(path); !what.empty()) return what;
    const fs::path file(path);
    std::error_code ec;
    // A bare name such as "shot.png" has no parent path and belongs to the current folder.
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, ec)) return "there is no folder " + host::text::Printable(folder.string());
    // The folder's permission is what counts, since the new file is made beside the old one and
    // moved over it.
    if (::access(folder.c_str(), W_OK) != 0)
        return "the folder " + host::text::Printable(folder.string()) + " cannot be written";
    return {};
}

bool WritePngFile(const platform::Image& image, const std::string& path, std::string* why) {
    // Lets each refusal be a single return, and copes with callers that passed no `why`.
    const auto refuse = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    // Needed before the write, because moving a file into place would replace a link or a pipe
    // itself instead of writing through it.
    if (std::string what = NotAFile(path); !what.empty()) return refuse(what);
    const std::vector<unsigned char> png = platform::EncodePng(image);
    if (png.empty()) return refuse("the picture is empty");
    try {
        host::storage::WriteFileAtomically(path, std::as_bytes(std::span(png.data(), png.size())));
    } catch (const host::storage::StorageError& e) {
        return refuse(host::text::Printable(e.what()));
    }
    return true;
}

}  // namespace Touchline
