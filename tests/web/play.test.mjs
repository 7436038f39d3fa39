// The browser version on a phone: a player opens the page, plays with touch, leaves the game,
// and finds gold and game again after a reload and after closing the tab.
import assert from "node:assert/strict";
import { test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import {
  Finger,
  firstFrame,
  lastLog,
  locate,
  openGame,
  openPage,
  screenshot,
  servePhone,
  shown,
  state,
  setPageHidden,
  storedPrefsTime,
  until,
} from "./page.mjs";
import {
  boardBalls,
  homeReady,
  leaveForHome,
  playRestoresTheGame,
  RESET_BAR_COST,
  START_GOLD,
  waitingForPlayer,
} from "./game.mjs";

test("a phone plays with touch and keeps its gold and game through a reload and a closed tab", { timeout: 300000 }, async (t) => {
  const { address, context } = await servePhone(t);

  let page = await openPage(context);
  await page.goto(address);
  const firstFrameMs = await firstFrame(page);
  t.diagnostic(`first frame drawn ${firstFrameMs.toFixed(0)} ms after the navigation began`);
  await screenshot(page, "01-first-frame.png");

  // A first run: the tutorial opens by itself over the home screen; sound waits for a touch.
  let s = await homeReady(page, "the tutorial of a first run", (s) => shown(s, "tutorialExit"));
  assert.equal(s.widgets.goldText.text, String(START_GOLD));
  assert.notEqual(await page.evaluate(() => Module.fourfall.audioState()), "running", "no sound before a touch");
  const finger = await Finger.on(page);
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen without the tutorial", (s) => !s.widgets.tutorialPanel.visible);
  // The home screen plays nothing: the first touch lets the sound start later, and the browser's
  // audio rests until then.
  await page.waitForFunction(() => Module.fourfall.audioUnlocked(), null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => Module.fourfall.audioState()), "suspended", "the audio rests on the quiet home screen");
  await screenshot(page, "02-home.png");

  await finger.tapWidget("play");
  s = await until(page, "the first shape of a new game", waitingForPlayer);
  await page.waitForFunction(() => Module.fourfall.audioState() === "running", null, { timeout: 10000 }).catch(async () => {
    throw new Error(`no sound in the game: the audio is ${await page.evaluate(() => Module.fourfall.audioState())}`);
  });
  await screenshot(page, "03-game.png");

  // A tap drops the shape where it stands.
  const panel = await locate(page, "Panel");
  const width = await page.evaluate(() => window.innerWidth);
  const firstShape = s.game.shape.balls.length;
  await finger.tap(width / 2, panel.y);
  s = await until(page, "the next shape after the tap", (s) => waitingForPlayer(s) && boardBalls(s.game.board).length === firstShape);
  const tapped = boardBalls(s.game.board);
  assert.ok(tapped.every((ball) => ball.c === 3 || ball.c === 4), `dropped straight down: ${JSON.stringify(tapped)}`);
  // A finger slips ten page pixels before its touch is a drag, however dense the screen.
  assert.equal(s.dragThreshold, 10 * 3);

  // Dragged from the middle to the right edge of the screen and let go, the next shape falls into
  // the rightmost lanes.
  const secondShape = s.game.shape.balls.length;
  await finger.drag(width / 2, panel.y, width - 4);
  s = await until(page, "the next shape after the drop", (s) => waitingForPlayer(s) && boardBalls(s.game.board).length === firstShape + secondShape);
  const dropped = boardBalls(s.game.board).filter((ball) => !tapped.some((old) => old.r === ball.r && old.c === ball.c));
  assert.ok(dropped.every((ball) => ball.c >= 6), `dropped into the right lanes: ${JSON.stringify(dropped)}`);
  assert.ok(dropped.some((ball) => ball.c === 7), `the shape reached the right edge: ${JSON.stringify(dropped)}`);
  await screenshot(page, "04-dropped.png");

  // The page going out of sight is the application going to the background: the game pauses
  // and shows its pause menu, and the store is flushed.
  await page.evaluate(() => Module.fourfall.stored());
  const storedBefore = await storedPrefsTime(page);
  await sleep(20);
  await setPageHidden(page, true);
  s = await until(page, "the pause of a hidden page", (s) => s.game && s.game.pauseEnabled && shown(s, "continueButton"));
  await page.evaluate(() => Module.fourfall.stored());
  assert.ok((await storedPrefsTime(page)) > storedBefore, "hiding the page stores the preferences in IndexedDB");
  await setPageHidden(page, false);
  await sleep(100);
  await screenshot(page, "05-paused.png");
  await finger.tapWidget("continueButton");
  await until(page, "the game going on", (s) => waitingForPlayer(s) && !s.game.pauseEnabled);

  await finger.tapWidget("resetBar");
  s = await until(page, "the bar reset paid", (s) => waitingForPlayer(s) && s.game.gold === START_GOLD - RESET_BAR_COST);
  const board = s.game.board;
  s = await leaveForHome(page, finger);
  assert.equal(s.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST));

  // A reload starts the game from the page's IndexedDB: the gold, no tutorial, the stored game.
  await page.reload();
  await firstFrame(page);
  s = await homeReady(page, "the home screen after the reload");
  assert.equal(s.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST), "the gold survives the reload");
  assert.equal(s.widgets.tutorialPanel.visible, false, "the tutorial opens by itself only once");
  await screenshot(page, "06-reloaded.png");
  await playRestoresTheGame(page, finger, board, "reload");
  await screenshot(page, "07-restored.png");

  // Closing the tab and opening the page again in a new one keeps them too.
  await leaveForHome(page, finger);
  await page.close({ runBeforeUnload: true });
  page = await openGame(context, address);
  s = await homeReady(page, "the home screen in a new tab");
  assert.equal(s.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST), "the gold survives closing the tab");
  await playRestoresTheGame(page, await Finger.on(page), board, "new tab");
  await screenshot(page, "08-new-tab.png");
});

