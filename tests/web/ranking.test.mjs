// The daily ranking in the browser: the page served by a real fourfall-board plays the day's
// game, submits it from its summary under a name typed on the keyboard, and sees its place; the
// board has played the WebAssembly build's moves again on this machine's own build to rank it.
import assert from "node:assert/strict";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { Finger, launchPhone, openGame, ROOT, screenshot, shown, SITE, startServer, stopServer, until } from "./page.mjs";
import { waitingForPlayer } from "./game.mjs";

const BOARD = process.env.FOURFALL_BOARD_BINARY || path.join(ROOT, "build/dev/fourfall-board");
// Drops over every column fill the board long before this many.
const DROPS = 150;

// The board on a free loopback port, serving the page beside its API, its calendar held at the
// browser's day.
async function startBoard(folder) {
  const today = new Date().toISOString().slice(0, 10);
  const args = ["--listen", "127.0.0.1:0", "--db", "sqlite:" + path.join(folder, "board.sqlite"), "--site", SITE, "--today", today];
  const { address, server } = await startServer(BOARD, args, "the board", 20);
  return { address, board: server, today };
}

test("a daily game played in the page ranks on the board that served it", { timeout: 300000 }, async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), "fourfall-ranking-"));
  const { address, board, today } = await startBoard(folder);
  const { browser, context } = await launchPhone();
  t.after(async () => {
    await browser.close();
    await stopServer(board);
    rmSync(folder, { recursive: true, force: true });
  });

  const page = await openGame(context, address);
  const finger = await Finger.on(page);
  // A first run opens the tutorial over the home screen.
  await until(page, "the tutorial", (s) => s.screen === "Dashboard" && shown(s, "tutorialExit"), 60000);
  await finger.tapWidget("tutorialExit");
  await until(page, "the daily entry", (s) => shown(s, "daily") && !shown(s, "tutorialExit"));
  await finger.tapWidget("daily");
  await until(page, "the daily game", waitingForPlayer);

  // Column after column from the left edge, on the keyboard; a place the shape may not take is
  // passed over.
  for (let drop = 0; drop < DROPS; drop++) {
    const s = await until(page, "the next shape or the end", (s) => waitingForPlayer(s) || s.game.gameOver);
    if (s.game.gameOver) break;
    for (let i = 0; i < 8; i++) await page.keyboard.press("ArrowLeft");
    for (let i = 0; i < drop % 8; i++) await page.keyboard.press("ArrowRight");
    await page.keyboard.press("Space");
    await sleep(30);
  }
  const over = await until(page, "the summary's offer", (s) => shown(s, "rankingSubmit"), 30000);
  const score = Number(over.widgets.scoreNumberGameOver.text);
  await finger.tapWidget("rankingSubmit");
  await until(page, "the name asked", (s) => s.widgets.rankingNamePanel.visible);
  // Playwright sends a letter a US keyboard lacks as an input event alone, as a phone's keyboard
  // does.
  await page.keyboard.type(" Ayşe Öztürk ");
  await page.keyboard.press("Enter");
  const sent = await until(page, "the board's answer", (s) => /^Sent|^Refused|^No connection/.test(s.widgets.rankingStatus.text));
  await screenshot(page, "ranking-sent.png");
  assert.equal(sent.widgets.rankingStatus.text, "Sent: you are 1st today");

  const top = await (await fetch(`${address}api/v1/daily/${today}/top`)).json();
  assert.deepEqual(top.scores, [{ rank: 1, name: "Ayşe Öztürk", score }]);
});
