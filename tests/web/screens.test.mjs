// The page on the screens players hold: it fills each of them with no black bar, and every
// control a thumb taps is large enough on the narrowest phone.
import assert from "node:assert/strict";
import { test } from "node:test";
import { Finger, openGame, screenshot, servePhone, until } from "./page.mjs";
import { homeReady, waitingForPlayer } from "./game.mjs";

const SCREENS = [
  { name: "phone-360x800", width: 360, height: 800, scale: 3 },
  { name: "phone-390x844", width: 390, height: 844, scale: 3 },
  { name: "phone-412x915", width: 412, height: 915, scale: 2.625 },
  { name: "tablet-768x1024", width: 768, height: 1024, scale: 2 },
  { name: "desktop-1280x800", width: 1280, height: 800, scale: 1, mobile: false },
];

// The share of pure black pixels along each edge of a screenshot, read by the page itself.
function blackEdges(page, png) {
  return page.evaluate(async (data) => {
    const picture = await createImageBitmap(await (await fetch("data:image/png;base64," + data)).blob());
    const canvas = new OffscreenCanvas(picture.width, picture.height);
    const context = canvas.getContext("2d");
    context.drawImage(picture, 0, 0);
    const { width, height } = canvas;
    const share = (x, y, w, h) => {
      const pixels = context.getImageData(x, y, w, h).data;
      let black = 0;
      for (let i = 0; i < pixels.length; i += 4) if (pixels[i] + pixels[i + 1] + pixels[i + 2] < 12) black++;
      return black / (pixels.length / 4);
    };
    return { top: share(0, 0, width, 3), bottom: share(0, height - 3, width, 3), left: share(0, 0, 3, height), right: share(width - 3, 0, 3, height) };
  }, png.toString("base64"));
}

async function openOn(t, screen) {
  const { address, context } = await servePhone(t, screen);
  const page = await openGame(context, address);
  return { page, finger: await Finger.on(page) };
}

async function intoTheGame(page, finger) {
  await homeReady(page, "the tutorial", (s) => s.widgets.tutorialExit.visible);
  await finger.tapWidget("tutorialExit");
  await homeReady(page, "the home screen", (s) => !s.widgets.tutorialPanel.visible);
}

test("the page fills every screen with no black bar", { timeout: 300000 }, async (t) => {
  for (const screen of SCREENS) {
    await t.test(screen.name, async (t) => {
      const { page, finger } = await openOn(t, screen);
      await intoTheGame(page, finger);
      const shots = [["home", await screenshot(page, `screen-${screen.name}-home.png`)]];
      await finger.tapWidget("play");
      await until(page, "a shape waiting", waitingForPlayer);
      await page.waitForTimeout(300);
      shots.push(["game", await screenshot(page, `screen-${screen.name}-game.png`)]);
      for (const [what, file] of shots) {
        const edges = await blackEdges(page, (await import("node:fs")).readFileSync(file));
        for (const [edge, share] of Object.entries(edges)) {
          assert.ok(share < 0.05, `${screen.name}, ${what}: the ${edge} edge is ${(share * 100).toFixed(0)} % black`);
        }
      }
    });
  }
});

// Each shown widget's box in CSS pixels, and its text's size.
async function boxes(page) {
  return page.evaluate(() => {
    const found = JSON.parse(Module.ccall("fourfall_boxes", "string", [], []));
    const box = Module.canvas.getBoundingClientRect();
    const css = box.width / found.width;
    return found.boxes.map((b) => ({
      ...b,
      width: b.width * css,
      height: b.height * css,
      fontSize: b.fontSize === undefined ? undefined : b.fontSize * css,
    }));
  });
}

function checkSizes(shown, names, where) {
  const problems = [];
  for (const name of names) {
    const widget = shown.find((b) => b.name === name);
    if (!widget) {
      problems.push(`${where}: no ${name} shown`);
      continue;
    }
    if (widget.width < 44 || widget.height < 44) problems.push(`${where}: ${name} is ${widget.width.toFixed(1)} x ${widget.height.toFixed(1)} CSS px`);
  }
  for (const text of shown.filter((b) => b.shown && b.fontSize !== undefined)) {
    if (text.fontSize < 12) problems.push(`${where}: the text ${text.name} ("${text.text}") is ${text.fontSize.toFixed(1)} CSS px`);
  }
  return problems;
}

test("every control a thumb taps is 44 CSS px or more on a 360 px phone, every text 12 or more", { timeout: 120000 }, async (t) => {
  const { page, finger } = await openOn(t, SCREENS[0]);
  await intoTheGame(page, finger);
  const problems = checkSizes(await boxes(page), ["play", "stats", "tutorial", "daily", "settings"], "home");
  await finger.tapWidget("settings");
  await until(page, "the settings", (s) => s.widgets.sound && s.widgets.sound.visible);
  problems.push(...checkSizes(await boxes(page), ["music", "sound", "language"], "settings"));
  await finger.tapWidget("settings");
  await finger.tapWidget("stats");
  await until(page, "the statistics", (s) => s.screen === "Stats" && s.widgets.records && s.widgets.records.visible);
  problems.push(...checkSizes(await boxes(page), ["records"], "statistics"));
  await finger.tapWidget("records");
  await until(page, "the top ten", (s) => s.screen === "Records");
  // The rows and their exports as they are laid out, shown or not (a new player has no games).
  const rows = [];
  for (let i = 1; i <= 10; i++) rows.push(`recordRow${i}`, `recordExport${i}`);
  problems.push(...checkSizes(await boxes(page), rows, "top ten"));
  await finger.tapWidget("back");
  await until(page, "the statistics again", (s) => s.screen === "Stats");
  await finger.tapWidget("back");
  await homeReady(page, "the home screen again");
  await finger.tapWidget("play");
  await until(page, "a shape waiting", waitingForPlayer);
  problems.push(...checkSizes(await boxes(page), ["pauseButton", "resetBar", "deleteBlackBalls", "deleteMostColoredBalls", "deleteTwoRows"], "game"));
  await finger.tapWidget("pauseButton");
  await until(page, "the pause menu", (s) => s.widgets.homeButton && s.widgets.homeButton.visible);
  problems.push(...checkSizes(await boxes(page), ["continueButton", "homeButton", "restartButton", "musicButton", "soundButton"], "pause menu"));
  assert.deepEqual(problems, []);
});
