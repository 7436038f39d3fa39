// The page as an installed app on a phone: its manifest and icons, the game played with no
// network once the page has been visited, and a new build taking over at the next start with
// the saved game kept.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { test } from "node:test";
import { Finger, firstFrame, lastLog, openGame, openPage, ROOT, screenshot, servePage, servePhone, shown, SITE, stopServer, until, untilInPage } from "./page.mjs";
import { boardBalls, dropShapes, dropUntilAResetIsSold, homeReady, leaveForHome, playRestoresTheGame, RESET_BAR_COST, START_GOLD, waitingForPlayer } from "./game.mjs";

// What the service worker keeps, besides the page itself.
const KEPT = [
  "fourfall.js",
  "fourfall.wasm",
  "fourfall.data",
  "manifest.webmanifest",
  "icons/icon-192.png",
  "icons/icon-512.png",
  "icons/icon-maskable-192.png",
  "icons/icon-maskable-512.png",
];

function buildOf(page) {
  return page.evaluate(() => document.querySelector('meta[name="fourfall-build"]').content);
}

// Resolves once the service worker is active and holds every file; answers its caches' names.
async function keptForOffline(page) {
  const names = await page
    .waitForFunction(
      async (files) => {
        const registration = await navigator.serviceWorker.ready;
        if (!registration.active || registration.installing || registration.waiting) return false;
        const build = document.querySelector('meta[name="fourfall-build"]').content;
        const cache = await caches.open("fourfall-" + build);
        const kept = await Promise.all(["index.html", ...files].map((file) => cache.match(file)));
        return kept.every(Boolean) && (await caches.keys());
      },
      KEPT,
      { timeout: 60000, polling: 200 },
    )
    .catch((error) => {
      throw new Error(`the game was not kept for playing offline: ${error.message}\n${lastLog(page)}`);
    });
  return names.jsonValue();
}

// A first run: past the tutorial into a new game, one bar reset paid, a few shapes dropped, and
// back home with the game stored. Resolves to the board that was left.
async function playAndLeave(page, finger, turns) {
  await homeReady(page, "the tutorial of a first run", (s) => shown(s, "tutorialExit"));
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen without the tutorial", (s) => !s.widgets.tutorialPanel.visible);
  await finger.tapWidget("play");
  await until(page, "the first shape of a new game", waitingForPlayer);
  await dropUntilAResetIsSold(page, finger, turns);
  await finger.tapWidget("resetBar");
  const s = await until(page, "the bar reset paid", (s) => waitingForPlayer(s) && s.game.gold === START_GOLD - RESET_BAR_COST);
  await leaveForHome(page, finger);
  return s.game.board;
}

// A phone's first visit to the page, served from `SITE`, up to the game's first frame. The
// server in `visit.server` (which a test may replace) and the browser stop when the test ends.
async function firstVisit(t) {
  const visit = await servePhone(t);
  visit.page = await openGame(visit.context, visit.address);
  return visit;
}

