// The web game on a phone: Debian's Chromium (headless, WebGL 2 on SwiftShader) shows the page on
// an 844 x 390 touch screen held sideways, and a person's thumbs go from the loading screen
// through the menus into a match, steer with the on-screen stick, pass, pause, change a setting
// that outlives a reload, put the page away and turn the phone, and play offline; then a phone of
// pixel ratio 3 and a computer's browser with a mouse. The page's
// test query (touchline_state, touchline_where) says what the game did. Screenshots of each
// screen go to phone-*.png in the build folder's screenshots/ (or $TOUCHLINE_PHONE_SCREENSHOTS).
//
//     node tests/web/phone.test.mjs [build/web/site]
//
// The last line is "N passed, N failed"; the exit code is 1 when anything failed.

import {mkdirSync} from "node:fs";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {checks, checkTall as checkTallOn, openPhone, serve, tap, tapControl, tapControlWatched, touchDrag, waitForMatchState, waitForState} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.resolve(process.argv[2] || path.join(root, "build/web/site"));
// docs/screenshots/ keeps the ones the README shows: TOUCHLINE_PHONE_SCREENSHOTS=docs/screenshots.
const shots = path.resolve(root, process.env.TOUCHLINE_PHONE_SCREENSHOTS || path.join(site, "../screenshots"));
mkdirSync(shots, {recursive: true});

const {check, finish} = checks();
// A step that throws fails and the next step goes on.
async function step(name, body) {
  try {
    await body();
  } catch (error) {
    check(name, false, error.stack || String(error));
  }
}
const screenshot = (page, name) => page.screenshot({path: path.join(shots, name)});

const checkTall = (paths) => checkTallOn(phone, check, paths);

const server = await serve(site);
const phone = await openPhone(server.url, {holdData: true});
const {page, state, where} = phone;