// On a slow line the page shows a bar that fills as the game downloads, then the game, which
// fills the phone's screen and neither scrolls nor zooms under the finger.
test("the page shows a loading bar until the first frame, then fills the screen and stays still", { timeout: 120000 }, async (t) => {
  const { address, context } = await servePhone(t);
  const page = await openPage(context);
  const browserSide = await context.newCDPSession(page);
  await browserSide.send("Network.enable");
  // About 2 MB/s: the downloads take a second or two.
  await browserSide.send("Network.emulateNetworkConditions", {
    offline: false,
    latency: 20,
    downloadThroughput: 2e6,
    uploadThroughput: 1e6,
  });
  await page.goto(address, { waitUntil: "commit" });
  const seen = new Set();
  let shot = false;
  while (!(await page.evaluate(() => !!window.fourfallFirstFrameMs))) {
    const progress = await page.evaluate(() => Number(document.getElementById("loading").getAttribute("aria-valuenow")));
    seen.add(progress);
    if (!shot && progress >= 30 && progress < 90) {
      await screenshot(page, "00-loading.png");
      shot = true;
    }
    if (seen.size > 1000) throw new Error("no first frame\n" + lastLog(page));
    await sleep(40);
  }
  const between = [...seen].filter((progress) => progress > 0 && progress < 100);
  assert.ok(between.length >= 3, `the bar moved in steps: ${[...seen].join(", ")}`);
  await page.waitForFunction(() => getComputedStyle(document.getElementById("loading")).opacity === "0");

  const s = await homeReady(page, "the home screen", (s) => shown(s, "tutorialExit"));
  assert.equal(s.screen, "Dashboard");
  // The canvas is the page, at the phone's full resolution; swipes and pinches move nothing.
  await browserSide.send("Input.synthesizePinchGesture", { x: 195, y: 400, scaleFactor: 2, gestureSourceType: "touch" });
  await browserSide.send("Input.synthesizeScrollGesture", { x: 195, y: 600, yDistance: -300, gestureSourceType: "touch" });
  const view = await page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const box = canvas.getBoundingClientRect();
    return {
      page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      canvasBox: [box.left, box.top, box.width, box.height],
      canvasPixels: [canvas.width, canvas.height],
      scroll: [scrollX, scrollY],
      zoom: visualViewport.scale,
    };
  });
  assert.deepEqual(view, {
    page: [390, 844],
    canvasBox: [0, 0, 390, 844],
    canvasPixels: [390 * 3, 844 * 3],
    scroll: [0, 0],
    zoom: 1,
  });
});
