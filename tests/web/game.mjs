// What the browser tests ask of the game itself: its screens, its board and the moves that
// leave a game stored.
import assert from "node:assert/strict";
import { shown, until } from "./page.mjs";

export const START_GOLD = 1000;
export const RESET_BAR_COST = 20;


export function boardBalls(board) {
  const balls = [];
  board.forEach((row, r) => row.forEach((color, c) => color >= 0 && balls.push({ r, c, color })));
  return balls;
}

export function waitingForPlayer(s) {
  return s.screen === "Game" && s.game && s.game.stateName === "INTERACTING" && !!s.game.shape;
}

// The home screen once the splash is over and nothing covers the play button.
export async function homeReady(page, what, extra = () => true) {
  return until(page, what, (s) => s.screen === "Dashboard" && !s.widgets.splashScreen.visible && shown(s, "play") && extra(s));
}

// Leaves the game for the home screen through the pause menu, which stores the game, and waits
// until the store is in the page's IndexedDB.
export async function leaveForHome(page, finger) {
  await finger.tapWidget("pauseButton");
  await until(page, "the pause menu", (s) => s.screen === "Game" && shown(s, "homeButton"));
  await finger.tapWidget("homeButton");
  const home = await homeReady(page, "the home screen after leaving the game");
  await page.evaluate(() => Module.fourfall.stored());
  return home;
}

// Play on the home screen brings back the stored game: its board and the gold left after one
// bar reset.
export async function playRestoresTheGame(page, finger, board, what) {
  await finger.tapWidget("play");
  const s = await until(page, `the restored game (${what})`, waitingForPlayer);
  assert.deepEqual(s.game.board, board, `the board comes back as it was left (${what})`);
  assert.equal(s.game.gold, START_GOLD - RESET_BAR_COST);
  return s;
}

function turnMark(s) {
  return JSON.stringify([s.game.board, s.game.barCount, s.game.score]);
}

// Drops `turns` shapes, in the middle, at the left edge and at the right edge in turn, so that no
// column fills up whatever the shapes are; resolves to the state once the last has landed.
export async function dropShapes(page, finger, turns, first = 0) {
  let s = await until(page, "a shape to drop", waitingForPlayer);
  const width = await page.evaluate(() => window.innerWidth);
  const { y } = await page.evaluate(() => Module.fourfall.locate("Panel"));
  for (let turn = first; turn < first + turns; turn++) {
    const before = turnMark(s);
    if (turn % 3 === 0) await finger.tap(width / 2, y);
    else await finger.drag(width / 2, y, turn % 3 === 1 ? 4 : width - 4);
    s = await until(page, `the shape after turn ${turn + 1}`, (s) => waitingForPlayer(s) && turnMark(s) !== before);
  }
  return s;
}

// The bar starts below zero, and a reset is sold only when it changes the bar: drops shapes
// until it is (a dozen or so), at least `turns` of them; resolves to the state then.
export async function dropUntilAResetIsSold(page, finger, turns = 1) {
  let s = await dropShapes(page, finger, turns);
  for (let drop = turns; drop < 40 && !s.widgets.resetBar.clickable; drop++) {
    s = await dropShapes(page, finger, 1, drop);
  }
  assert.ok(s.widgets.resetBar.clickable, "the bar reset is on sale after 40 drops");
  return s;
}