try {
  await step("loading", async () => {
    check("the loading screen shows a progress bar while the game downloads",
          await page.locator("#loading #bar").isVisible());
    // The module is in, the data package not yet.
    await page.waitForFunction(() => parseFloat(document.querySelector("#bar > div").style.width) > 30, null,
                               {timeout: 30000});
    const share = await page.evaluate(() => parseFloat(document.querySelector("#bar > div").style.width));
    await screenshot(page, "phone-loading.png");
    check("the bar fills as the module and the data arrive", share > 30 && share < 100 &&
          (await page.locator("#progress").textContent()).includes("MB"), `${share} %`);
    phone.releaseData();
    await page.waitForFunction(() => document.body.classList.contains("started") ||
                                     document.body.classList.contains("failed"), null, {timeout: 60000});
    check("the game starts", await page.evaluate(() => document.body.classList.contains("started")),
          await page.locator("#why").textContent());
    check("the loading screen gives way to the game", !(await page.locator("#loading").isVisible()));
    const s = await waitForState(page, (s) => s.screen === "States.GameManager.MainMenu", 20000);
    check("the main menu follows", s.screen === "States.GameManager.MainMenu", s.screen);
    check("the page knows it is on a touch screen", s.touchScreen === true);
    check("the canvas fills the screen at the device's pixel ratio",
          s.canvas.width === 844 && s.canvas.height === 390 && s.canvas.pixelRatio === 1, JSON.stringify(s.canvas));
  });

  await step("main menu", async () => {
    // The title card covers the menu for its first seconds.
    await page.waitForFunction(() => JSON.parse(Module.ccall("touchline_where", "string", ["string"], ["StartMenu/Play"])).reachable,
                               null, {timeout: 20000});
    await screenshot(page, "phone-main-menu.png");
    // Drawn a finger's height, not only hit from near by.
    await checkTall(["StartMenu/Play", "StartMenu/Settings", "StartMenu/Extras/Achievements", "StartMenu/Extras/About"]);
    await tapControl(phone, "StartMenu/Play");
    const s = await waitForState(page, (s) => s.screen === "States.GameManager.SelectSides", 5000);
    check("a tap on Play opens the side screen", s.screen === "States.GameManager.SelectSides", s.screen);
    const audio = await page.evaluate(() => Object.values(AL.contexts).map((c) => c && c.audioCtx.state));
    check("the first touch starts the sound", audio.length > 0 && audio.every((state) => state === "running"),
          JSON.stringify(audio));
  });

  await step("into a match", async () => {
    await page.waitForTimeout(300);
    await tapControl(phone, "SelectSidesMenu/PlayerOneHome");
    await page.waitForTimeout(300);
    await screenshot(page, "phone-sides.png");
    await checkTall(["SelectSidesMenu/PlayerOneAway", "SelectSidesMenu/PlayerOneNone", "SelectSidesMenu/PlayerOneHome",
                     "SelectSidesMenu/PlayerTwoHome", "SelectSidesMenu/Next", "SelectSidesMenu/Back"]);
    await tapControl(phone, "SelectSidesMenu/Next");
    let s = await waitForState(page, (s) => s.screen === "States.GameManager.SelectTeams", 5000);
    check("the side taken, the team screen follows", s.screen === "States.GameManager.SelectTeams", s.screen);
    await page.waitForTimeout(300);
    await screenshot(page, "phone-teams.png");
    await checkTall(["SelectTeamsMenu/Home/NextCountry", "SelectTeamsMenu/Home/NextCompetition", "SelectTeamsMenu/Away/NextTeam",
                     "SelectTeamsMenu/Next", "SelectTeamsMenu/Previous", "SelectTeamsMenu/Back"]);
    await tapControl(phone, "SelectTeamsMenu/Next");
    s = await waitForState(page, (s) => s.screen === "States.GameManager.SelectKits", 5000);
    check("then the kit screen", s.screen === "States.GameManager.SelectKits", s.screen);
    await page.waitForTimeout(300);
    await screenshot(page, "phone-kits.png");
    await checkTall(["SelectKitsMenu/Home/NextKit", "SelectKitsMenu/Next", "SelectKitsMenu/Previous", "SelectKitsMenu/Back"]);
    await tapControl(phone, "SelectKitsMenu/Next");
    s = await waitForState(page, (s) => s.screen === "States.GameManager.MatchInfo", 5000);
    check("then the match information", s.screen === "States.GameManager.MatchInfo", s.screen);
    await page.waitForTimeout(300);
    await screenshot(page, "phone-match-info.png");
    await checkTall(["MatchKickOffInfo/Start", "MatchKickOffInfo/Previous", "MatchKickOffInfo/Back"]);
    await tapControl(phone, "MatchKickOffInfo/Start");
    s = await waitForState(page, (s) => s.match !== null, 15000);
    check("Start builds the match", s.match !== null);
    // "Tap or press any key to start".
    const prompt = Date.now() + 20000;
    while (!(await where("LoadMatch/StartText")).shown && Date.now() < prompt) await page.waitForTimeout(50);
    check("the match asks for a tap to start", (await where("LoadMatch/StartText")).shown);
    await tap(phone, 422, 195);
    s = await waitForState(page, (s) => s.match && s.match.state === "States.Stadium.GameStopped", 10000);
    check("a tap answers the start prompt and the teams line up for the kick-off",
          s.match && s.match.state === "States.Stadium.GameStopped" && s.match.status === "prepareforkickoff",
          JSON.stringify(s.match));
    check("the person plays the home side", s.match && s.match.user && s.match.user.side === "home");
    const shown = Date.now() + 10000;
    while (!(await where("TouchOverlay/Control/TouchControls/Pass")).reachable && Date.now() < shown) await page.waitForTimeout(50);
    const controls = ["Stick/Base", "Pass", "Shoot", "Sprint"];
    for (const name of controls) {
      const w = await where(`TouchOverlay/Control/TouchControls/${name}`);
      // 96 CSS pixels to the inch.
      const millimetres = (Math.min(w.width, w.height) / 96) * 25.4;
      check(`the on-screen ${name} is drawn and big enough for a thumb`, w.shown && millimetres >= 9,
            `${millimetres.toFixed(1)} mm`);
    }
  });

  await step("kick-off by the pass button", async () => {
    const before = await state();
    await tapControl(phone, "TouchOverlay/Control/TouchControls/Pass");
    const s = await waitForState(page, (s) => s.match && s.match.status !== "prepareforkickoff", 1500);
    check("a tap on pass sends the kick-off on its way, long before the match would by itself",
          s.match && s.match.status !== "prepareforkickoff" && s.time - before.time < 1.0,
          `${(s.time - before.time).toFixed(2)} s: ${JSON.stringify(s.match)}`);
  });

  await step("passing", async () => {
    let s = await waitForState(page, (s) => s.match && s.match.user && s.match.user.state === "States.Player.ControlBall"
                                            && s.match.status === "on", 15000);
    check("the kick-off pass comes to the person's player", s.match && s.match.user &&
          s.match.user.state === "States.Player.ControlBall", JSON.stringify(s.match));
    const passer = String(s.match.user.kitNumber);
    const away = (s) => {
      const p = s.match.user.players[passer];
      return Math.hypot(s.match.ball.x - p.x, s.match.ball.z - p.z);
    };
    const before = away(s);
    await tapControl(phone, "TouchOverlay/Control/TouchControls/Pass");
    s = await waitForState(page, (s) => s.match && away(s) > 4, 2500);
    check("a tap on pass passes: the ball leaves the person's player", s.match && before < 2 && away(s) > 4,
          `${before.toFixed(1)} m, then ${s.match ? away(s).toFixed(1) : "?"} m from player ${passer}`);
  });

  await step("steering", async () => {
    // Whoever the person steers now: the receiver of the pass, or the one chasing the ball.
    const steering = (s) => s.match && s.match.user && s.match.status === "on" &&
                            ["States.Player.ChaseBall", "States.Player.ControlBall"].includes(s.match.user.state);
    let s = await waitForState(page, steering, 10000);
    check("the person steers a player after the pass", steering(s), JSON.stringify(s.match && s.match.user));
    const base = await where("TouchOverlay/Control/TouchControls/Stick/Base");
    const x = base.x + base.width / 2;
    const y = base.y + base.height / 2;
    // The left thumb lands on the stick and drags to the right; the right thumb holds sprint.
    const drag = await touchDrag(phone, {id: 1, x, y}, {x: x + 70, y}, 8);
    s = await waitForState(page, (s) => s.stick.Horizontal > 0.9, 1000);
    check("the stick reads the drag: full right", s.stick.Horizontal > 0.9 && Math.abs(s.stick.Vertical) < 0.1,
          JSON.stringify(s.stick));
    const sprint = await where("TouchOverlay/Control/TouchControls/Sprint");
    await drag.second({id: 2, x: sprint.x + sprint.width / 2, y: sprint.y + sprint.height / 2});
    s = await waitForState(page, (s) => s.buttons.Sprint === true, 1000);
    check("a second thumb holds sprint while the first steers", s.buttons.Sprint === true && s.stick.Horizontal > 0.9,
          JSON.stringify({stick: s.stick, buttons: s.buttons}));
    await screenshot(page, "phone-match.png");
    // How the steered player moves while the thumbs hold: the game may hand the stick to a team-mate
    // nearer the ball on the way, so each stretch counts for the player steered through it, until
    // half a second of the game's time has been steered in open play (a loaded machine draws few
    // pictures).
    let dz = 0;
    let dx = 0;
    let steeredFor = 0;
    let last = s;
    for (const until = Date.now() + 8000; Date.now() < until && steeredFor < 0.5;) {
      await page.waitForTimeout(50);
      s = await state();
      const kit = s.match && s.match.user && s.match.user.kitNumber;
      // A stretch counts only in open play: at a stoppage (a foul, the ball out) the players walk to
      // their places whatever the stick says.
      if (kit !== undefined && last.match && last.match.user && last.match.user.kitNumber === kit &&
          s.match.status === "on" && last.match.status === "on") {
        const a = last.match.user.players[String(kit)];
        const b = s.match.user.players[String(kit)];
        dz += b.z - a.z;
        dx += b.x - a.x;
        steeredFor += s.time - last.time;
      }
      last = s;
    }
    await drag.end();
    await page.waitForTimeout(100);
    // The stick's right is +z on the pitch (the way the home side attacks, to the right of the screen).
    check("the person's player runs the way the thumb dragged", steeredFor > 0.25 && dz > 1 && Math.abs(dx) < dz / 2,
          `moved (${dx.toFixed(2)}, ${dz.toFixed(2)}) m in ${steeredFor.toFixed(2)} s of steering`);
    s = await waitForState(page, (s) => s.stick.Horizontal === 0 && s.buttons.Sprint === false, 1000);
    check("lifting the thumbs lets go of the stick and sprint", s.stick.Horizontal === 0 && s.buttons.Sprint === false,
          JSON.stringify({stick: s.stick, buttons: s.buttons}));
  });

  await step("safe area", async () => {
    // A phone with a notch on the left and a bar along the bottom, as env(safe-area-inset-*)
    // would tell: what stands against the screen's edges moves inside them.
    // Where a control is once shown: the match's bar, with its pause button, is hidden through
    // every stoppage.
    const placed = async (path) => {
      const until = Date.now() + 20000;
      let w;
      while (!(w = await where(path)).shown && Date.now() < until) await page.waitForTimeout(50);
      return w;
    };
    const inside = (w) => w.shown && w.x >= 40 && w.x + w.width <= 844 - 30 && w.y + w.height <= 390 - 20;
    await page.evaluate(() => { Module.safeInsets = [40, 0, 30, 20]; });
    const s = await waitForState(page, (s) => s.safeArea.left > 0, 3000);
    check("the page tells the game its safe area", Math.abs(s.safeArea.left * 844 - 40) < 1 &&
          Math.abs(s.safeArea.bottom * 390 - 20) < 1, JSON.stringify(s.safeArea));
    check("and the least text and touch target a phone reads and hits",
          s.leastTextPixels === 12 && s.touchTargetPixels === 44, JSON.stringify(s));
    for (const path of ["GameOnMenu/Pause", "TouchOverlay/Control/TouchControls/Shoot",
                        "TouchOverlay/Control/TouchControls/Sprint", "TouchOverlay/Control/TouchControls/Stick/Base"]) {
      const w = await placed(path);
      check(`${path} keeps inside the safe area`, inside(w), JSON.stringify(w));
      if (path === "GameOnMenu/Pause") check("the pause button is a finger's height", w.height >= 44, JSON.stringify(w));
    }
    // The notch gone, the game looks again: what moved inside the safe area moves back before the
    // next step's thumbs aim at it.
    await page.evaluate(() => { Module.safeInsets = null; });
    const back = await waitForState(page, (s) => s.safeArea.left === 0 && s.safeArea.right === 0 &&
                                                 s.safeArea.bottom === 0, 3000);
    check("and hears when the safe area is the whole screen again", back.safeArea.left === 0 &&
          back.safeArea.right === 0 && back.safeArea.bottom === 0, JSON.stringify(back.safeArea));
  });

  await step("pause", async () => {
    // After a goal the match shows its celebration first. A stoppage that begins under the thumb
    // hides the button, and that tap rightly comes to nothing: the thumb taps again once the
    // button is back (three taps at most). A tap on a button still there must pause.
    let s;
    for (let taps = 0; taps < 3; ++taps) {
      const shown = Date.now() + 15000;
      while (!(await where("GameOnMenu/Pause")).reachable && Date.now() < shown) await page.waitForTimeout(50);
      const stayed = await tapControlWatched(phone, "GameOnMenu/Pause");
      s = await waitForState(page, (s) => s.timeScale === 0, 3000);
      if (s.timeScale === 0 || stayed) break;
      console.log("the match's bar went away under the thumb: tapping pause again");
    }
    check("the pause button pauses the match", s.timeScale === 0);
    await checkTall(["GamePaused/Resume", "GamePaused/TeamManagement", "GamePaused/Forfeit"]);
    await page.waitForTimeout(300);
    await screenshot(page, "phone-pause.png");
    const controls = await where("TouchOverlay/Control/TouchControls/Pass");
    check("the pause screen covers the on-screen buttons", !controls.reachable);
    // Team management over it, and back.
    await tapControl(phone, "GamePaused/TeamManagement");
    await page.waitForTimeout(300);
    check("team management opens over the pause screen", (await where("TeamManagementMenu/Close")).reachable);
    await screenshot(page, "phone-team-management.png");
    await tapControl(phone, "TeamManagementMenu/Close");
    await page.waitForTimeout(200);
    check("Done closes it", (await where("GamePaused/Resume")).reachable);
  });

  await step("a hidden page pauses", async () => {
    await tapControl(phone, "GamePaused/Resume");
    let s = await waitForState(page, (s) => s.timeScale === 1, 3000);
    check("resume plays on", s.timeScale === 1);
    await phone.setHidden(true);
    s = await state();
    const frames = s.frames;
    await page.waitForTimeout(500);
    s = await state();
    check("a hidden page stops the frames and pauses the match as the pause button does",
          !s.running && s.frames === frames && s.timeScale === 0, JSON.stringify({running: s.running, frames: s.frames, frames0: frames}));
    await phone.setHidden(false);
    await page.waitForTimeout(500);
    s = await state();
    check("shown again, the frames go on and the match waits on its pause screen", s.running && s.frames > frames &&
          s.timeScale === 0);
  });

  await step("playing on after a pause and after half time", async () => {
    // A thumb on the stick, dragged right and lifted: the game reads it.
    const steers = async (when) => {
      const back = Date.now() + 10000;
      while (!(await where("TouchOverlay/Control/TouchControls/Stick/Base")).reachable && Date.now() < back) {
        await page.waitForTimeout(50);
      }
      for (const name of ["Stick/Base", "Pass", "Shoot", "Sprint"]) {
        const w = await where(`TouchOverlay/Control/TouchControls/${name}`);
        // The stick's knob is drawn over its base.
        check(`${when}, the on-screen ${name} is there to touch`, w.shown && (w.reachable || name === "Stick/Base"),
              JSON.stringify(w));
      }
      const base = await where("TouchOverlay/Control/TouchControls/Stick/Base");
      const x = base.x + base.width / 2;
      const y = base.y + base.height / 2;
      const drag = await touchDrag(phone, {id: 1, x, y}, {x: x + 70, y}, 8);
      const s = await waitForState(page, (s) => s.stick.Horizontal > 0.9, 1000);
      await drag.end();
      check(`${when}, the stick steers`, s.stick.Horizontal > 0.9, JSON.stringify(s.stick));
    };
    // The pause screen of the step before is up.
    await tapControl(phone, "GamePaused/Resume");
    let s = await waitForState(page, (s) => s.timeScale === 1 && s.match && s.match.state !== "States.Stadium.GamePaused",
                               3000);
    check("Resume plays on", s.timeScale === 1, JSON.stringify(s.match));
    await steers("after Resume");
    // The first half runs out (a minute of play a half): its break shows this match's panel.
    const half = await waitForMatchState(page, (s) => s.match && s.match.status === "ended");
    s = half.state;
    check("the first half ends", s.match && s.match.status === "ended",
          (half.stood ? "the match clock stood still: " : "") + JSON.stringify(s.match));
    await page.waitForTimeout(500);
    await screenshot(page, "phone-half-time.png");
    const title = await where("GamePaused/Break");
    check("the half-time panel says what it is and offers the second half",
          title.shown && title.text === "HALF TIME" && (await where("GamePaused/Resume")).reachable, JSON.stringify(title));
    await tapControl(phone, "GamePaused/TeamManagement");
    await page.waitForTimeout(300);
    const row = await where("TeamManagementMenu/Home/FirstEleven/Row0/Name");
    check("team management at half time lists the person's players", row.shown && row.text.length > 2, JSON.stringify(row));
    await tapControl(phone, "TeamManagementMenu/Close");
    await page.waitForTimeout(200);
    await tapControl(phone, "GamePaused/Resume");
    s = await waitForState(page, (s) => s.match && s.match.status !== "ended", 5000);
    check("2nd Half starts the second half", s.match && s.match.status !== "ended", JSON.stringify(s.match));
    await steers("in the second half");
  });

  await step("turning the phone", async () => {
    await page.setViewportSize({width: 390, height: 844});
    await page.waitForTimeout(400);
    let s = await state();
    check("held upright, the page asks to turn the phone and the game waits",
          (await page.locator("#turn").isVisible()) && !s.running);
    await screenshot(page, "phone-turn.png");
    await page.setViewportSize({width: 844, height: 390});
    await page.waitForTimeout(400);
    s = await state();
    check("turned back, the game goes on", !(await page.locator("#turn").isVisible()) && s.running);
  });

  await step("leaving a match asks first", async () => {
    // The page asks (beforeunload) while a match is under way; the person says go.
    let asked = "";
    const answer = async (dialog) => { asked = dialog.type(); await dialog.accept(); };
    page.on("dialog", answer);
    check("a match is under way", await page.evaluate(() => Module._touchline_match_under_way()) === 1);
    await phone.reload();
    check("reloading in a match asks first", asked === "beforeunload", asked);
    asked = "";
    await phone.reload();
    check("at the main menu the page reloads without asking", asked === "", asked);
    page.off("dialog", answer);
  });

  await step("a setting outlives a reload", async () => {
    await page.waitForFunction(() => JSON.parse(Module.ccall("touchline_where", "string", ["string"], ["StartMenu/Settings"])).reachable,
                               null, {timeout: 30000});
    await tapControl(phone, "StartMenu/Settings");
    let s = await waitForState(page, (s) => s.screen === "States.GameManager.Settings", 5000);
    const before = s.settings.difficulty;
    await page.waitForTimeout(300);
    await tapControl(phone, "SettingsMenu/Hard");
    await page.waitForTimeout(300);
    await screenshot(page, "phone-settings.png");
    await checkTall(["SettingsMenu/Easy", "SettingsMenu/TwoMinutes", "SettingsMenu/Sound", "SettingsMenu/VolumeHigh",
                     "SettingsMenu/RulesOff", "SettingsMenu/Back"]);
    await tapControl(phone, "SettingsMenu/Back");
    s = await waitForState(page, (s) => s.screen === "States.GameManager.MainMenu" && s.savesPending === 0, 5000);
    check("the settings screen sets hard", s.settings.difficulty === "hard", `${before} -> ${s.settings.difficulty}`);
    await phone.reload();
    s = await waitForState(page, (s) => s.screen === "States.GameManager.MainMenu", 30000);
    check("after a reload the game starts with hard", s.settings.difficulty === "hard", s.settings.difficulty);
  });

  await step("a damaged stored settings file", async () => {
    await page.evaluate(() => new Promise((done) => {
      Module.FS.writeFile("/Saves/settings.binary", new Uint8Array([0, 1, 0, 0, 0, 255, 255, 255, 255, 7, 7]));
      Module.FS.syncfs(false, done);
    }));
    await phone.reload();
    const s = await waitForState(page, (s) => s.screen === "States.GameManager.MainMenu", 30000);
    check("a damaged settings file gives the defaults, as on the desktop", s.settings.difficulty === "normal" &&
          s.settings.music === true && s.settings.halfLength === 1, JSON.stringify(s.settings));
  });

  await step("offline", async () => {
    const controlled = await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      return navigator.serviceWorker.controller !== null;
    });
    check("the service worker keeps the game", controlled);
    await phone.context.setOffline(true);
    await phone.reload();
    const s = await waitForState(page, (s) => s.screen === "States.GameManager.MainMenu", 30000);
    check("with no network the game starts from what the service worker kept", s.screen === "States.GameManager.MainMenu");
    await phone.context.setOffline(false);
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    check("the manifest asks for a landscape game on the home screen with its icons",
          manifest.display === "fullscreen" && manifest.orientation === "landscape" && manifest.icons.length >= 2);
  });

  await step("a sharper screen", async () => {
    // Three device pixels to the CSS pixel, as many phones have.
    // A first visit of its own, with the browser's cache as a browser has it (the first phone's
    // held data turns that cache off).
    const before = server.requests.length;
    const sharp = await openPhone(server.url, {pixelRatio: 3});
    try {
      await sharp.started();
      // The service worker keeps what the page downloaded rather than downloading it again.
      await sharp.page.evaluate(async () => { await navigator.serviceWorker.ready; });
      const sent = {};
      for (const r of server.requests.slice(before)) {
        const file = r.path.split("?")[0];
        if (r.method === "GET" && r.status === 200) sent[file] = (sent[file] || 0) + 1;
      }
      const twice = Object.entries(sent).filter(([, count]) => count > 1);
      check("a first visit downloads each file once, the service worker's install included",
            twice.length === 0 && sent["/touchline.wasm"] === 1 && sent["/touchline.data"] === 1, JSON.stringify(sent));
      const s = await waitForState(sharp.page, (s) => s.frames > 0, 20000);
      check("on a screen of pixel ratio 3 the canvas is drawn at 2532 x 1170 device pixels",
            s.canvas.width === 2532 && s.canvas.height === 1170 && s.canvas.pixelRatio === 3, JSON.stringify(s.canvas));
      check("and shows no console error either", sharp.errors.length === 0, sharp.errors.join(" | "));
    } finally {
      await sharp.close();
    }
  });

  await step("a seed that is not a whole number", async () => {
    // Too large for a 64-bit seed, or not written in decimal digits: said on the console and left
    // aside, and the game starts as with no seed at all.
    for (const query of ["?seed=1e300", "?seed=18446744073709551616", "?seed=0x10", "?seed=-3"]) {
      const odd = await openPhone(server.url, {query});
      try {
        await odd.started();
        const s = await waitForState(odd.page, (s) => s.frames > 0, 20000);
        check(`${query} starts the game`, s.frames > 0);
        check(`${query} is said on the console`,
              odd.logs.some((line) => line.includes("is not a whole number") && line.includes("seed 1")),
              odd.logs.join(" | "));
        check(`${query} shows no console error`, odd.errors.length === 0, odd.errors.join(" | "));
      } finally {
        await odd.close();
      }
    }
  });

  await step("a computer's browser", async () => {
    // No touch screen: the mouse presses the menus, and no on-screen control is drawn.
    const desk = await openPhone(server.url, {device: {viewport: {width: 1280, height: 720}, hasTouch: false, isMobile: false}});
    try {
      await desk.started();
      await desk.page.waitForFunction(
          () => JSON.parse(Module.ccall("touchline_where", "string", ["string"], ["StartMenu/Play"])).reachable, null,
          {timeout: 20000});
      const play = await desk.where("StartMenu/Play");
      await desk.page.mouse.click(play.x + play.width / 2, play.y + play.height / 2);
      const s = await waitForState(desk.page, (s) => s.screen === "States.GameManager.SelectSides", 5000);
      check("a mouse click on Play opens the side screen", s.screen === "States.GameManager.SelectSides", s.screen);
      check("a screen without touch shows no touch controls", s.touchScreen === false);
      check("and shows no console error", desk.errors.length === 0, desk.errors.join(" | "));
    } finally {
      await desk.close();
    }
  });

  check("the page shows no console error", phone.errors.length === 0, phone.errors.join(" | "));
} finally {
  await phone.close();
  await server.close();
}

finish();
