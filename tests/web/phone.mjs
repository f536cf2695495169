// What the browser tests and the measurements share: a static server for the web build, Debian's
// Chromium as a phone held sideways (844 x 390, touch), the page's test query, and thumbs.

import {spawn} from "node:child_process";
import {createServer} from "node:net";

import {chromium} from "playwright-core";

export const kChromium = process.env.TOUCHLINE_CHROMIUM || "/usr/bin/chromium";
export const kPhone = {viewport: {width: 844, height: 390}, deviceScaleFactor: 1, hasTouch: true, isMobile: true};

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.unref();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// python3 -m http.server over `directory`, as the README serves the game. `requests` lists what
// it has answered, from its log: {method, path, status} each.
export async function serve(directory) {
  const port = await freePort();
  const child = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1", "--directory", directory],
                      {stdio: ["ignore", "ignore", "pipe"]});
  const requests = [];
  let partial = "";
  child.stderr.setEncoding("utf8");
  child.stderr.on("data", (text) => {
    const lines = (partial + text).split("\n");
    partial = lines.pop();
    for (const line of lines) {
      const found = /"(\w+) (\S+) HTTP\/[\d.]+" (\d{3})/.exec(line);
      if (found) requests.push({method: found[1], path: found[2], status: Number(found[3])});
    }
  });
  const url = `http://127.0.0.1:${port}/`;
  for (let tries = 0; tries < 100; ++tries) {
    try {
      await fetch(url, {method: "HEAD"});
      return {url, requests, close: async () => child.kill()};
    } catch {
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
  child.kill();
  throw new Error(`the server on port ${port} did not start`);
}

export async function launch() {
  return chromium.launch({
    executablePath: kChromium,
    args: ["--no-sandbox", "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
           "--disable-component-update"],
  });
}

// The page's answer to its test query.
export async function readState(page) {
  return page.evaluate(() => JSON.parse(Module.ccall("touchline_state", "string", [], [])));
}

// Polls the page until `wanted(state)` holds or `timeout` ms pass; the last state either way.
export async function waitForState(page, wanted, timeout) {
  const end = Date.now() + timeout;
  for (;;) {
    const s = await readState(page);
    if (wanted(s) || Date.now() > end) return s;
    await page.waitForTimeout(50);
  }
}

// A test file's tally: check(name, ok, detail) prints "ok" or "FAIL" with the detail and counts it,
// and finish() prints "N passed, N failed" and ends the process, with 1 when anything failed.
export function checks() {
  let passed = 0;
  let failed = 0;
  return {
    check(name, ok, detail = "") {
      if (ok) {
        ++passed;
        console.log(`ok    ${name}`);
      } else {
        ++failed;
        console.log(`FAIL  ${name}${detail ? ": " + detail : ""}`);
      }
      return ok;
    },
    finish() {
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(failed ? 1 : 0);
    },
  };
}

// Checks with `check` that each control at `paths` is shown at least 44 CSS pixels high on the
// phone: a target a finger hits.
export async function checkTall(phone, check, paths) {
  for (const p of paths) {
    const w = await phone.where(p);
    check(`${p} is a finger's height`, w.shown && w.height >= 44, JSON.stringify(w));
  }
}

// Waits for `wanted` while the match clock keeps moving: a slow machine plays the match more
// slowly than real time, so a wait for the end of a half is bounded by the clock standing still
// for `stall` ms (a match that hangs) and by `limit` ms in all.
export async function waitForMatchState(page, wanted, {stall = 45000, limit = 480000} = {}) {
  const end = Date.now() + limit;
  let clock = null;
  let moved = Date.now();
  for (;;) {
    const s = await readState(page);
    if (wanted(s)) return {state: s, stood: false};
    const now = Date.now();
    const at = s.match ? `${s.match.minute}:${s.match.second}` : null;
    if (at !== clock) {
      clock = at;
      moved = now;
    }
    if (now - moved > stall || now > end) return {state: s, stood: now - moved > stall};
    await page.waitForTimeout(100);
  }
}

// The page opened on a phone; console errors and uncaught exceptions are collected in `errors`,
// and every console line in `logs`.
// With `holdData`, the data package is held back until phone.releaseData(), so that the loading
// screen can be seen part way; `pixelRatio` is the device's pixels per CSS pixel, and `device`
// another screen than the phone's.
export async function openPhone(url, {query = "?seed=1", holdData = false, pixelRatio = 1, device = kPhone} = {}) {
  const browser = await launch();
  const context = await browser.newContext({...device, deviceScaleFactor: pixelRatio});
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  let releaseData = () => {};
  if (holdData) {
    const released = new Promise((resolve) => { releaseData = resolve; });
    await page.route("**/touchline.data", async (route) => {
      await released;
      await route.continue();
    });
  }
  const errors = [];
  const logs = [];
  page.on("console", (message) => {
    logs.push(message.text());
    if (message.type() === "error") errors.push(message.text());
  });
  page.on("pageerror", (error) => errors.push(error.message));
  const started = () => page.waitForFunction(() => document.body.classList.contains("started") ||
                                                   document.body.classList.contains("failed"), null, {timeout: 60000});
  await page.goto(url + query, {waitUntil: "commit"});
  await page.waitForSelector("#loading", {state: "attached"});
  const phone = {
    browser, context, page, cdp, errors, logs, started,
    releaseData: () => releaseData(),
    state: () => readState(page),
    where: (path) => page.evaluate((p) => JSON.parse(Module.ccall("touchline_where", "string", ["string"], [p])), path),
    reload: async () => {
      await page.reload({waitUntil: "commit"});
      await started();
    },
    // The page put away (another tab, the phone's home screen) or brought back, as the browser
    // tells it: document.hidden and a visibilitychange event.
    setHidden: (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
      Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden),
    close: () => browser.close(),
  };
  return phone;
}

// A thumb's tap at (x, y): down for a tenth of a second, as long as a quick tap lasts (several of
// the game's frames, where playwright's own tap lifts the finger at once).
export async function tap(phone, x, y) {
  const point = {x, y, id: 9};
  await phone.cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [point]});
  await phone.page.waitForTimeout(100);
  await phone.cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
}

