// The preference folder's files on the page's IndexedDB, run before the game's module starts.
//
// The game keeps its store in files of an in-memory folder. Each file lives in the database
// "fourfall-store" as its size (store "files") and its 4 kB pages (store "pages", keyed by the
// file's path and the page's number). The folder is read back before main() runs. After each
// save the game makes, only the pages written since the last one go out, with the new sizes and
// the files removed, in one transaction: a save costs what it changed, however large the records
// have grown, and the database always holds the folder as it was at one save or the next. A
// transaction that fails leaves its pages to go with the next save.
//
// A store kept by an older version of the page (a copy of each whole file in the database named
// after the folder) is read once, when the new database is still empty, and written over at once.

var FOURFALL_PREFS_FOLDER = "/prefs";

var fourfallStore = (function () {
  var DATABASE = "fourfall-store";
  var OLD_DATABASE = FOURFALL_PREFS_FOLDER;
  var PAGE = 4096;
  var db = null;
  // Pages written since the last save, by path (a set of page numbers), the files removed, and
  // how many pages of each file the database holds.
  var dirty = {};
  var removed = {};
  var storedPages = {};
  var pending = 0;
  var waiting = [];

  function inFolder(path) {
    return typeof path === "string" && path.indexOf(FOURFALL_PREFS_FOLDER + "/") === 0;
  }

  function markWritten(path, from, to) {
    if (!inFolder(path) || to <= from) return;
    var pages = dirty[path] || (dirty[path] = {});
    for (var page = Math.floor(from / PAGE); page * PAGE < to; page++) pages[page] = true;
    delete removed[path];
  }

  function markWhole(path) {
    var node = FS.lookupPath(path).node;
    markWritten(path, 0, Math.max(node.usedBytes, 1));
  }

  function markRemoved(path) {
    if (!inFolder(path)) return;
    delete dirty[path];
    removed[path] = true;
  }

  function absolute(path) {
    return path.charAt(0) === "/" ? path : FS.cwd().replace(/\/$/, "") + "/" + path;
  }

  function pathOf(node) {
    return typeof node === "string" ? absolute(node) : FS.getPath(node);
  }

  // Every write, resize, removal and rename in the folder is noted as it happens.
  function watchFiles() {
    var write = FS.write;
    FS.write = function (stream, buffer, offset, length, position) {
      var at = typeof position !== "undefined" ? position : stream.position;
      if (stream.flags & 1024 /* O_APPEND */) at = stream.node.usedBytes;
      var written = write.apply(FS, arguments);
      markWritten(stream.path, at, at + written);
      return written;
    };
    var truncate = FS.truncate;
    FS.truncate = function (node, length) {
      truncate.apply(FS, arguments);
      var path = pathOf(node);
      if (inFolder(path)) {
        // A new size: the last page changes, and those past it go.
        markWritten(path, Math.max(0, length - 1), Math.max(length, 1));
      }
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      unlink.apply(FS, arguments);
      markRemoved(absolute(path));
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      rename.apply(FS, arguments);
      markRemoved(absolute(from));
      if (inFolder(absolute(to))) markWhole(absolute(to));
    };
  }

  function request(operation) {
    return new Promise(function (resolve, reject) {
      operation.onsuccess = function () { resolve(operation.result); };
      operation.onerror = function () { reject(operation.error); };
    });
  }

  function openDatabase() {
    var opening = indexedDB.open(DATABASE, 1);
    opening.onupgradeneeded = function () {
      opening.result.createObjectStore("files");
      opening.result.createObjectStore("pages");
    };
    return request(opening);
  }

  // Every file of the database, written into the folder.
  function readFolder() {
    var reading = db.transaction(["files", "pages"]);
    return Promise.all([
      request(reading.objectStore("files").getAllKeys()),
      request(reading.objectStore("files").getAll()),
      request(reading.objectStore("pages").getAllKeys()),
      request(reading.objectStore("pages").getAll()),
    ]).then(function (found) {
      var files = {};
      found[0].forEach(function (path, i) {
        files[path] = new Uint8Array(found[1][i].size);
        storedPages[path] = Math.ceil(found[1][i].size / PAGE);
      });
      found[2].forEach(function (key, i) {
        var file = files[key[0]];
        if (file && key[1] * PAGE < file.length) file.set(found[3][i].subarray(0, file.length - key[1] * PAGE), key[1] * PAGE);
      });
      Object.keys(files).forEach(function (path) { FS.writeFile(path, files[path]); });
      return found[0].length;
    });
  }

  // The whole-file copies an older page kept, if any; true when there were some.
  function readOldFolder() {
    return new Promise(function (resolve) {
      var opening = indexedDB.open(OLD_DATABASE);
      opening.onerror = function () { resolve(false); };
      opening.onupgradeneeded = function () { opening.transaction.abort(); };
      opening.onsuccess = function () {
        var old = opening.result;
        if (!old.objectStoreNames.contains("FILE_DATA")) {
          old.close();
          return resolve(false);
        }
        var files = old.transaction("FILE_DATA").objectStore("FILE_DATA");
        Promise.all([request(files.getAllKeys()), request(files.getAll())]).then(function (found) {
          var any = false;
          found[0].forEach(function (path, i) {
            var entry = found[1][i];
            if (inFolder(path) && entry && entry.contents && FS.isFile(entry.mode)) {
              FS.writeFile(path, new Uint8Array(entry.contents));
              markWhole(path);
              any = true;
            }
          });
          old.close();
          resolve(any);
        }, function () {
          old.close();
          resolve(false);
        });
      };
    });
  }

  function settled() {
    if (pending > 0) return;
    var resolved = waiting;
    waiting = [];
    resolved.forEach(function (resolve) { resolve(); });
  }

  // What changed since the last save, into the database in one transaction.
  function save() {
    var paths = Object.keys(dirty);
    var gone = Object.keys(removed);
    if (!db || (paths.length === 0 && gone.length === 0)) return;
    var written = dirty;
    dirty = {};
    removed = {};
    var writing = db.transaction(["files", "pages"], "readwrite");
    var files = writing.objectStore("files");
    var pages = writing.objectStore("pages");
    var counts = {};
    paths.forEach(function (path) {
      var node;
      try {
        node = FS.lookupPath(path).node;
      } catch (error) {
        gone.push(path);  // written, then removed
        return;
      }
      var size = node.usedBytes;
      var count = Math.ceil(size / PAGE);
      Object.keys(written[path]).forEach(function (page) {
        page = Number(page);
        if (page < count) pages.put(node.contents.slice(page * PAGE, Math.min(size, (page + 1) * PAGE)), [path, page]);
      });
      if ((storedPages[path] || 0) > count) pages.delete(IDBKeyRange.bound([path, count], [path, Infinity]));
      files.put({ size: size, saved: Date.now() }, path);
      counts[path] = count;
    });
    gone.forEach(function (path) {
      files.delete(path);
      pages.delete(IDBKeyRange.bound([path, 0], [path, Infinity]));
      counts[path] = 0;
    });
    pending++;
    writing.oncomplete = function () {
      Object.keys(counts).forEach(function (path) { storedPages[path] = counts[path]; });
      pending--;
      settled();
    };
    writing.onabort = function () {
      console.error("Fourfall: the settings could not be stored in the page:", writing.error);
      // Written again with the next save: every page of each file, which is sure to be right.
      paths.forEach(function (path) {
        try { markWhole(path); } catch (error) { removed[path] = true; }
      });
      gone.forEach(function (path) { if (!dirty[path]) removed[path] = true; });
      pending--;
      settled();
    };
  }

  // Reads the folder back before main() runs. Without it the game starts with default settings;
  // it must start all the same.
  function load() {
    FS.mkdirTree(FOURFALL_PREFS_FOLDER);
    addRunDependency("fourfall-prefs");
    openDatabase()
      .then(function (opened) {
        db = opened;
        return readFolder();
      })
      .then(function (files) { return files > 0 ? false : readOldFolder(); })
      .catch(function (error) {
        console.error("Fourfall: the stored settings could not be read:", error);
        return false;
      })
      .then(function (readOld) {
        watchFiles();
        if (readOld) save();
        removeRunDependency("fourfall-prefs");
      });
  }

  return {
    load: load,
    save: save,
    // Resolves once every save so far is in the database.
    stored: function () {
      if (pending === 0) return Promise.resolve();
      return new Promise(function (resolve) { waiting.push(resolve); });
    },
  };
})();

Module["arguments"] = ["--prefs", FOURFALL_PREFS_FOLDER + "/prefs.sqlite"];
Module["preRun"] = (Module["preRun"] || []).concat(fourfallStore.load);
// Called by the game after every save that wrote something.
Module["fourfallSaveFiles"] = fourfallStore.save;
