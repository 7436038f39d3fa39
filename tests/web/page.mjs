// Helpers of the browser tests: the page's server, Chromium on a phone's touch screen, and the
// game's answers through the page's Module.fourfall.
import { spawn, execFileSync } from "node:child_process";
import { once } from "node:events";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { setTimeout as sleep } from "node:timers/promises";
import { chromium } from "playwright-core";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const SITE = process.env.FOURFALL_WEB_SITE || path.join(ROOT, "build-web");
export const SHOTS = process.env.FOURFALL_WEB_SHOTS || path.join(SITE, "screenshots");

// Starts a server on loopback that says its address on standard output; resolves to the address,
// the process and what it writes on standard error. `what` names it in the failures.
export async function startServer(command, args, what, seconds) {
  const server = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"] });
  const log = [];
  server.stderr.on("data", (chunk) => log.push(String(chunk)));
  let output = "";
  const address = await Promise.race([
    // Read with a listener that stays, not a loop that would close the pipe once it has the
    // address: the server, writing on into a closed pipe, would stop.
    new Promise((resolve, reject) => {
      server.stdout.on("data", (chunk) => {
        output += chunk;
        const match = output.match(/http:\/\/127\.0\.0\.1:\d+\//);
        if (match) resolve(match[0]);
      });
      server.on("exit", () => reject(new Error(`${what} stopped: ` + log.join(""))));
    }),
    sleep(seconds * 1000).then(() => {
      throw new Error(`${what} did not start in ${seconds} s: ` + log.join(""));
    }),
  ]);
  return { address, server, log };
}

// Serves the page of `folder` on `port` of loopback (0: a free one); resolves to its address and
// the server process.
export async function servePage({ folder = SITE, port = 0 } = {}) {
  const serve = path.join(ROOT, "scripts/serve-web");
  const { address, server, log } = await startServer("python3", [serve, "--port", String(port), "--folder", folder], "the page's server", 15);
  await answering(address, server, log);
  return { address, server, log };
}

// Waits until the server answers a request for the page, so that the browser never finds the
// port closed: the readiness line alone has once not been enough on a loaded machine.
async function answering(address, server, log) {
  const deadline = Date.now() + 15000;
  for (;;) {
    try {
      const response = await fetch(address, { method: "HEAD" });
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    if (server.exitCode !== null) throw new Error("the page's server stopped: " + log.join(""));
    if (Date.now() > deadline) throw new Error(`the page's server at ${address} does not answer: ` + log.join(""));
    await sleep(100);
  }
}

// Stops the server unless it has stopped already (a killed process has no exit code, only the
// signal).
export async function stopServer(server) {
  if (server.exitCode === null && server.signalCode === null) {
    server.kill();
    await once(server, "exit");
  }
}

// Debian's Chromium, wherever PATH has it.
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error("no chromium on PATH: apt-get install chromium");
}

// Headless Chromium lets every page play sound. A phone's browser does not: an audio context
// starts suspended and resumes only while the page handles a gesture, and the start of a touch
// is none (its end is); once it has run, it may be suspended and resumed at any time.
function phoneAutoplayPolicy() {
  const gestures = ["touchend", "pointerup", "click", "mousedown", "keydown"];
  const Native = window.AudioContext;
  window.AudioContext = class extends Native {
    constructor(...options) {
      super(...options);
      Native.prototype.suspend.call(this);
      this.hasRun = false;
    }
    resume() {
      if (this.hasRun || (window.event && gestures.includes(window.event.type))) {
        this.hasRun = true;
        return super.resume();
      }
      return Promise.resolve();
    }
  };
}

// A phone: 390 x 844 page pixels at three device pixels each, touch only (unless `screen` says
// another size and density).
export async function launchPhone(screen = {}) {
  const browser = await chromium.launch({
    executablePath: chromiumPath(),
    // WebGL in software, as a machine without a graphics card has it; shared memory in /tmp,
    // which containers keep larger than /dev/shm.
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-dev-shm-usage"],
    timeout: 60000,
  });
  const { width = 390, height = 844, scale = 3, mobile = true } = screen;
  const context = await browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    isMobile: mobile,
    hasTouch: true,
  });
  await context.addInitScript(phoneAutoplayPolicy);
  return { browser, context };
}

// The page served and a phone's browser launched for one test (`screen` as launchPhone takes
// it); both stop when the test ends. The server stopped is the one `phone.server` holds then, as
// a test may serve another build in its place.
export async function servePhone(t, screen) {
  const phone = await servePage();
  const { browser, context } = await launchPhone(screen);
  t.after(async () => {
    await browser.close();
    await stopServer(phone.server);
  });
  phone.context = context;
  return phone;
}