// What changes with every turn: the board, the bar and the score.
test("the manifest parses, names the game's colours and orientation, and its icons load", { timeout: 120000 }, async (t) => {
  const { address, context, page } = await firstVisit(t);

  const cdp = await context.newCDPSession(page);
  const manifest = await cdp.send("Page.getAppManifest");
  assert.equal(manifest.url, address + "manifest.webmanifest");
  assert.deepEqual(manifest.errors, [], "the browser reads the manifest without complaint");
  const data = JSON.parse(manifest.data);
  assert.equal(data.name, "Fourfall");
  assert.equal(data.short_name, "Fourfall");
  assert.ok(["fullscreen", "standalone"].includes(data.display), `display ${data.display}`);
  assert.equal(data.orientation, "portrait");
  for (const colour of [data.theme_color, data.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  // The installed app opens on the splash's colour: the page's own, under its loading bar.
  const hex = (rgb) => "#" + rgb.match(/\d+/g).slice(0, 3).map((n) => Number(n).toString(16).padStart(2, "0")).join("");
  const pageColours = await page.evaluate(() => ({
    loading: getComputedStyle(document.getElementById("loading")).backgroundColor,
    body: getComputedStyle(document.body).backgroundColor,
    theme: document.querySelector('meta[name="theme-color"]').content,
    title: document.title,
    touchIcon: document.querySelector('link[rel="apple-touch-icon"]').href,
  }));
  assert.equal(hex(pageColours.loading), data.background_color);
  assert.equal(hex(pageColours.body), data.background_color);
  assert.equal(pageColours.theme, data.theme_color);
  assert.equal(pageColours.title, "Fourfall");
  assert.equal((await fetch(pageColours.touchIcon)).status, 200, "the apple-touch-icon is there");
  assert.equal(new URL(data.start_url, manifest.url).href, address);

  // Every icon is a PNG of the size it claims; there are 192 and 512 px ones and a maskable one.
  const icons = await page.evaluate(
    (list) =>
      Promise.all(
        list.map(
          (icon) =>
            new Promise((resolve) => {
              const image = new Image();
              image.onload = () => resolve({ ...icon, loaded: `${image.naturalWidth}x${image.naturalHeight}` });
              image.onerror = () => resolve({ ...icon, loaded: "not loaded" });
              image.src = icon.src;
            }),
        ),
      ),
    data.icons,
  );
  for (const icon of icons) assert.equal(icon.loaded, icon.sizes, `${icon.src} loads at its size`);
  const any = icons.filter((icon) => (icon.purpose || "any").split(" ").includes("any")).map((icon) => icon.sizes);
  assert.ok(any.includes("192x192") && any.includes("512x512"), `icons of 192 and 512 px: ${any}`);
  assert.ok(icons.some((icon) => icon.purpose === "maskable"), "a maskable icon");

  // Once the service worker holds the game, the browser finds nothing in the way of installing.
  await keptForOffline(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
});

test("after the first visit the game starts and plays with no network, keeping gold and saved game", { timeout: 240000 }, async (t) => {
  const { context, page, server } = await firstVisit(t);
  const finger = await Finger.on(page);
  const board = await playAndLeave(page, finger, 2);
  await keptForOffline(page);

  // No network at all: the browser is offline and the server is gone.
  await context.setOffline(true);
  await stopServer(server);
  const response = await page.reload();
  assert.ok(response.fromServiceWorker(), "the page comes from the service worker");
  await firstFrame(page);
  const s = await homeReady(page, "the home screen offline");
  assert.equal(s.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST), "the gold is kept offline");
  await screenshot(page, "10-offline-home.png");
  await playRestoresTheGame(page, finger, board, "offline");
  const played = await dropShapes(page, finger, 3);
  assert.ok(boardBalls(played.game.board).length > 0);
  await screenshot(page, "11-offline-game.png");
  await leaveForHome(page, finger);

  // What was played offline is stored too: another start, still offline, has it.
  await page.reload();
  await firstFrame(page);
  await homeReady(page, "the home screen after playing offline");
  await playRestoresTheGame(page, finger, played.game.board, "after playing offline");
});

test("a new build takes over at the next start, never during a game, and the saved game survives", { timeout: 300000 }, async (t) => {
  // The second build: the same files under another build's name, as a rebuild that changed
  // them would make, served later on the same address.
  const second = mkdtempSync(path.join(os.tmpdir(), "fourfall-second-build-"));
  for (const file of ["index.html", "fourfall.js", "fourfall.wasm", "fourfall.data"]) {
    cpSync(path.join(SITE, file), path.join(second, file));
  }
  execFileSync(path.join(ROOT, "scripts/web-app"), [second, path.join(SITE, "icons"), "second-build"], { stdio: "pipe" });

  t.after(() => rmSync(second, { recursive: true, force: true }));
  const visit = await firstVisit(t);
  const { address } = visit;
  let { page } = visit;
  const first = await buildOf(page);
  assert.notEqual(first, "second-build");
  const finger = await Finger.on(page);
  let board = await playAndLeave(page, finger, 1);
  assert.deepEqual(await keptForOffline(page), ["fourfall-" + first]);

  // The second build goes up. The next start is still the first build, which it had kept; the
  // new one is fetched beside it and waits while a game is played.
  await stopServer(visit.server);
  ({ server: visit.server } = await servePage({ folder: second, port: new URL(address).port }));
  await page.reload();
  await firstFrame(page);
  assert.equal(await buildOf(page), first, "the start after the update is the kept build");
  await homeReady(page, "the home screen of the kept build");
  await playRestoresTheGame(page, finger, board, "kept build");
  await untilInPage(page, "the second build fetched beside the kept one", async () => !!(await navigator.serviceWorker.getRegistration()).waiting, null, 60000);
  // The page may see the new cache a moment after the worker that filled it reports installed.
  const bothKept = ["fourfall-" + first, "fourfall-second-build"].sort();
  await untilInPage(page, "both builds' caches", async (wanted) => JSON.stringify((await caches.keys()).sort()) === JSON.stringify(wanted), bothKept).catch(() => {});
  assert.deepEqual((await page.evaluate(() => caches.keys())).sort(), bothKept);
  const played = await dropShapes(page, finger, 2);
  assert.equal(await buildOf(page), first, "the game goes on in the build it started with");
  board = played.game.board;
  await leaveForHome(page, finger);

  // The player closes the app and starts it again: the second build takes over before the game
  // loads; the first build's cache goes, the saved game stays. On a busy machine the browser may
  // keep the new worker waiting past the page's few seconds at that start: the kept build then
  // plays once more, and a later start takes the new one.
  // The page's own handlers run as it goes, and it is gone before the app starts again (`close`
  // does not wait for that when it runs them).
  for (let start = 1; ; ++start) {
    const closed = new Promise((resolve) => page.once("close", resolve));
    await page.close({ runBeforeUnload: true });
    await closed;
    page = await openPage(visit.context);
    await page.goto(address).catch((error) => {
      throw new Error(`the start after closing the app did not load: ${error.message}\n${lastLog(page)}`);
    });
    // Either the second build's page, or the kept build's first frame once it stopped waiting.
    await page.waitForFunction(() => document.querySelector('meta[name="fourfall-build"]')?.content === "second-build" || !!window.fourfallFirstFrameMs, null, { timeout: 60000 }).catch((error) => {
      throw new Error(`the start after closing the app never came to a build: ${error.message}\n${lastLog(page)}`);
    });
    await firstFrame(page);
    if ((await buildOf(page)) === "second-build") {
      break;
    }
    assert.ok(start < 3, `the second build did not take over in ${start} starts\n${lastLog(page)}`);
    await homeReady(page, `the kept build at start ${start} after the update`);
  }
  assert.deepEqual(await keptForOffline(page), ["fourfall-second-build"]);
  const s = await homeReady(page, "the home screen of the second build");
  assert.equal(s.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST), "the gold survives the update");
  await playRestoresTheGame(page, await Finger.on(page), board, "second build");
  await screenshot(page, "12-second-build.png");
});
