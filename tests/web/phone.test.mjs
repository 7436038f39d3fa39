// The page as a phone meets it: it rests when nothing moves, keeps the screen on during a game,
// buzzes and shares through the browser, and a first visit downloads the game once.
import assert from "node:assert/strict";
import { readFileSync, statSync } from "node:fs";
import { gzipSync } from "node:zlib";
import path from "node:path";
import { test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { Finger, openGame, servePhone, setPageHidden, SITE, until, untilInPage } from "./page.mjs";
import { homeReady, waitingForPlayer } from "./game.mjs";

// Stands in for the phone's own APIs, before the page runs: the animation frames the page asks
// for and the pictures WebGL draws are counted; the wake lock, the vibration and the share sheet
// record what they are asked.
function phoneRecorder() {
  const seen = (window.fourfallSeen = { frames: 0, draws: 0, vibrations: [], shared: [], locks: 0, released: 0 });
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => request((time) => {
    seen.frames++;
    callback(time);
  });
  for (const Context of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    for (const name of ["drawArrays", "drawElements"]) {
      const draw = Context.prototype[name];
      Context.prototype[name] = function (...args) {
        seen.draws++;
        return draw.apply(this, args);
      };
    }
  }
  navigator.vibrate = (pattern) => {
    seen.vibrations.push(pattern);
    return true;
  };
  Object.defineProperty(navigator, "share", {
    configurable: true,
    value: (data) => {
      seen.shared.push(data.text);
      return Promise.resolve();
    },
  });
  Object.defineProperty(navigator, "wakeLock", {
    configurable: true,
    value: {
      request: async () => {
        seen.locks++;
        const lock = new EventTarget();
        lock.release = async () => {
          seen.released++;
          lock.dispatchEvent(new Event("release"));
        };
        return lock;
      },
    },
  });
}

function seen(page) {
  return page.evaluate(() => ({ ...window.fourfallSeen }));
}

// The frames asked for and the pictures drawn over `ms` of the page at rest.
async function drawnOver(page, ms) {
  const before = await seen(page);
  await sleep(ms);
  const after = await seen(page);
  return { frames: after.frames - before.frames, draws: after.draws - before.draws };
}

async function openPhone(t) {
  const { address, log, context } = await servePhone(t);
  await context.addInitScript(phoneRecorder);
  const page = await openGame(context, address);
  return { page, finger: await Finger.on(page), log, context, address };
}

test("a page at rest draws nothing, and a tap draws at once", { timeout: 120000 }, async (t) => {
  const { page, finger } = await openPhone(t);
  await homeReady(page, "the tutorial", (s) => s.widgets.tutorialExit.visible);
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen", (s) => !s.widgets.tutorialPanel.visible);
  await sleep(1000);
  let rest = await drawnOver(page, 3000);
  assert.equal(rest.draws, 0, "the home screen draws nothing at rest");
  // The longest rest is a second: a look at what nothing announces.
  assert.ok(rest.frames <= 4, `the home screen asks for ${rest.frames} frames in 3 s`);

  await finger.tapWidget("play");
  await until(page, "a shape waiting", waitingForPlayer);
  // The character breathes while the player is there (a touch on it), then holds still.
  await finger.tapWidget("badGuy");
  assert.ok((await drawnOver(page, 1000)).draws > 0, "the character breathes");
  await sleep(7000);
  rest = await drawnOver(page, 3000);
  assert.equal(rest.draws, 0, "a shape waiting for a player who looked away draws nothing");
  assert.ok(rest.frames <= 4, `the game screen asks for ${rest.frames} frames in 3 s`);

  const before = await seen(page);
  await finger.tapWidget("pauseButton");
  await untilInPage(page, "a picture after the tap", (draws) => window.fourfallSeen.draws > draws, before.draws, 1000);
  await until(page, "the pause menu", (s) => s.widgets.homeButton && s.widgets.homeButton.visible);
  // What rested was the game's own picture, every sprite of it there.
  const missing = page.fourfallLog.filter((line) => /missing/.test(line));
  assert.deepEqual(missing, [], "every picture is read");
});

test("the screen stays on during a game, and the phone buzzes and shares", { timeout: 120000 }, async (t) => {
  const { page, finger } = await openPhone(t);
  await homeReady(page, "the tutorial", (s) => s.widgets.tutorialExit.visible);
  assert.equal((await seen(page)).locks, 0, "the home screen lets the screen dim");
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen", (s) => !s.widgets.tutorialPanel.visible);
  await finger.tapWidget("play");
  await until(page, "a shape waiting", waitingForPlayer);
  await untilInPage(page, "the wake lock", () => Module.fourfallDevice.wakeLockHeld());
  assert.equal((await seen(page)).locks, 1);

  // Hidden, the browser lets go of the lock; shown again, the game takes it again.
  await setPageHidden(page, true);
  await untilInPage(page, "the lock let go", () => !Module.fourfallDevice.wakeLockHeld());
  await setPageHidden(page, false);
  await untilInPage(page, "the lock taken again", () => Module.fourfallDevice.wakeLockHeld());
  assert.equal((await seen(page)).locks, 2);

  // A trip to the background paused the game.
  await until(page, "the pause menu", (s) => s.widgets.homeButton && s.widgets.homeButton.visible);
  await finger.tapWidget("homeButton");
  await homeReady(page, "the home screen after the game");
  await untilInPage(page, "the lock let go at home", () => !Module.fourfallDevice.wakeLockHeld());
  const released = (await seen(page)).released;
  assert.ok(released >= 2, `released ${released} times`);

  // The device's buzz and share as the game asks them: the browser's vibration, its share sheet,
  // and without one the clipboard.
  await page.evaluate(() => Module.ccall("fourfall_vibrate", null, ["number"], [40]));
  assert.deepEqual((await seen(page)).vibrations, [40]);
  const text = "Fourfall daily 2027-01-02: 3,920 points, best combo x3 https://example.org/";
  assert.equal(await page.evaluate((t) => Module.ccall("fourfall_share", "number", ["string"], [t]), text), 0);
  assert.deepEqual((await seen(page)).shared, [text]);
  const copied = await page.evaluate((t) => {
    delete navigator.share;
    Object.defineProperty(navigator, "share", { configurable: true, value: undefined });
    const copies = [];
    document.execCommand = (command) => {
      copies.push([command, document.activeElement && document.activeElement.value]);
      return true;
    };
    return { answer: Module.ccall("fourfall_share", "number", ["string"], [t]), copies };
  }, text);
  assert.deepEqual(copied, { answer: 1, copies: [["copy", text]] }, "copied to the clipboard");
});

test("a first visit downloads the game once", { timeout: 120000 }, async (t) => {
  const { page, log } = await openPhone(t);
  await untilInPage(page, "the game kept for offline", async () => {
    const registration = await navigator.serviceWorker.ready;
    const build = document.querySelector('meta[name="fourfall-build"]').content;
    const cache = await caches.open("fourfall-" + build);
    return !!registration.active && (await cache.keys()).length === 9;
  });
  const sent = log
    .join("")
    .split("\n")
    .map((line) => line.match(/" (\d+) (\d+) bytes/))
    .filter(Boolean)
    .reduce((sum, match) => sum + Number(match[2]), 0);
  // What the page itself needs, as the server sends it (compressed, the pictures as they are).
  const pageBytes = ["index.html", "fourfall.js", "fourfall.wasm", "fourfall.data"]
    .map((file) => gzipSync(readFileSync(path.join(SITE, file)), { level: 6 }).length)
    .reduce((a, b) => a + b, 0);
  const icons = ["icon-192.png", "icon-512.png", "icon-maskable-192.png", "icon-maskable-512.png"]
    .map((file) => statSync(path.join(SITE, "icons", file)).size)
    .reduce((a, b) => a + b, 0);
  t.diagnostic(`a first visit moved ${sent} bytes; the page is ${pageBytes} bytes, its icons ${icons}`);
  assert.ok(sent < (pageBytes + icons) * 1.2, `${sent} bytes for a page of ${pageBytes} and icons of ${icons}`);
});
