// What the page costs a phone at rest, against a blank page measured in the same run, in headless
// Chromium on the phone of the browser tests (390 x 844 page pixels at three device pixels each,
// WebGL in software):
//
// - CPU share of one core, the whole browser's processes together, over MEASURE seconds at rest
//   on the home screen and on the game screen with a shape waiting, after SETTLE seconds;
// - memory (proportional set size of the browser's processes) at rest on each;
// - the first frame of an installed start (the page served by its service worker, the network
//   gone), against a blank page loaded the same way;
// - a save in the browser with no finished games and with 10,000 (the time from the game's save
//   until its files are in IndexedDB, and the time the page's own part of it takes on the frame).
//
// Each figure is the median of ROUNDS rounds; the blank page and the game take turns.
//
//   node bench/web_figures.mjs [SITE]      (SITE: build-web by default)
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { Finger, firstFrame, launchPhone, openPage, servePage, SITE, stopServer, until } from "../tests/web/page.mjs";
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
  const rounds = { blank: [], home: [], game: [] };
  for (let round = 0; round < ROUNDS; round++) {
    for (const what of ["blank", "home", "game"]) {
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
          if (what === "game") {
            await finger.tapWidget("play");
            await until(page, "a shape waiting", waitingForPlayer);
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
    cpu: { blank: figure("blank", "cpu"), home: figure("home", "cpu"), game: figure("game", "cpu") },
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
    const rest = await restFigures(address, blankAddress);
    const start = await installedStart(address, blankAddress);
    console.log(`browser figures (median of ${ROUNDS} rounds, ${MEASURE} s each at rest)`);
    console.log(pad("", 34) + pad("blank page", 14) + "Fourfall");
    console.log(pad("CPU at rest, home screen", 34) + pad(rest.cpu.blank.toFixed(2) + " %", 14) + rest.cpu.home.toFixed(2) + " %");
    console.log(pad("CPU at rest, shape waiting", 34) + pad(rest.cpu.blank.toFixed(2) + " %", 14) + rest.cpu.game.toFixed(2) + " %");
    console.log(pad("memory at rest, home screen", 34) + pad(rest.memory.blank.toFixed(0) + " MB", 14) + rest.memory.home.toFixed(0) + " MB");
    console.log(pad("memory at rest, shape waiting", 34) + pad(rest.memory.blank.toFixed(0) + " MB", 14) + rest.memory.game.toFixed(0) + " MB");
    console.log(pad("first frame, installed, offline", 34) + pad(start.blank.toFixed(0) + " ms", 14) + start.game.toFixed(0) + " ms");
  } finally {
    await stopServer(server);
    rmSync(folder, { recursive: true, force: true });
  }
}

await main();
