// The web game's size and speed, measured here: the bytes a phone downloads (as built, and
// compressed as a web server would send them), what a first visit downloads (the service worker's
// install included), the time from navigation to the game's first picture and to its first
// picture of the main menu in headless Chromium, and during a match at device pixel ratios 1, 2
// and 3 the pictures a second and the game's speed against real time, with this machine's core
// count.
//
//     node tests/web/measure.mjs [build/web/site]

import {readFileSync, statSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";
import {brotliCompressSync, constants, gzipSync} from "node:zlib";

import {openPhone, serve, tap, tapControl, waitForState} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, "../../build/web/site"));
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

// Bytes the server sent, by file, from a first visit until the service worker holds the game.
async function firstVisit(server) {
  const before = server.requests.length;
  const phone = await openPhone(server.url);
  await phone.started();
  await phone.page.evaluate(async () => { await navigator.serviceWorker.ready; });
  await phone.page.waitForTimeout(1000);
  await phone.close();
  let bytes = 0;
  const sent = {};
  for (const r of server.requests.slice(before)) {
    const file = r.path.split("?")[0];
    if (r.method !== "GET" || r.status !== 200) continue;
    sent[file] = (sent[file] || 0) + 1;
    bytes += statSync(path.join(site, file === "/" ? "index.html" : file)).size;
  }
  console.log(`a first visit downloads ${megabytes(bytes)} (goal 4 MB, each file once): ${JSON.stringify(sent)}`);
}

async function matchFrames(url, pixelRatio) {
  const phone = await openPhone(url, {pixelRatio});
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
  const start = Date.now();
  await page.waitForTimeout(kMatchSeconds * 1000);
  const after = await phone.state();
  const seconds = (Date.now() - start) / 1000;
  const pictures = after.frameTimes.pictures - before.frameTimes.pictures;
  const gameSeconds = after.time - before.time;
  console.log(`a match in play for ${seconds.toFixed(1)} s at 844x390, pixel ratio ${pixelRatio} ` +
              `(${after.canvas.width}x${after.canvas.height}): ${(pictures / seconds).toFixed(1)} pictures a second, ` +
              `game speed ${(gameSeconds / seconds).toFixed(2)} of real time, ` +
              `${after.frameTimes.work.toFixed(2)} ms of game frames and drawing a picture (recent average), ` +
              `${after.frameTimes.interval.toFixed(2)} ms between pictures`);
  await phone.close();
}

const server = await serve(site);
try {
  console.log(`${os.cpus().length} cores (${os.cpus()[0].model}), Chromium ${site}`);
  sizes();
  await firstVisit(server);
  await startTimes(server.url);
  for (const pixelRatio of [1, 2, 3]) await matchFrames(server.url, pixelRatio);
} finally {
  await server.close();
}
