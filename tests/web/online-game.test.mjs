// The game online between a phone and a desktop: `touchline serve` serves the web game and
// relays; a headless desktop peer (`touchline play --online`) hosts a room; headless Chromium as
// a phone opens the game from the server with ?online=CODE, joins the room over the page's
// WebSocket, plays the away side by touch (the stick dragged, pass and shoot tapped) to the
// match's end, and both see the same final score.
//
//     node tests/web/online-game.test.mjs [DESKTOP_BUILD (build/ci)] [WEB_BUILD (build/web)]
//
// The last line is "N passed, N failed"; the exit code is 1 when anything failed.

import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {checks, openPhone, startProgram, startRelay, tapControl, touchDrag, waitForState} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const desktop = path.resolve(process.argv[2] || path.join(root, "build/ci"));
const web = path.resolve(process.argv[3] || path.join(root, "build/web"));
// Screenshots of the phone's online match go to phone-online-*.png in the web build's
// screenshots/ (or $TOUCHLINE_PHONE_SCREENSHOTS).
const shots = path.resolve(root, process.env.TOUCHLINE_PHONE_SCREENSHOTS || path.join(web, "screenshots"));
mkdirSync(shots, {recursive: true});
// A match of one-minute halves, with extra time and a shoot-out at worst, is within five minutes.
const kMatchMs = 300000;

const {check, finish} = checks();

const work = mkdtempSync(path.join(tmpdir(), "touchline-online-game-"));
const {serve, port} = await startRelay(path.join(desktop, "touchline"), path.join(web, "site"), path.join(work, "relay"), work);
let phone;
try {
  if (!check("touchline serve starts", port > 0, serve.output())) throw new Error("no relay");

  const host = startProgram(path.join(desktop, "touchline"),
                     ["play", "--online", `ws://127.0.0.1:${port}`, "--room", "PHONEG", "--side", "home", "--seed", "21",
                      "--json"],
                     work);
  phone = await openPhone(`http://127.0.0.1:${port}/`, {query: "?online=PHONEG"});
  await phone.started();
  let s = await waitForState(phone.page, (st) => st.online && st.online.stage === "playing", 60000);
  check("the phone joins the desktop's room and the match starts", s.online && s.online.stage === "playing" &&
        s.online.room === "PHONEG", JSON.stringify(s.online));
  s = await waitForState(phone.page, (st) => st.match && st.match.user && st.match.user.side === "away", 30000);
  check("the phone steers the away side", s.match && s.match.user && s.match.user.side === "away",
        JSON.stringify(s.match));

  // A thumb on the stick and taps on pass and shoot, now and then, until the match is over.
  const end = Date.now() + kMatchMs;
  let touches = 0;
  let shot = false;
  for (let i = 0; Date.now() < end; ++i) {
    s = await phone.state();
    if (!s.online || s.online.stage !== "playing") break;
    const stick = await phone.where("TouchOverlay/Control/TouchControls/Stick/Base");
    if (s.match && s.match.status === "on" && stick.shown) {
      const centre = {x: stick.x + stick.width / 2, y: stick.y + stick.height / 2, id: 1};
      const drag = await touchDrag(phone, centre, {x: centre.x + (i % 2 ? 40 : -40), y: centre.y - 20, id: 1}, 4);
      await phone.page.waitForTimeout(400);
      await drag.end();
      const button = i % 3 ? "Pass" : "Shoot";
      const w = await phone.where(`TouchOverlay/Control/TouchControls/${button}`);
      if (w.shown && w.reachable) {
        await tapControl(phone, `TouchOverlay/Control/TouchControls/${button}`);
        ++touches;
      }
      if (!shot && touches === 3) {
        await phone.page.screenshot({path: path.join(shots, "phone-online-match.png")});
        shot = true;
      }
    }
    await phone.page.waitForTimeout(1500);
  }
  check("the phone plays by touch", touches > 10, `${touches} taps`);
  s = await waitForState(phone.page, (st) => st.online && st.online.stage === "over", 30000);
  check("the phone plays the match to its end", s.online && s.online.stage === "over", JSON.stringify(s.online));
  await phone.page.screenshot({path: path.join(shots, "phone-online-full-time.png")});
  const phoneScore = s.match && s.match.score;
  const code = await host.done;
  let desk = null;
  try {
    desk = JSON.parse(host.output());
  } catch {}
  check("the desktop plays the match to its end", code === 0 && desk !== null, host.errors());
  const deskScore = desk ? `${desk.home.goals}-${desk.away.goals}` : "";
  check("both see the same final score", phoneScore !== undefined && phoneScore.replace(/\s/g, "") === deskScore,
        `phone ${phoneScore}, desktop ${deskScore}`);
  console.log(`desktop: ${host.errors().trim().split("\n").pop()}`);
  check("the phone's page said nothing wrong", phone.errors.length === 0, phone.errors.join("\n"));
} catch (error) {
  check("the online game test runs", false, error.stack || String(error));
} finally {
  if (phone) await phone.close();
  serve.child.kill("SIGKILL");
  rmSync(work, {recursive: true, force: true});
}
finish();
