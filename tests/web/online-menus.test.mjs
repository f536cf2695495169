// The phone's online menus: headless Chromium as a phone opens the game from `touchline serve`,
// finds "Online" on the main menu (which a plain file server's page does not offer), is refused a
// code that names no room on the letter pad, hosts a room from the menu, and a headless desktop
// peer (`touchline play --online`) joins it with the code the phone shows. Both play the first few
// hundred frames of the match, their digests compared every 60 frames, and are stopped there: a
// whole match drawn by the processor costs minutes that the CI cannot spend.
//
//     node tests/web/online-menus.test.mjs [DESKTOP_BUILD (build/ci)] [WEB_BUILD (build/web)]
//
// The last line is "N passed, N failed"; the exit code is 1 when anything failed.

import {mkdirSync, mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {checks, checkTall as checkTallOn, openPhone, startProgram, startRelay, tapControl, waitForState} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const desktop = path.resolve(process.argv[2] || path.join(root, "build/ci"));
const web = path.resolve(process.argv[3] || path.join(root, "build/web"));
const shots = path.resolve(root, process.env.TOUCHLINE_PHONE_SCREENSHOTS || path.join(web, "screenshots"));
mkdirSync(shots, {recursive: true});
// The match's frames played before both are stopped: six digests compared.
const kFrames = 400;

const {check, finish} = checks();

const kMainMenu = "States.GameManager.MainMenu";

const checkTall = (paths) => checkTallOn(phone, check, paths);

// The header of `panel` counts the online way's steps, not the local one's.
async function checkOnlineStep(panel, expected) {
  const online = await phone.where(`${panel}/OnlineStep`);
  const local = await phone.where(`${panel}/Header/Step`);
  check(`${panel} says ${expected}`, online.shown && online.text === expected && !local.shown,
        JSON.stringify({online, local}));
}

// The usual team and kit screens, the person's own half (`half`) given another team.
async function throughTeamsAndKits(half) {
  let s = await waitForState(phone.page, (st) => st.screen === "States.GameManager.SelectTeams", 10000);
  check(`the ${half.toLowerCase()} side's team is chosen first`, s.screen === "States.GameManager.SelectTeams", s.screen);
  await phone.page.waitForTimeout(300);
  await checkOnlineStep("SelectTeamsMenu", "STEP 1 OF 3");
  await tapControl(phone, `SelectTeamsMenu/${half}/NextTeam`);
  await tapControl(phone, "SelectTeamsMenu/Next");
  s = await waitForState(phone.page, (st) => st.screen === "States.GameManager.SelectKits", 10000);
  check("then his kit", s.screen === "States.GameManager.SelectKits", s.screen);
  await phone.page.waitForTimeout(300);
  await checkOnlineStep("SelectKitsMenu", "STEP 2 OF 3");
  await tapControl(phone, "SelectKitsMenu/Next");
}
const work = mkdtempSync(path.join(tmpdir(), "touchline-online-menus-"));
const touchline = path.join(desktop, "touchline");
const {serve, port} = await startRelay(touchline, path.join(web, "site"), path.join(work, "relay"), work);
let phone;
let guest;
try {
  if (!check("touchline serve starts", port > 0, serve.output())) throw new Error("no relay");
  phone = await openPhone(`http://127.0.0.1:${port}/`);
  await phone.started();
  let s = await waitForState(phone.page, (st) => st.screen === kMainMenu, 30000);
  check("the main menu follows", s.screen === kMainMenu, s.screen);
  // The title card covers the menu for its first seconds.
  await phone.page.waitForFunction(
      () => JSON.parse(Module.ccall("touchline_where", "string", ["string"], ["StartMenu/Online"])).reachable, null,
      {timeout: 20000});
  check("a page its relay served offers Online", (await phone.where("StartMenu/Online")).shown);
  await phone.page.screenshot({path: path.join(shots, "phone-online-main-menu.png")});

  // The letter pad: a code no room has is refused on the screen, and no room is made.
  await tapControl(phone, "StartMenu/Online");
  s = await waitForState(phone.page, (st) => st.screen === "States.GameManager.OnlineMenu", 10000);
  check("Online opens its menu", s.screen === "States.GameManager.OnlineMenu", s.screen);
  await checkTall(["OnlineMenu/Host", "OnlineMenu/Join", "OnlineMenu/Watch", "OnlineMenu/Back"]);
  await tapControl(phone, "OnlineMenu/Join");
  await throughTeamsAndKits("Away");
  s = await waitForState(phone.page, (st) => st.screen === "States.GameManager.OnlineJoin", 10000);
  check("the guest's team and kit lead on to the code", s.screen === "States.GameManager.OnlineJoin", s.screen);
  await checkTall(["OnlineCodeMenu/Pad/A", "OnlineCodeMenu/Pad/Z", "OnlineCodeMenu/Pad/Delete", "OnlineCodeMenu/Join",
                   "OnlineCodeMenu/Back"]);
  for (const key of ["Q", "Z", "Q", "Delete", "Z", "Q", "Z", "Q"]) await tapControl(phone, `OnlineCodeMenu/Pad/${key}`);
  const typed = (await phone.where("OnlineCodeMenu/Card/Code")).text;
  check("the pad types the code", typed === "Q Z Z Q Z Q", typed);
  await tapControl(phone, "OnlineCodeMenu/Join");
  let status = "";
  for (let i = 0; i < 100 && !status.includes("no room"); ++i) {
    await phone.page.waitForTimeout(100);
    status = (await phone.where("OnlineCodeMenu/Card/Status")).text || "";
  }
  check("a code that names no room is refused", status === "there is no room with that code", status);
  await phone.page.screenshot({path: path.join(shots, "phone-online-no-room.png")});
  await tapControl(phone, "OnlineCodeMenu/Back");
  await waitForState(phone.page, (st) => st.screen === "States.GameManager.OnlineMenu", 10000);

  // Hosting: a team of his own, then the code shows large, and the desktop joins with it.
  await tapControl(phone, "OnlineMenu/Host");
  await throughTeamsAndKits("Home");
  s = await waitForState(phone.page, (st) => st.online && st.online.room && st.online.stage === "lobby", 20000);
  const code = s.online ? s.online.room : "";
  check("hosting from the menu makes a room", /^[A-Z]{6}$/.test(code), JSON.stringify(s.online));
  // The screen says it at its next frame.
  let shown = "";
  for (let i = 0; i < 50 && shown !== code; ++i) {
    shown = (await phone.where("OnlineHostMenu/Card/Code")).text;
    if (shown !== code) await phone.page.waitForTimeout(100);
  }
  check("the host's screen shows the room's code", shown === code, `${shown} for ${code}`);
  await phone.page.screenshot({path: path.join(shots, "phone-online-host.png")});
  guest = startProgram(touchline, ["play", "--online", `ws://127.0.0.1:${port}`, "--room", code, "--side", "away",
                                   "--json"], work);
  s = await waitForState(phone.page, (st) => st.online && st.online.stage === "playing", 60000);
  check("the desktop joins the phone's room and the match starts", s.online && s.online.stage === "playing",
        JSON.stringify(s.online));
  check("the phone, the host, plays the home side", s.online && s.online.side === "home", JSON.stringify(s.online));
  s = await waitForState(phone.page, (st) => !st.online || st.online.stage !== "playing" || st.online.frame >= kFrames,
                         240000);
  check(`both play ${kFrames} frames of the match`, s.online && s.online.stage === "playing" &&
        s.online.frame >= kFrames, JSON.stringify(s.online));
  await phone.page.screenshot({path: path.join(shots, "phone-online-menus-match.png")});
  const disagreed = (text) => text.includes("disagreed");
  check("their digests agree", !disagreed(s.online ? s.online.status : "") && !disagreed(guest.errors()) &&
        !disagreed(serve.output() + serve.errors()), guest.errors());
  check("the desktop peer is still playing", guest.child.exitCode === null, guest.errors());
  check("the phone's page said nothing wrong", phone.errors.length === 0, phone.errors.join("\n"));
} catch (error) {
  check("the online menus test runs", false, error.stack || String(error));
} finally {
  if (guest) guest.child.kill("SIGKILL");
  if (phone) await phone.close();
  serve.child.kill("SIGKILL");
  rmSync(work, {recursive: true, force: true});
}
finish();
