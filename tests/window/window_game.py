#!/usr/bin/env python3
"""The game in its window, under a virtual X server, driven by real X events as a person would
drive it: the mouse, the keyboard and (for the second user) a software game controller. What
the program prints with --trace tells where it is: each screen with the controls on it and their
places, the keyboard focus, the match's events and the user's players.

    window_game.py TOUCHLINE_BINARY keyboard     menus to a match with the keyboard, pause, team
                                                 management, forfeit, close; the replay kept is
                                                 played headless and gives the same events
    window_game.py TOUCHLINE_BINARY controller   a second user on a controller, plugged in later
    window_game.py TOUCHLINE_BINARY close        closing the window at each screen ends cleanly; F11
                                                 with no window manager draws to the window's size

Needs Xvfb and xdotool (scripts/install-deps.sh installs them).
"""

import ctypes
import ctypes.util
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading
import time
import zlib

WAIT = 60.0  # seconds for anything the game should do; the game runs in real time


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


# --- The virtual X server ---------------------------------------------------------------------

class XServer:
    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            while not number.endswith(b"\n"):
                chunk = pipe.read(1)
                if not chunk:
                    raise Failure("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def close_window(display, window):
    """Asks the window to close as a window manager does: WM_DELETE_WINDOW."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.encode())
    check(connection, "cannot open the display " + display)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


# --- PNG files, as the game writes them (8-bit RGBA) --------------------------------------------

def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    check(data[:8] == b"\x89PNG\r\n\x1a\n", path + " is not a PNG")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            check(depth == 8 and colour == 6, path + ": not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for i in range(stride):
            left = row[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 255
            elif kind == 2:
                row[i] = (row[i] + up) & 255
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[i] = (row[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, rows


def picture_facts(path):
    """The share of grass-green pixels in the middle of the picture and how many colours it has."""
    width, height, rows = read_png(path)
    green, counted, colours = 0, 0, set()
    for y in range(height // 4, height * 3 // 4, 8):
        row = rows[y]
        for x in range(width // 4, width * 3 // 4, 8):
            r, g, b = row[x * 4], row[x * 4 + 1], row[x * 4 + 2]
            counted += 1
            green += g > r + 25 and g > b + 25
            colours.add((r // 16, g // 16, b // 16))
    return width, height, green / counted, len(colours)


# --- The game ---------------------------------------------------------------------------------

class Game:
    def __init__(self, binary, workdir, display, seed, extra_env=None, arguments=()):
        self.display = display
        self.shots = os.path.join(workdir, "..", "shots")
        os.makedirs(self.shots, exist_ok=True)
        env = dict(os.environ, DISPLAY=display, TOUCHLINE_SCREENSHOTS=self.shots, SDL_AUDIODRIVER="dummy",
                   ALSOFT_DRIVERS="null", SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS="1")
        env.update(extra_env or {})
        # A small window: the software rasteriser draws it fast enough to keep the game in real time.
        self.process = subprocess.Popen([binary, "--seed", str(seed), "--trace", "--size", "640x360", *arguments],
                                        cwd=workdir, env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                        text=True, bufsize=1)
        self.lines = []
        self.changed = threading.Condition()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.window = None

    def _read(self):
        for line in self.process.stdout:
            with self.changed:
                self.lines.append(line.rstrip("\n"))
                self.changed.notify_all()
        with self.changed:
            self.changed.notify_all()

    def wait_for(self, pattern, after=0, timeout=WAIT):
        """The first line from index `after` on that matches, and its index."""
        expression = re.compile(pattern)
        deadline = time.monotonic() + timeout
        with self.changed:
            while True:
                for i in range(after, len(self.lines)):
                    match = expression.search(self.lines[i])
                    if match:
                        return i, match
                if self.process.poll() is not None and not self.reader.is_alive():
                    raise Failure("the game ended while waiting for /%s/; it printed:\n%s" % (pattern, self.tail()))
                left = deadline - time.monotonic()
                if left <= 0:
                    raise Failure("no /%s/ within %d s; the game printed:\n%s" % (pattern, timeout, self.tail()))
                self.changed.wait(min(left, 0.5))

    def tail(self, count=40):
        return "\n".join(self.lines[-count:])

    def mark(self):
        with self.changed:
            return len(self.lines)

    def controls(self):
        """The controls on screen now, by path: their rectangles (x, y, width, height)."""
        with self.changed:
            lines = list(self.lines)
        # The last list printed runs from the first control line after the last non-control line.
        latest = {}
        block = []
        for line in lines:
            words = line.split()
            if len(words) == 7 and words[1] == "control":
                block.append(words)
            elif block:
                latest = {w[2]: tuple(float(v) for v in w[3:7]) for w in block}
                block = []
        if block:
            latest = {w[2]: tuple(float(v) for v in w[3:7]) for w in block}
        return latest

    def control(self, prefix, name, timeout=WAIT):
        deadline = time.monotonic() + timeout
        while True:
            for path, rect in self.controls().items():
                if path.startswith(prefix) and (path == prefix + "/" + name or path.endswith("/" + name)):
                    return path, rect
            check(time.monotonic() < deadline, "no control %s.../%s on the screen; the game printed:\n%s" % (
                prefix, name, self.tail()))
            time.sleep(0.1)

    def pause(self, press):
        """Runs `press` until the pause screen shows: the game pauses only while the game-on bar is
        up, and a stoppage (a throw-in, a goal kick) takes it down for a few seconds."""
        for _ in range(15):
            press()
            try:
                return self.control("GamePaused", "Resume", timeout=3)
            except Failure:
                pass
        raise Failure("the match would not pause; the game printed:\n" + self.tail())

    def focus(self):
        with self.changed:
            for line in reversed(self.lines):
                words = line.split()
                if len(words) == 3 and words[1] == "focus":
                    return words[2]
        return "none"

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=dict(os.environ, DISPLAY=self.display), check=True,
                       stdout=subprocess.DEVNULL, timeout=30)

    def find_window(self):
        found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Touchline$"],
                               env=dict(os.environ, DISPLAY=self.display), capture_output=True, text=True, timeout=WAIT)
        check(found.returncode == 0 and found.stdout.split(), "no Touchline window")
        self.window = int(found.stdout.split()[0])
        self.xdotool("windowfocus", "--sync", str(self.window))

    def click(self, prefix, name):
        path, (x, y, w, h) = self.control(prefix, name)
        self.xdotool("mousemove", "--window", str(self.window), str(int(x + w / 2)), str(int(y + h / 2)), "click", "1")
        return path

    def key(self, *keys):
        self.xdotool("key", "--delay", "60", *keys)

    def while_traced(self, side, count, start, stop):
        """Runs `start`, waits for `count` trace lines of the user's player on `side` in open play
        (half a second of game time each), runs `stop`; those positions. At a stoppage (a foul, the
        ball out) the players walk to their places whatever the keys say, so its lines do not count."""
        mark = self.mark()
        start()
        at = mark
        for _ in range(count):
            at, _ = self.wait_for(r"trace +\S+ on .*you \(%s\): \d+" % side, after=at)
            at += 1
        stop()
        return self.you(side, mark)

    def focus_to(self, prefix, name):
        """Moves the keyboard focus to the control with the arrow keys, the way it lies."""
        target, (tx, ty, tw, th) = self.control(prefix, name)
        for _ in range(24):
            current = self.focus()
            if current == target:
                return target
            rects = self.controls()
            mark = self.mark()
            if current not in rects:
                self.key("Down")
            else:
                x, y, w, h = rects[current]
                dx, dy = (tx + tw / 2) - (x + w / 2), (ty + th / 2) - (y + h / 2)
                if abs(dx) > abs(dy):
                    self.key("Right" if dx > 0 else "Left")
                else:
                    self.key("Down" if dy > 0 else "Up")
            try:
                self.wait_for(r"^\S+ focus ", after=mark, timeout=3)
            except Failure:
                pass
        raise Failure("the focus did not reach %s; it is on %s" % (target, self.focus()))

    def press(self, prefix, name):
        """The keyboard's way: the focus to the control, then Enter."""
        path = self.focus_to(prefix, name)
        self.key("Return")
        return path

    def screenshot(self):
        mark = self.mark()
        self.key("F12")
        _, found = self.wait_for(r"touchline: screenshot (\S+)", after=mark)
        return found.group(1)

    def you(self, side, after):
        """The user's player on `side` in the trace lines of open play from index `after`: (number,
        x, z, velocity x, velocity z) each."""
        expression = re.compile(r"trace +\S+ on .*you \(%s\): (\d+) \S+ \((-?[\d.]+), (-?[\d.]+)\) velocity \((-?[\d.]+), (-?[\d.]+)\)" % side)
        with self.changed:
            lines = self.lines[after:]
        return [tuple(float(v) for v in m.groups()) for m in map(expression.search, lines) if m]

    def end(self, timeout=20):
        try:
            return self.process.wait(timeout=timeout)
        finally:
            if self.process.poll() is None:
                self.process.kill()
            self.reader.join(timeout=5)


def pace_along_z(samples):
    """The mean velocity along +z and across it of the user's player (whoever he is at each moment)
    over trace samples, leaving out the first, taken as the stick was pushed."""
    moving = samples[1:]
    check(moving, "no trace of the user's player")
    return (sum(s[4] for s in moving) / len(moving), sum(abs(s[3]) for s in moving) / len(moving))


def into_match_by_keyboard(game, pick_sides):
    game.wait_for(r" screen States\.GameManager\.MainMenu")
    game.control("StartMenu", "Play")
    game.find_window()
    shot = game.screenshot()
    _, _, _, colours = picture_facts(shot)
    check(colours > 20, "the main menu is drawn (%d colours)" % colours)
    game.click("StartMenu", "Play")
    game.wait_for(r" screen States\.GameManager\.SelectSides")
    pick_sides()
    game.press("SelectSidesMenu", "Next")
    game.wait_for(r" screen States\.GameManager\.SelectTeams")
    game.press("SelectTeamsMenu", "Next")
    game.wait_for(r" screen States\.GameManager\.SelectKits")
    game.press("SelectKitsMenu", "Next")
    game.wait_for(r" screen States\.GameManager\.MatchInfo")
    game.press("MatchKickOffInfo", "Start")
    mark = game.mark()
    game.wait_for(r" screen States\.GameManager\.GameOn")
    # Any key answers the start prompt; one that comes before the prompt is up is not an answer.
    for _ in range(20):
        game.key("space")
        try:
            at, _ = game.wait_for(r" match +0:00  Kick-off, first half", after=mark, timeout=3)
            break
        except Failure:
            pass
    else:
        raise Failure("the start prompt was not answered; the game printed:\n" + game.tail())
    # A user's side that kicks off waits for the pass button; the match is under way once a trace
    # line shows the ball in play. A loaded machine draws slowly and the game then runs behind the
    # clock on the wall, so this waits for the game's own word rather than for a while.
    for _ in range(10):
        try:
            game.wait_for(r" trace +\S+ on .*you \((home|away)\): \d+", after=at, timeout=3)
            return
        except Failure:
            game.key("space")
    raise Failure("the match did not get going; the game printed:\n" + game.tail())


def keyboard(binary):
    x = XServer()
    work = tempfile.mkdtemp(prefix="touchline-window-")
    home = os.path.join(work, "game")
    os.makedirs(home)
    seed = 11
    game = Game(binary, home, x.display, seed)
    try:
        into_match_by_keyboard(game, lambda: game.press("SelectSidesMenu", "PlayerOneHome"))
        # The person runs with the arrow key: his player goes the way it points (+z on the pitch).
        time.sleep(2.0)
        positions = game.while_traced("home", 7, lambda: game.xdotool("keydown", "Right"),
                                      lambda: game.xdotool("keyup", "Right"))
        along, across = pace_along_z(positions)
        check(along > 2.0 and along > across, "the user's player ran with the Right key (%.1f m/s along +z, %.1f across)" % (
            along, across))
        _, _, green, _ = picture_facts(game.screenshot())
        check(green > 0.4, "the match shows the pitch (%.0f %% grass)" % (green * 100))

        # Escape pauses; team management and back; Escape resumes.
        game.pause(lambda: game.key("Escape"))
        pause_shot = game.screenshot()
        game.press("GamePaused", "TeamManagement")
        game.control("TeamManagementMenu", "Close")
        check(picture_facts(game.screenshot())[3] > 20, "team management is drawn")
        game.key("Escape")
        game.control("GamePaused", "Resume")
        game.key("Escape")
        mark = game.mark()
        game.wait_for(r"you \(home\): ", after=mark)
        check(picture_facts(pause_shot)[3] > 20, "the pause menu is drawn")

        # Pause again and forfeit: it asks first, then the full-time screen gives the result and
        # its Main Menu goes back, the match kept as a replay.
        game.pause(lambda: game.key("Escape"))
        game.control("GamePaused", "Forfeit")
        game.press("GamePaused", "Forfeit")
        game.control("GamePaused/ForfeitConfirmation/Card", "Forfeit")
        game.press("GamePaused/ForfeitConfirmation/Card", "Forfeit")
        game.control("FullTime", "MainMenu")
        game.press("FullTime", "MainMenu")
        _, kept = game.wait_for(r"touchline: the match is kept in (\S+)")
        game.wait_for(r" screen States\.GameManager\.MainMenu")
        close_window(x.display, game.window)
        code = game.end()
        check(code == 0, "closing the window ends the game cleanly (exit code %s)" % code)
    finally:
        if game.process.poll() is None:
            game.process.kill()
        x.close()

    # Nothing written but the game's saves and the replay.
    written = sorted(os.path.relpath(os.path.join(d, f), home) for d, _, files in os.walk(home) for f in files)
    check(all(p.startswith("Saves/") for p in written), "only Saves/ is written: %s" % written)
    replay = os.path.join(home, kept.group(1))
    check(os.path.exists(replay), "the replay is kept")

    # The replay played headless gives the same events at the same moments, and the same match
    # every half second of it: the ball, the user's player and who has the ball.
    def events(lines, pattern):
        expression = re.compile(pattern)
        return [m.group(1) + " " + m.group(2).strip() for m in map(expression.match, lines) if m]

    replayed = subprocess.run([binary, "play", "--seed", str(seed), "--script", replay, "--trace"], cwd=home,
                              capture_output=True, text=True, timeout=300)
    check(replayed.returncode == 0, "the replay plays: " + replayed.stderr)
    played = replayed.stdout.splitlines()
    window_events = events(game.lines, r"^(\d+\.\d+) match (.*)$")
    headless = events(played, r"^ *(\d+\.\d+)  match (.*)$")
    check(window_events, "the window's match had events")
    check(headless == window_events, "the same events in the window and headless:\n%s\n---\n%s" % (
        "\n".join(window_events), "\n".join(headless)))
    window_traces = events(game.lines, r"^(\d+\.\d+) (trace .*)$")
    headless_traces = set(events(played, r"^ *(\d+\.\d+)  (trace .*)$"))
    check(len(window_traces) > 10, "the window traced the match")
    missing = [t for t in window_traces if t not in headless_traces]
    check(not missing, "the headless replay is where the window was: first difference\n%s" % (missing[:1]))
    print("replayed headless: %d events, %d moments of the match the same" % (len(headless), len(window_traces)))


def controller(binary):
    x = XServer()
    work = tempfile.mkdtemp(prefix="touchline-window-")
    home = os.path.join(work, "game")
    os.makedirs(home)
    game = Game(binary, home, x.display, 5, {"TOUCHLINE_VIRTUAL_CONTROLLER": "stdin"})

    def pad(line):
        game.process.stdin.write(line + "\n")
        game.process.stdin.flush()

    try:
        def sides():
            # The controller plugged in: the second user may choose; user one at home on the
            # keyboard, user two away on the controller.
            game.control("SelectSidesMenu", "PlayerTwoAway")
            game.click("SelectSidesMenu", "PlayerOneHome")
            game.click("SelectSidesMenu", "PlayerTwoAway")

        into_match_by_keyboard(game, sides)
        game.wait_for(r"you \(away\): \d+")
        time.sleep(2.0)
        positions = game.while_traced("away", 7, lambda: pad("axis leftx 1"), lambda: pad("axis leftx 0"))
        along, across = pace_along_z(positions)
        check(along > 2.0 and along > across, "the second user's player ran with the controller's stick (%.1f m/s along +z, %.1f across)" % (
            along, across))
        # Start pauses.
        def start():
            pad("button start 1")
            time.sleep(0.3)
            pad("button start 0")

        game.pause(start)
        # In a match the first close asks; a second one goes.
        close_window(x.display, game.window)
        game.control("TouchOverlay/QuitConfirmation/Card", "Quit")
        close_window(x.display, game.window)
        check(game.end() == 0, "closing the window ends the game cleanly")
    finally:
        if game.process.poll() is None:
            game.process.kill()
        x.close()


def full_screen_without_a_window_manager(game):
    """F11 where nothing makes the window full screen (no window manager here): the picture is
    drawn to the window's real size, not to the screen's, and so nothing of it is cut off."""
    game.key("F11")
    time.sleep(1.0)
    geometry = subprocess.run(["xdotool", "getwindowgeometry", str(game.window)],
                              env=dict(os.environ, DISPLAY=game.display), capture_output=True, text=True, timeout=30)
    size = re.search(r"Geometry: (\d+)x(\d+)", geometry.stdout)
    check(size is not None, "the window has a size: " + geometry.stdout)
    width, height, _ = read_png(game.screenshot())
    check((width, height) == (int(size.group(1)), int(size.group(2))),
          "after F11 the picture is %dx%d, the window %sx%s" % (width, height, size.group(1), size.group(2)))
    game.key("F11")
    print("F11 with no window manager: the picture is the window's %dx%d" % (width, height))


def close(binary):
    """Closing the window ends the game at once on every kind of screen; in a match the first close
    asks and the second goes."""
    for screen, steps in (("MainMenu", []), ("SelectSides", ["Play"]), ("GameOn", ["match"])):
        x = XServer()
        work = tempfile.mkdtemp(prefix="touchline-window-")
        home = os.path.join(work, "game")
        os.makedirs(home)
        game = Game(binary, home, x.display, 3)
        try:
            game.wait_for(r" screen States\.GameManager\.MainMenu")
            game.control("StartMenu", "Play")
            game.find_window()
            if "Play" in steps:
                game.click("StartMenu", "Play")
            if "match" in steps:
                game.click("StartMenu", "Play")
                game.wait_for(r" screen States\.GameManager\.SelectSides")
                # Nobody takes a side: the side screen asks first, and a second Next answers it.
                game.click("SelectSidesMenu", "Next")
                time.sleep(0.3)
                for menu, next_screen in (("SelectSidesMenu", "SelectTeams"), ("SelectTeamsMenu", "SelectKits"),
                                          ("SelectKitsMenu", "MatchInfo")):
                    game.click(menu, "Next")
                    game.wait_for(r" screen States\.GameManager\." + next_screen)
                game.click("MatchKickOffInfo", "Start")
            game.wait_for(r" screen States\.GameManager\." + screen)
            time.sleep(0.5)
            if screen == "MainMenu":
                full_screen_without_a_window_manager(game)
            if screen == "GameOn":
                close_window(x.display, game.window)
                game.control("TouchOverlay/QuitConfirmation/Card", "Stay")
                check(game.process.poll() is None, "in a match the first close only asks")
            close_window(x.display, game.window)
            code = game.end(timeout=15)
            check(code == 0, "closing at %s ends with 0, not %s" % (screen, code))
            written = sorted(os.path.relpath(os.path.join(d, f), home) for d, _, files in os.walk(home) for f in files)
            check(all(p.startswith("Saves/") for p in written), "only Saves/ is written: %s" % written)
            print("closed at %s: written %s" % (screen, written))
        finally:
            if game.process.poll() is None:
                game.process.kill()
            x.close()


def main():
    binary, scenario = sys.argv[1], sys.argv[2]
    try:
        {"keyboard": keyboard, "controller": controller, "close": close}[scenario](os.path.abspath(binary))
    except Failure as failure:
        print("FAILED:", failure)
        return 1
    print("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
