// The web game's size and speed, measured here: the bytes a phone downloads (as built, and
// compressed as a web server would send them), the time from navigation to the game's first
// picture and to its first picture of the main menu in headless Chromium, and the time a picture
// takes during a match, with this machine's core count.
//
//     node tests/web/measure.mjs [build/web]

import {readFileSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

import {openPhone, serve, tap, tapControl, waitForState} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../../build/web"));
const kLoads = 5;
const kMatchSeconds = 10;

const megabytes = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function sizes() {
  const info = JSON.parse(readFileSync(path.join(site, "build.json"), "utf8"));
  let raw = 0, gzip = 0, brotli = 0;
  console.log("file                      bytes      gzip -9    brotli");
  for (const {name} of info.files) {
    const bytes = readFileSync(path.join(site, name));
    const g = gzipSync(bytes, {level: 9}).length;
    const b = brotliCompressSync(bytes, {params: {[constants.BROTLI_PARAM_QUALITY]: 11}}).length;
    raw += bytes.length, gzip += g, brotli += b;
    console.log(`${name.padEnd(24)} ${String(bytes.length).padStart(9)} ${String(g).padStart(10)} ${String(b).padStart(9)}`);
  }
  console.log(`download: ${megabytes(raw)} as built, ${megabytes(gzip)} gzip, ${megabytes(brotli)} brotli (goals: 4 MB, 1.5 MB compressed)`);
}

async function startTimes(url) {
  const first = [], menu = [];
  for (let i = 0; i < kLoads; ++i) {
    const phone = await openPhone(url);
    await phone.started();
    const s = await waitForState(phone.page, (s) => s.frameTimes.firstMenu > 0, 30000);
    first.push(s.frameTimes.firstPicture);
    menu.push(s.frameTimes.firstMenu);
    await phone.close();
  }
  console.log(`navigation to the game's first picture: median ${median(first).toFixed(0)} ms of ${kLoads} loads ` +
              `(${first.map((t) => t.toFixed(0)).join(", ")})`);
  console.log(`navigation to the first picture of the main menu: median ${median(menu).toFixed(0)} ms ` +
              `(${menu.map((t) => t.toFixed(0)).join(", ")}; the title card stays over it for its first seconds)`);
}

async function matchFrames(url) {
  const phone = await openPhone(url);
  await phone.started();
  const {page} = phone;
  await page.waitForFunction(() => JSON.parse(Module.ccall("touchline_where", "string", ["string"], ["StartMenu/Play"])).reachable,
                             null, {timeout: 30000});
  for (const [control, screen] of [["StartMenu/Play", "SelectSides"], ["SelectSidesMenu/PlayerOneHome", "SelectSides"],
                                   ["SelectSidesMenu/Next", "SelectTeams"], ["SelectTeamsMenu/Next", "SelectKits"],
                                   ["SelectKitsMenu/Next", "MatchInfo"], ["MatchKickOffInfo/Start", null]]) {
    await tapControl(phone, control);
    if (screen) await waitForState(page, (s) => s.screen === `States.GameManager.${screen}`, 5000);
    await page.waitForTimeout(300);
  }
  for (const end = Date.now() + 20000; !(await phone.where("LoadMatch/StartText")).shown && Date.now() < end;) {
    await page.waitForTimeout(50);
  }
  await tap(phone, 422, 195);
  await waitForState(page, (s) => s.match && s.match.status !== "prepareforkickoff", 10000);
  await page.waitForTimeout(1000);
  const before = await phone.state();
  await page.waitForTimeout(kMatchSeconds * 1000);
  const after = await phone.state();
  const pictures = after.frameTimes.pictures - before.frameTimes.pictures;
  const seconds = (after.time - before.time);
  console.log(`a match in play for ${seconds.toFixed(1)} s at 844x390: ${(pictures / seconds).toFixed(1)} pictures a second, ` +
              `${after.frameTimes.work.toFixed(2)} ms of game frames and drawing a picture (recent average), ` +
              `${after.frameTimes.interval.toFixed(2)} ms between pictures`);
  await phone.close();
}

const server = await serve(site);
try {
  console.log(`${os.cpus().length} cores (${os.cpus()[0].model}), Chromium ${site}`);
  sizes();
  await startTimes(server.url);
  await matchFrames(server.url);
} finally {
  await server.close();
}