// Opens a page of the context that keeps what the page logs, for failure messages.
export async function openPage(context) {
  const page = await context.newPage();
  page.fourfallLog = [];
  page.on("console", (message) => page.fourfallLog.push(`${message.type()}: ${message.text()}`));
  page.on("pageerror", (error) => page.fourfallLog.push(`page error: ${error.message}`));
  return page;
}

export function lastLog(page, lines = 30) {
  return page.fourfallLog.slice(-lines).join("\n");
}

// Waits for the game's first frame; resolves to its time in ms since the navigation began.
export async function firstFrame(page) {
  await page.waitForFunction(() => window.fourfallFirstFrameMs, null, { timeout: 60000 }).catch((error) => {
    throw new Error(`no first frame: ${error.message}\n${lastLog(page)}`);
  });
  return page.evaluate(() => window.fourfallFirstFrameMs);
}

// Opens the game at `address` in a new page of the context and waits for its first frame.
export async function openGame(context, address) {
  const page = await openPage(context);
  await page.goto(address);
  await firstFrame(page);
  return page;
}

export function state(page) {
  return page.evaluate(() => Module.fourfall.state());
}

// Polls the game's state until `test` holds for it; fails with the last state and the log.
export async function until(page, what, test, timeout = 20000) {
  const end = Date.now() + timeout;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (last && test(last)) return last;
    await sleep(50);
  }
  const widgets = last && last.widgets ? Object.keys(last.widgets).length : 0;
  throw new Error(
    `waited ${timeout} ms for ${what}; last screen ${last && last.screen}, ${widgets} widgets, ` +
      `game ${JSON.stringify(last && last.game && { state: last.game.stateName, shape: !!last.game.shape })}\n${lastLog(page)}`,
  );
}

// Polls a function in the page until it returns a truthy value. Playwright's waitForFunction
// takes the promise an async function returns as truthy at once, so service worker and cache
// questions, which are all asynchronous, are asked here instead.
export async function untilInPage(page, what, test, arg, timeout = 30000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    const result = await page.evaluate(test, arg);
    if (result) return result;
    await sleep(200);
  }
  throw new Error(`waited ${timeout} ms for ${what}\n${lastLog(page)}`);
}

export function shown(s, name) {
  const widget = s.widgets[name];
  return !!widget && widget.visible && widget.clickable !== false;
}

export async function locate(page, name) {
  const at = await page.evaluate((widget) => Module.fourfall.locate(widget), name);
  if (!at) throw new Error(`no widget ${name} on the screen`);
  return at;
}

// A finger on the phone's screen, through the browser's own touch input.
export class Finger {
  constructor(page, session) {
    this.page = page;
    this.session = session;
  }

  static async on(page) {
    return new Finger(page, await page.context().newCDPSession(page));
  }

  touch(type, x, y) {
    const touchPoints = type === "touchEnd" ? [] : [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
    return this.session.send("Input.dispatchTouchEvent", { type, touchPoints });
  }

  async tap(x, y) {
    await this.touch("touchStart", x, y);
    await sleep(60);
    await this.touch("touchEnd", x, y);
  }

  async tapWidget(name) {
    const at = await locate(this.page, name);
    await this.tap(at.x, at.y);
  }

  // Presses at (x, y), moves to (toX, y) in `steps` frames' time, lets go.
  async drag(x, y, toX, steps = 12) {
    await this.touch("touchStart", x, y);
    await sleep(50);
    for (let i = 1; i <= steps; i++) {
      await this.touch("touchMove", x + ((toX - x) * i) / steps, y);
      await sleep(20);
    }
    await sleep(50);
    await this.touch("touchEnd", toX, y);
  }
}

export async function screenshot(page, name) {
  mkdirSync(SHOTS, { recursive: true });
  const file = path.join(SHOTS, name);
  await page.screenshot({ path: file });
  return file;
}

// When the page's IndexedDB last received the preference file (ms since 1970), or 0.
export function storedPrefsTime(page) {
  return page.evaluate(
    () =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("fourfall-store");
        open.onerror = () => reject(open.error);
        open.onupgradeneeded = () => open.transaction.abort();
        open.onsuccess = () => {
          const db = open.result;
          const read = db.transaction("files").objectStore("files").get("/prefs/prefs.sqlite");
          read.onerror = () => reject(read.error);
          read.onsuccess = () => resolve(read.result ? read.result.saved : 0);
        };
      }).catch(() => 0),
  );
}

// Tells the page that it is hidden (as a phone does when another app comes in front) or shown again.
export function setPageHidden(page, hidden) {
  return page.evaluate((hide) => {
    if (hide) {
      Object.defineProperty(document, "hidden", { value: true, configurable: true });
      Object.defineProperty(document, "visibilityState", { value: "hidden", configurable: true });
    } else {
      delete document.hidden;
      delete document.visibilityState;
    }
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}
