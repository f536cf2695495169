// Online play between a browser and a desktop: `touchline serve` serves the browser's synthetic
// peer (build/web/netpeer) and relays; headless Chromium, as a phone, loads the page, which joins
// the room a desktop synthetic peer (touchline_netpeer) hosts, over the page's WebSocket to the
// server it came from; both play the match through and must end in the same state.
//
//     node tests/web/online.test.mjs [DESKTOP_BUILD (build/ci)] [WEB_BUILD (build/web)]
//
// The last line is "N passed, N failed"; the exit code is 1 when anything failed.

import {spawn} from "node:child_process";
import {mkdtempSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import path from "node:path";
import {fileURLToPath} from "node:url";

import {checks, kPhone, launch} from "./phone.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const desktop = path.resolve(process.argv[2] || path.join(root, "build/ci"));
const web = path.resolve(process.argv[3] || path.join(root, "build/web"));
const frames = 600;

const {check, finish} = checks();

// A program in the background; `output()` is what it printed so far, `done` its exit.
function start(program, args, cwd) {
  const child = spawn(program, args, {cwd, stdio: ["ignore", "pipe", "pipe"]});
  let out = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (out += d));
  const done = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  return {child, output: () => out, done};
}

const work = mkdtempSync(path.join(tmpdir(), "touchline-online-"));
const serve = start(path.join(desktop, "touchline"),
                    ["serve", "--port", "0", "--site", path.join(web, "netpeer"), "--logs", path.join(work, "relay")], work);
let browser;
try {
  let port = 0;
  for (let i = 0; i < 100 && !port; ++i) {
    const found = serve.output().match(/ws:\/\/127\.0\.0\.1:(\d+)/);
    if (found) port = Number(found[1]);
    else await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (!check("touchline serve starts", port > 0, serve.output())) throw new Error("no relay");

  const host = start(path.join(desktop, "touchline_netpeer"),
                     ["--relay", `ws://127.0.0.1:${port}`, "--room", "PHONES", "--side", "home", "--frames", String(frames),
                      "--timeout", "60"],
                     work);
  browser = await launch();
  const page = await (await browser.newContext(kPhone)).newPage();
  await page.goto(`http://127.0.0.1:${port}/?room=PHONES&side=away&frames=${frames}`);
  await page.waitForFunction(() => window.netpeerResult !== undefined, null, {timeout: 60000});
  const phone = JSON.parse(await page.evaluate(() => window.netpeerResult));
  const code = await host.done;
  const desk = JSON.parse(host.output().trim().split("\n").pop());
  check("the desktop hosts the room", code === 0 && desk.role === "home", host.output());
  check("the phone page plays the other side through the server it came from", phone.role === "away", JSON.stringify(phone));
  check("both play the whole match to its end", phone.outcome === "over" && desk.outcome === "over" &&
        phone.frames === frames && desk.frames === frames, JSON.stringify({phone, desk}));
  check("both end in the same state", phone.state === desk.state, `${phone.state} ${desk.state}`);
  console.log(`phone: input delay ${phone.delayMin} to ${phone.delayMax} frames, round trip ${phone.roundTrip} s, ` +
              `longest stall ${phone.longestStall} s`);
  serve.child.kill("SIGINT");
  check("the relay stops on Ctrl-C and keeps the match", (await serve.done) === 0 &&
        /its match is kept in/.test(serve.output()), serve.output());
} catch (error) {
  check("the online test runs", false, error.stack || String(error));
} finally {
  if (browser) await browser.close();
  serve.child.kill("SIGKILL");
  rmSync(work, {recursive: true, force: true});
}
finish();
