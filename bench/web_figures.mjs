// What the page costs a phone at rest, against a blank page measured in the same run, in headless
// Chromium on the phone of the browser tests (390 x 844 page pixels at three device pixels each,
// WebGL in software):
//
// - CPU share of one core, the whole browser's processes together, over MEASURE seconds at rest
//   on the home screen and on the game screen with a shape waiting (with its music, and with the
//   music switched off), after SETTLE seconds;
// - memory (proportional set size of the browser's processes) at rest on each;
// - the first frame of an installed start (the page served by its service worker, the network
//   gone), against a blank page loaded the same way;
// - a save in the browser with no finished games and with 10,000 (the time from the game's save
//   until its files are in IndexedDB, and the time the page's own part of it takes on the frame).
//
// Each figure is the median of ROUNDS rounds; the blank page and the game take turns. The store of
// 10,000 games is made from one game autoplayed by the desktop build (build/release or build/dev).
//
//   node bench/web_figures.mjs [SITE]      (SITE: build-web by default)
//   ONLY=save node bench/web_figures.mjs   (only the saves; ONLY=rest, ONLY=start likewise)
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { Finger, firstFrame, launchPhone, openPage, ROOT, servePage, setPageHidden, SITE, stopServer, until } from "../tests/web/page.mjs";
import { homeReady, waitingForPlayer } from "../tests/web/game.mjs";

const ROUNDS = Number(process.env.ROUNDS || 3);
const SETTLE = 10;
const MEASURE = Number(process.env.MEASURE || 15);
const CLOCK_TICKS = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));
const site = process.argv[2] ? path.resolve(process.argv[2]) : SITE;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// Every process under this one: the browser and its renderer, GPU and utility processes.
function processTree(root = process.pid) {
  const children = new Map();
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const parent = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      if (!children.has(parent)) children.set(parent, []);
      children.get(parent).push(Number(name));
    } catch {
      // gone meanwhile
    }
  }
  const tree = [];
  const stack = [...(children.get(root) || [])];
  while (stack.length) {
    const pid = stack.pop();
    tree.push(pid);
    stack.push(...(children.get(pid) || []));
  }
  return tree;
}

function cpuTicks(pids) {
  let ticks = 0;
  for (const pid of pids) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // gone meanwhile
    }
  }
  return ticks;
}

function pssKilobytes(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const match = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8").match(/^Pss:\s+(\d+) kB/m);
      if (match) total += Number(match[1]);
    } catch {
      // gone meanwhile
    }
  }
  return total;
}

// CPU share (% of one core) and memory (MB) of the browser's processes while `page` rests.
async function atRest() {
  await sleep(SETTLE * 1000);
  const pids = processTree();
  const before = cpuTicks(pids);
  const started = process.hrtime.bigint();
  await sleep(MEASURE * 1000);
  const seconds = Number(process.hrtime.bigint() - started) / 1e9;
  const cpu = ((cpuTicks(pids) - before) / CLOCK_TICKS / seconds) * 100;
  return { cpu, memory: pssKilobytes(processTree()) / 1024 };
}

const BLANK = "<!doctype html><title>blank</title><body style='background:#000'></body>";

async function restFigures(address, blankAddress) {
  const rounds = { blank: [], home: [], game: [], silent: [] };
  for (let round = 0; round < ROUNDS; round++) {
    for (const what of ["blank", "home", "game", "silent"]) {
      const { browser, context } = await launchPhone();
      try {
        const page = await openPage(context);
        if (what === "blank") {
          await page.goto(blankAddress);
        } else {
          await page.goto(address);
          await firstFrame(page);
          const finger = await Finger.on(page);
          await homeReady(page, "the tutorial", (s) => s.widgets.tutorialExit && s.widgets.tutorialExit.visible);
          await finger.tapWidget("tutorialExit");
          await homeReady(page, "the home screen");
          if (what !== "home") {
            await finger.tapWidget("play");
            await until(page, "a shape waiting", waitingForPlayer);
          }
          if (what === "silent") {
            // The music switched off in the pause menu: nothing sounds.
            await finger.tapWidget("pauseButton");
            await until(page, "the pause menu", (s) => s.widgets.musicButton && s.widgets.musicButton.visible);
            await finger.tapWidget("musicButton");
            await sleep(300);
            await finger.tapWidget("continueButton");
            await until(page, "the game going on", (s) => waitingForPlayer(s) && !s.game.pauseEnabled);
          }
        }
        rounds[what].push(await atRest());
      } finally {
        await browser.close();
      }
    }
  }
  const figure = (what, key) => median(rounds[what].map((r) => r[key]));
  return {
    cpu: { blank: figure("blank", "cpu"), home: figure("home", "cpu"), game: figure("game", "cpu"), silent: figure("silent", "cpu") },
    memory: { blank: figure("blank", "memory"), home: figure("home", "memory"), game: figure("game", "memory") },
  };
}

