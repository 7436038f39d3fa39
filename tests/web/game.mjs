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
