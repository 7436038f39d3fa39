// The page's side of the game, run before the game's module starts.
//
// The preference folder's files on IndexedDB: fourfall-store.js.
//
// Sound: the audio context runs while the game has something to play, from the player's first
// touch on (browsers keep it silent until then).
//
// The phone: the game's requests to keep the screen on, to buzz and to share a text reach the
// browser's own APIs through Module.fourfallDevice.
//
// Tests: Module.fourfall answers what the game shows and where its widgets are.

Module["preRun"] = (Module["preRun"] || []).concat(function () {
  ENV["FOURFALL_ASSETS"] = "/assets";
});

// The browser's audio context runs only while the game's sound device plays: a running context
// mixes silence on a thread of its own. Browsers keep it suspended until the player touches the
// page, and a phone's may refuse a resume outside a touch: each touch, click or key resumes it
// (quietly) when the game has something to play. Touch and pointer ends, not starts: browsers
// count only the end of a touch as a gesture.
var fourfallSound = (function () {
  var wanted = true;
  // A phone lets a context that never ran start only during a touch: the first touch starts it
  // even when nothing sounds (and it is suspended again at once), so that it may start later.
  var unlocked = false;
  function follow(event) {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    if (!context) return;
    if ((wanted || (event && !unlocked)) && context.state === "suspended") {
      context.resume().then(function () {
        unlocked = unlocked || context.state === "running";
        if (!wanted && context.state === "running") context.suspend().catch(function () {});
      }, function () {});
    } else if (!wanted && context.state === "running") {
      unlocked = true;
      context.suspend().catch(function () {});
    }
  }
  ["touchend", "pointerup", "mousedown", "keydown", "click"].forEach(function (name) {
    document.addEventListener(name, follow, true);
  });
  return {
    // Called by the game when its sound device starts or stops playing.
    plays: function (playing) {
      wanted = !!playing;
      follow(null);
    },
    unlocked: function () { return unlocked; },
  };
})();
Module["fourfallSoundPlays"] = fourfallSound.plays;

Module["fourfallDevice"] = (function () {
  // The browser lets go of a screen wake lock whenever the page is hidden: while the game wants
  // the screen on, the lock is taken again each time the page is shown.
  var wanted = false, lock = null, asking = false;
  function take() {
    if (!wanted || lock || asking || document.hidden || !navigator.wakeLock) return;
    asking = true;
    navigator.wakeLock.request("screen").then(function (taken) {
      asking = false;
      lock = taken;
      lock.addEventListener("release", function () { if (lock === taken) lock = null; });
      if (!wanted) release();
    }, function (error) {
      asking = false;
      console.log("Fourfall: the screen may dim:", error && error.message);
    });
  }
  function release() {
    var held = lock;
    lock = null;
    if (held) held.release().catch(function () {});
  }
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) release(); else take();
  });
  // A text copied by the page itself, with no permission asked: works during a tap's activation.
  function copyNow(text) {
    var field = document.createElement("textarea");
    field.value = text;
    field.setAttribute("readonly", "");
    field.style.position = "fixed";
    field.style.opacity = "0";
    document.body.appendChild(field);
    field.select();
    var copied = false;
    try { copied = document.execCommand("copy"); } catch (error) { copied = false; }
    field.remove();
    return copied;
  }
  function copy(text) {
    if (copyNow(text)) return 1;
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function (error) {
        console.warn("Fourfall: the text could not be copied:", error && error.message);
      });
      return 1;
    }
    return 2;
  }
  // The safe area as CSS gives it (viewport-fit=cover), read off an element that has it for
  // padding.
  var safeArea = null;
  function safeInset(side) {
    if (!safeArea) {
      safeArea = document.createElement("div");
      safeArea.style.cssText = "position:fixed;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top) env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)";
      document.body.appendChild(safeArea);
    }
    var style = getComputedStyle(safeArea);
    var name = ["paddingLeft", "paddingTop", "paddingRight", "paddingBottom"][side];
    return (parseFloat(style[name]) || 0) * (window.devicePixelRatio || 1);
  }
  return {
    safeInset: safeInset,
    keepAwake: function (on) {
      wanted = !!on;
      if (wanted) take(); else release();
    },
    wakeLockHeld: function () { return !!lock; },
    vibrate: function (milliseconds) {
      if (navigator.vibrate) navigator.vibrate(milliseconds);
    },
    // 0: handed to the share sheet, 1: copied, 2: neither.
    share: function (text) {
      if (navigator.share) {
        navigator.share({ text: text }).catch(function (error) {
          // The player closing the sheet is no failure; a sheet that cannot open copies instead.
          if (!error || error.name !== "AbortError") copy(text);
        });
        return 0;
      }
      return copy(text);
    },
  };
})();

Module["fourfall"] = {
  // The game's state as the command-line runner dumps it: screen, store, widgets, game.
  state: function () {
    return JSON.parse(Module.ccall("fourfall_dump", "string", [], []));
  },
  // The centre of the widget `name` in page pixels, or null when there is no such widget.
  locate: function (name) {
    var found = JSON.parse(Module.ccall("fourfall_locate", "string", ["string"], [name]));
    if (!found) return null;
    var box = Module.canvas.getBoundingClientRect();
    return {
      x: box.left + (found.x * box.width) / found.width,
      y: box.top + (found.y * box.height) / found.height,
    };
  },
  // Resolves once every save so far is in the page's IndexedDB.
  stored: fourfallStore.stored,
  // Whether the audio context has run once, so that it may start without a touch.
  audioUnlocked: fourfallSound.unlocked,
  audioState: function () {
    var context = Module["SDL2"] && Module["SDL2"].audioContext;
    return context ? context.state : "none";
  },
};