// The first frame of a start with the page installed and the network gone: a first visit lets
// the service worker keep the files, then the page is opened again offline.
async function installedStart(address, blankAddress) {
  const times = [];
  const blanks = [];
  for (let round = 0; round < ROUNDS; round++) {
    const { browser, context } = await launchPhone();
    try {
      let page = await openPage(context);
      await page.goto(address);
      await firstFrame(page);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.close();
      await context.setOffline(true);
      page = await openPage(context);
      await page.goto(address);
      times.push(await firstFrame(page));
      await page.close();
      await context.setOffline(false);
      page = await openPage(context);
      await page.goto(blankAddress);
      blanks.push(await page.evaluate(() => performance.getEntriesByType("navigation")[0].loadEventEnd));
      await page.close();
    } finally {
      await browser.close();
    }
  }
  return { game: median(times), blank: median(blanks) };
}

// A store with `games` finished games: one autoplayed game by the desktop build, copied.
function storeWith(games, folder) {
  const file = path.join(folder, `store-${games}.sqlite`);
  const game = ["build/release/fourfall", "build/dev/fourfall"].map((name) => path.join(ROOT, name)).find((name) => existsSync(name));
  if (!game) throw new Error("no desktop build of the game (build/release or build/dev) to make a store with");
  execFileSync(game, ["--headless", "--autoplay", "1", "--seed", "7", "--prefs", file], { stdio: "ignore" });
  execFileSync("python3", ["-c", `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
columns = [row[1] for row in db.execute("PRAGMA table_info(records)") if row[1] != "id"]
names = ", ".join(columns)
while db.execute("SELECT count(*) FROM records").fetchone()[0] < int(sys.argv[2]):
    db.execute(f"INSERT INTO records ({names}) SELECT {names} FROM records")
db.execute("DELETE FROM records WHERE id > ?", (int(sys.argv[2]),))
db.commit()
db.execute("VACUUM")
`, file, String(games)]);
  return readFileSync(file);
}

// Puts `contents` where an older page kept the store, which the page takes over at its start.
function keepAsOlderStore(page, contents) {
  return page.evaluate(
    (bytes) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open("/prefs", 21);
        open.onupgradeneeded = () => open.result.createObjectStore("FILE_DATA");
        open.onsuccess = () => {
          const writing = open.result.transaction("FILE_DATA", "readwrite");
          writing.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, "/prefs/prefs.sqlite");
          writing.oncomplete = () => resolve(open.result.close());
          writing.onerror = () => reject(writing.error);
        };
        open.onerror = () => reject(open.error);
      }),
    [...contents],
  );
}

