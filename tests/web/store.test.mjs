// The page's store on IndexedDB: each save writes only the pages it changed, the database always
// holds the folder as the game wrote it, and a store an older page kept as whole-file copies is
// taken over with nothing lost.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Finger, openGame, servePhone, until } from "./page.mjs";
import { dropShapes, dropUntilAResetIsSold, homeReady, leaveForHome, playRestoresTheGame, RESET_BAR_COST, START_GOLD, waitingForPlayer } from "./game.mjs";

// The preference file as the database holds it, put together from its pages, beside the file
// the game has in memory, and how many pages it has.
function storedAndLive(page) {
  return page.evaluate(async () => {
    await Module.fourfall.stored();
    const db = await new Promise((resolve, reject) => {
      const open = indexedDB.open("fourfall-store");
      open.onsuccess = () => resolve(open.result);
      open.onerror = () => reject(open.error);
    });
    const ask = (operation) => new Promise((resolve) => (operation.onsuccess = () => resolve(operation.result)));
    const reading = db.transaction(["files", "pages"]);
    const file = await ask(reading.objectStore("files").get("/prefs/prefs.sqlite"));
    const keys = await ask(reading.objectStore("pages").getAllKeys());
    const pages = await ask(reading.objectStore("pages").getAll());
    db.close();
    const stored = new Uint8Array(file.size);
    keys.forEach((key, i) => key[0] === "/prefs/prefs.sqlite" && stored.set(pages[i], key[1] * 4096));
    const live = FS.readFile("/prefs/prefs.sqlite");
    let same = live.length === stored.length;
    for (let i = 0; same && i < live.length; i++) same = live[i] === stored[i];
    return { same, size: live.length, pages: keys.filter((key) => key[0] === "/prefs/prefs.sqlite").length };
  });
}

// Counts the pages each transaction puts, from now on.
function countPuts(page) {
  return page.evaluate(() => {
    window.fourfallPuts = [];
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
      if (this.name === "pages") window.fourfallPuts.push(args[1][1]);
      return put.apply(this, args);
    };
  });
}

// A first run: the tutorial closed, then Play on the home screen.
async function pastTheTutorialToPlay(page, finger) {
  await homeReady(page, "the tutorial", (s) => s.widgets.tutorialExit.visible);
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen", (s) => !s.widgets.tutorialPanel.visible);
  await finger.tapWidget("play");
}

test("a save stores only the pages it changed, and the database holds the file the game wrote", { timeout: 120000 }, async (t) => {
  const { address, context } = await servePhone(t);
  const page = await openGame(context, address);
  const finger = await Finger.on(page);
  await pastTheTutorialToPlay(page, finger);
  await until(page, "a shape waiting", waitingForPlayer);
  await leaveForHome(page, finger);
  let files = await storedAndLive(page);
  assert.ok(files.same, "the database holds the file as the game wrote it");

  await countPuts(page);
  await finger.tapWidget("play");
  await dropUntilAResetIsSold(page, finger);
  await finger.tapWidget("resetBar");
  await until(page, "the bar reset paid", (s) => waitingForPlayer(s) && s.game.gold === START_GOLD - RESET_BAR_COST);
  await leaveForHome(page, finger);
  files = await storedAndLive(page);
  assert.ok(files.same, "after a game left for home, the database holds the file as the game wrote it");
  const puts = await page.evaluate(() => window.fourfallPuts);
  assert.ok(puts.length > 0, "the saves stored pages");
  assert.ok(new Set(puts).size < files.pages, `the saves stored pages ${JSON.stringify(puts)} of ${files.pages}, not the whole file`);
});

test("a store an older page kept as whole files is taken over with its gold and game", { timeout: 120000 }, async (t) => {
  const { address, context } = await servePhone(t);
  let page = await openGame(context, address);
  let finger = await Finger.on(page);
  await pastTheTutorialToPlay(page, finger);
  await dropUntilAResetIsSold(page, finger);
  await finger.tapWidget("resetBar");
  const s = await until(page, "the bar reset paid", (s) => waitingForPlayer(s) && s.game.gold === START_GOLD - RESET_BAR_COST);
  await leaveForHome(page, finger);

  // The store as an older page kept it: one record a file in the database named after the folder.
  await page.evaluate(async () => {
    await Module.fourfall.stored();
    const contents = FS.readFile("/prefs/prefs.sqlite");
    await new Promise((resolve, reject) => {
      const open = indexedDB.open("/prefs", 21);
      open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", { unique: false });
      open.onsuccess = () => {
        const writing = open.result.transaction("FILE_DATA", "readwrite");
        writing.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 16877 }, "/prefs");
        writing.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, contents }, "/prefs/prefs.sqlite");
        writing.oncomplete = () => {
          open.result.close();
          // Gone once the game lets go of it, with the page.
          indexedDB.deleteDatabase("fourfall-store");
          resolve();
        };
        writing.onerror = () => reject(writing.error);
      };
      open.onerror = () => reject(open.error);
    });
  });
  await page.close();

  page = await openGame(context, address);
  finger = await Finger.on(page);
  const home = await homeReady(page, "the home screen from the older store");
  assert.equal(home.widgets.goldText.text, String(START_GOLD - RESET_BAR_COST), "the gold is kept");
  assert.ok((await storedAndLive(page)).same, "the older store is in the new database at once");
  await playRestoresTheGame(page, finger, s.game.board, "older store");
});