// A tap in the middle of the control at `path`, where a thumb would put it.
export async function tapControl(phone, path) {
  const w = await phone.where(path);
  if (!w.shown || !w.reachable) throw new Error(`${path} cannot be tapped: ${JSON.stringify(w)}`);
  await tap(phone, w.x + w.width / 2, w.y + w.height / 2);
}

// As tapControl, and whether the control was still shown and reachable as the thumb lifted: a
// control the game hid under the thumb (the match's bar goes in every stoppage) rightly takes no
// tap, as a person finds, who taps again once it is back.
export async function tapControlWatched(phone, path) {
  const w = await phone.where(path);
  if (!w.shown || !w.reachable) throw new Error(`${path} cannot be tapped: ${JSON.stringify(w)}`);
  const point = {x: w.x + w.width / 2, y: w.y + w.height / 2, id: 9};
  await phone.cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: [point]});
  await phone.page.waitForTimeout(100);
  const at = await phone.where(path);
  await phone.cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  return at.shown && at.reachable;
}

// A thumb put down at `from` and dragged to `to` in `steps` moves, left there. The answer can
// put a second thumb down while the first holds (`second`), and lift them all (`end`).
export async function touchDrag(phone, from, to, steps) {
  const points = [{x: from.x, y: from.y, id: from.id}];
  const send = (type) => phone.cdp.send("Input.dispatchTouchEvent", {type, touchPoints: points.map((p) => ({...p}))});
  await send("touchStart");
  for (let i = 1; i <= steps; ++i) {
    points[0].x = from.x + ((to.x - from.x) * i) / steps;
    points[0].y = from.y + ((to.y - from.y) * i) / steps;
    await send("touchMove");
    await phone.page.waitForTimeout(16);
  }
  return {
    second: async (other) => {
      points.push({x: other.x, y: other.y, id: other.id});
      await send("touchStart");
    },
    end: async () => {
      points.length = 0;
      await send("touchEnd");
    },
  };
}

// A program of the desktop build, its output collected as it comes; `done` is its exit code.
export function startProgram(program, args, cwd) {
  const child = spawn(program, args, {cwd, stdio: ["ignore", "pipe", "pipe"]});
  let out = "";
  let err = "";
  child.stdout.on("data", (d) => (out += d));
  child.stderr.on("data", (d) => (err += d));
  const done = new Promise((resolve) => child.on("exit", (code) => resolve(code)));
  return {child, output: () => out, errors: () => err, done};
}

// `touchline serve` on a free loopback port, serving `site` and keeping its rooms' logs under
// `logs`; `port` is 0 if it did not say its address within five seconds.
export async function startRelay(touchline, site, logs, cwd) {
  const serve = startProgram(touchline, ["serve", "--port", "0", "--site", site, "--logs", logs], cwd);
  let port = 0;
  for (let i = 0; i < 100 && !port; ++i) {
    const found = (serve.output() + serve.errors()).match(/ws:\/\/127\.0\.0\.1:(\d+)/);
    if (found) port = Number(found[1]);
    else await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return {serve, port};
}