// A save in the browser: a switch on the home screen flipped, the game's save, and its pages in
// IndexedDB. "frame": the page's part on the game's frame; "stored": until the database has it.
async function saveFigures(address, blankAddress, folder) {
  const figures = {};
  for (const games of [0, 10000]) {
    const { browser, context } = await launchPhone();
    try {
      const page = await openPage(context);
      if (games > 0) {
        await page.goto(blankAddress);
        await keepAsOlderStore(page, storeWith(games, folder));
      }
      await page.goto(address);
      await firstFrame(page);
      const finger = await Finger.on(page);
      let s = await homeReady(page, "the home screen");
      if (s.widgets.tutorialExit && s.widgets.tutorialExit.visible) {
        await finger.tapWidget("tutorialExit");
        s = await homeReady(page, "the home screen", (s) => !s.widgets.tutorialPanel.visible);
      }
      await page.evaluate(() => Module.fourfall.stored());
      await page.evaluate(() => {
        const save = Module.fourfallSaveFiles;
        window.fourfallSaves = [];
        Module.fourfallSaveFiles = () => {
          const start = performance.now();
          save();
          const frame = performance.now() - start;
          Module.fourfall.stored().then(() => window.fourfallSaves.push({ frame, stored: performance.now() - start }));
        };
      });
      const size = await page.evaluate(() => FS.stat("/prefs/prefs.sqlite").size);
      await finger.tapWidget("settings");
      await until(page, "the settings", (s) => s.widgets.sound && s.widgets.sound.visible);
      // The switch's value is saved when the game goes to the background: the page hidden.
      for (let i = 0; i < 10; i++) {
        await finger.tapWidget("sound");
        await sleep(200);
        await setPageHidden(page, true);
        await sleep(200);
        await setPageHidden(page, false);
        await sleep(100);
      }
      const saves = await page.evaluate(() => window.fourfallSaves);
      if (saves.length === 0) throw new Error("the switch saved nothing");
      figures[games] = {
        size,
        saves: saves.length,
        frame: median(saves.map((save) => save.frame)),
        stored: median(saves.map((save) => save.stored)),
      };
    } finally {
      await browser.close();
    }
  }
  return figures;
}

function pad(text, width) {
  return String(text).padEnd(width);
}

async function main() {
  const folder = mkdtempSync(path.join(os.tmpdir(), "fourfall-web-bench-"));
  const files = ["index.html", "fourfall.js", "fourfall.wasm", "fourfall.data", "sw.js", "manifest.webmanifest", "icons"];
  execFileSync("cp", ["-r", ...files.map((name) => path.join(site, name)), folder]);
  writeFileSync(path.join(folder, "blank.html"), BLANK);
  const { address, server } = await servePage({ folder });
  try {
    const blankAddress = address + "blank.html";
    const only = process.env.ONLY;
    const rest = !only || only === "rest" ? await restFigures(address, blankAddress) : null;
    const start = !only || only === "start" ? await installedStart(address, blankAddress) : null;
    const saves = !only || only === "save" ? await saveFigures(address, blankAddress, folder) : {};
    console.log(`browser figures (median of ${ROUNDS} rounds, ${MEASURE} s each at rest)`);
    console.log(pad("", 34) + pad("blank page", 14) + "Fourfall");
    if (rest) {
    console.log(pad("CPU at rest, home screen", 34) + pad(rest.cpu.blank.toFixed(2) + " %", 14) + rest.cpu.home.toFixed(2) + " %");
    console.log(pad("CPU at rest, shape waiting", 34) + pad(rest.cpu.blank.toFixed(2) + " %", 14) + rest.cpu.game.toFixed(2) + " % (the music playing)");
    console.log(pad("CPU at rest, shape waiting", 34) + pad(rest.cpu.blank.toFixed(2) + " %", 14) + rest.cpu.silent.toFixed(2) + " % (the music off)");
    console.log(pad("memory at rest, home screen", 34) + pad(rest.memory.blank.toFixed(0) + " MB", 14) + rest.memory.home.toFixed(0) + " MB");
    console.log(pad("memory at rest, shape waiting", 34) + pad(rest.memory.blank.toFixed(0) + " MB", 14) + rest.memory.game.toFixed(0) + " MB");
    }
    if (start) console.log(pad("first frame, installed, offline", 34) + pad(start.blank.toFixed(0) + " ms", 14) + start.game.toFixed(0) + " ms");
    for (const [games, save] of Object.entries(saves)) {
      console.log(
        pad(`a save, ${games} finished games`, 34) +
          `${save.frame.toFixed(2)} ms on the frame, ${save.stored.toFixed(1)} ms until stored ` +
          `(store of ${(save.size / 1024).toFixed(0)} kB, median of ${save.saves})`,
      );
    }
  } finally {
    await stopServer(server);
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
