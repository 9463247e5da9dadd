// The page around the game: the canvas and its size, input, the data folder
// kept in IndexedDB, the services' address, sound, the back button, full
// screen, and window.tidelorn for tests and developers. The game itself is
// the WebAssembly build (tidelorn-*.js / .wasm), which calls back into the
// Module.tl* hooks set here.
"use strict";
(() => {
  const script = document.currentScript;
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const keys = document.getElementById("keys");
  const DATA = "/data";
  // Backing pixels per CSS pixel at most, and backing pixels in all: a 3x
  // phone draws at 2x, and no screen draws more than a 1080p frame's worth.
  const MAX_DPR = 2;
  const MAX_PIXELS = 1920 * 1080;

  let started = false;
  let readyResolve, readyReject;
  const ready = new Promise((res, rej) => { readyResolve = res; readyReject = rej; });
  const frameWaiters = [];
  const stats = { firstFrameMs: -1, frames: 0, costs: null };

  // ---- the canvas's backing size -------------------------------------------
  function backingSize() {
    const rect = canvas.getBoundingClientRect();
    const cssW = Math.max(1, rect.width), cssH = Math.max(1, rect.height);
    let dpr = Math.min(window.devicePixelRatio || 1, MAX_DPR);
    if (cssW * cssH * dpr * dpr > MAX_PIXELS) dpr = Math.sqrt(MAX_PIXELS / (cssW * cssH));
    return [Math.max(1, Math.round(cssW * dpr)), Math.max(1, Math.round(cssH * dpr))];
  }
  function resize() {
    const [w, h] = backingSize();
    if (canvas.width === w && canvas.height === h) return;
    canvas.width = w;
    canvas.height = h;
    if (started) Module._tl_web_resize(w, h);
  }
  window.addEventListener("resize", resize);
  resize();

  // ---- the data folder in IndexedDB ----------------------------------------
  // The whole folder is one record set, replaced in one transaction after
  // every frame that wrote to it: a reload at any moment finds the last
  // completed write or the one before, never part of one.
  const idb = { db: null, error: "", dirty: false, busy: false, kept: 0, wanted: 0, waiters: [] };
  function openDb() {
    return new Promise((resolve) => {
      let req;
      try { req = indexedDB.open("tidelorn", 1); } catch (e) { idb.error = String(e); resolve(null); return; }
      req.onupgradeneeded = () => req.result.createObjectStore("files");
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => { idb.error = String(req.error); resolve(null); };
      req.onblocked = () => { idb.error = "the saved game is open in another tab"; resolve(null); };
    });
  }
  function loadFolder(db) {
    if (!db) return Promise.resolve([]);
    return new Promise((resolve) => {
      const tx = db.transaction("files", "readonly");
      const store = tx.objectStore("files");
      const files = [];
      const cur = store.openCursor();
      cur.onsuccess = () => {
        const c = cur.result;
        if (!c) return;
        files.push([c.key, c.value]);
        c.continue();
      };
      tx.oncomplete = () => resolve(files);
      tx.onerror = () => { idb.error = String(tx.error); resolve([]); };
    });
  }
  function readFolder(dir, out) {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = dir + "/" + name;
      const st = FS.stat(path);
      if (FS.isDir(st.mode)) readFolder(path, out);
      else out.push([path, FS.readFile(path)]);
    }
    return out;
  }
  function persist() {
    if (!idb.dirty || idb.busy) return;
    idb.dirty = false;
    const generation = idb.wanted;
    const files = readFolder(DATA, []);
    // A refused write is tried again, whole, after the next change.
    const fail = (why) => {
      idb.busy = false;
      report(false, "the browser refused to keep the saved game (" + why + ")");
    };
    if (!idb.db) { fail(idb.error || "no storage"); return; }
    idb.busy = true;
    let tx;
    try {
      tx = idb.db.transaction("files", "readwrite");
      const store = tx.objectStore("files");
      store.clear();
      for (const [path, bytes] of files) store.put(bytes, path);
    } catch (e) { fail(String(e)); return; }
    tx.oncomplete = () => {
      idb.busy = false;
      idb.kept = generation;
      report(true, "");
      const waiting = idb.waiters.filter((w) => w.generation <= idb.kept);
      idb.waiters = idb.waiters.filter((w) => w.generation > idb.kept);
      for (const w of waiting) w.resolve(true);
      persist();
    };
    tx.onabort = () => fail(String(tx.error || "aborted"));
  }
  let lastReport = true;
  function report(kept, why) {
    if (kept && lastReport) return;
    lastReport = kept;
    const n = lengthBytesUTF8(why) + 1, p = Module._malloc(n);
    stringToUTF8(why, p, n);
    Module._tl_web_save_result(kept ? 1 : 0, p);
    Module._free(p);
    if (!kept) for (const w of idb.waiters.splice(0)) w.resolve(false);
  }
  // Every change to a file goes through these; one in the data folder marks
  // it as needing a write.
  function trackWrites() {
    const inData = (p) => typeof p === "string" && (p === DATA || p.startsWith(DATA + "/"));
    const ops = {
      write: (stream) => stream && inData(stream.path),
      ftruncate: (fd) => { const s = FS.getStream(fd); return s && inData(s.path); },
      truncate: inData, unlink: inData, mkdir: inData, rmdir: inData,
      rename: (from, to) => inData(from) || inData(to),
    };
    for (const [op, touches] of Object.entries(ops)) {
      const real = FS[op];
      FS[op] = function () {
        if (touches.apply(null, arguments)) {
          idb.dirty = true;
          idb.wanted++;
        }
        return real.apply(this, arguments);
      };
    }
  }

  // ---- the services and the language ---------------------------------------
  async function chooseServices() {
    const asked = params.get("services");
    if (asked) return asked;
    // Served by tidelorn-server: its own services, on the same origin.
    try {
      const ctl = new AbortController();
      const t = setTimeout(() => ctl.abort(), 3000);
      const r = await fetch("v1/status", { cache: "no-store", signal: ctl.signal });
      clearTimeout(t);
      if (r.ok && (r.headers.get("content-type") || "").includes("json")) {
        const base = new URL(".", location.href).href.replace(/\/$/, "");
        return base;
      }
    } catch (e) { /* offline, or a plain file server */ }
    return "embedded";
  }
  function language() {
    return params.get("lang") || navigator.language || "en";
  }

  // ---- sound ----------------------------------------------------------------
  const AudioCtx = window.AudioContext || window.webkitAudioContext;
  const audio = { ctx: null, buffers: new Map(), voices: new Map() };
  try { if (AudioCtx) audio.ctx = new AudioCtx({ sampleRate: 44100 }); } catch (e) { audio.ctx = null; }
  function unlockAudio() {
    if (audio.ctx && audio.ctx.state !== "running") audio.ctx.resume().catch(() => {});
  }

  // ---- input ------------------------------------------------------------------
  let pointerId = null;
  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [(e.clientX - r.left) * canvas.width / r.width, (e.clientY - r.top) * canvas.height / r.height];
  }
  canvas.addEventListener("pointerdown", (e) => {
    unlockAudio();
    if (!started || pointerId !== null || !e.isPrimary || (e.pointerType === "mouse" && e.button !== 0)) return;
    pointerId = e.pointerId;
    canvas.setPointerCapture(e.pointerId);
    const [x, y] = toCanvas(e);
    Module._tl_web_pointer(0, x, y);
    e.preventDefault();
  });
  canvas.addEventListener("pointermove", (e) => {
    if (!started || e.pointerId !== pointerId) return;
    const [x, y] = toCanvas(e);
    Module._tl_web_pointer(1, x, y);
  });
  const up = (e) => {
    if (!started || e.pointerId !== pointerId) return;
    pointerId = null;
    const [x, y] = toCanvas(e);
    Module._tl_web_pointer(2, x, y);
  };
  canvas.addEventListener("pointerup", up);
  canvas.addEventListener("pointercancel", up);
  canvas.addEventListener("wheel", (e) => {
    if (started) Module._tl_web_wheel(-Math.sign(e.deltaY));
    e.preventDefault();
  }, { passive: false });
  const KEYS = { Escape: 0, Backquote: 1, Enter: 2, Backspace: 3, ArrowUp: 4, ArrowDown: 5,
                 ArrowLeft: 6, ArrowRight: 7, Home: 8, End: 9, Delete: 10 };
  function typeText(text) {
    if (!text) return;
    const n = lengthBytesUTF8(text) + 1, p = Module._malloc(n);
    stringToUTF8(text, p, n);
    Module._tl_web_text(p);
    Module._free(p);
  }
  window.addEventListener("keydown", (e) => {
    unlockAudio();
    if (!started || e.isComposing) return;
    if (e.code in KEYS && !(e.code === "Backquote" && e.target === keys)) {
      Module._tl_web_key(KEYS[e.code]);
      e.preventDefault();
    } else if (e.key === "F11") {
      toggleFullscreen();
      e.preventDefault();
    } else if (e.target !== keys && e.key.length === 1 && !e.ctrlKey && !e.metaKey && !e.altKey) {
      typeText(e.key);
      e.preventDefault();
    }
  });
  // Phones type into a hidden field that holds the keyboard up while the
  // game's input field is focused.
  keys.addEventListener("input", () => { typeText(keys.value); keys.value = ""; });
  window.addEventListener("paste", (e) => {
    if (started) typeText((e.clipboardData && e.clipboardData.getData("text")) || "");
  });
  // The browser's back button is the back key: one history entry of our own
  // is kept, and going back from it comes back to it.
  history.replaceState({ tidelorn: "base" }, "");
  history.pushState({ tidelorn: "game" }, "");
  window.addEventListener("popstate", () => {
    if (started) Module._tl_web_key(0);
    history.pushState({ tidelorn: "game" }, "");
  });

  // ---- full screen, visibility --------------------------------------------
  const fsButton = document.getElementById("fullscreen");
  const fsElement = document.documentElement;
  if (!(fsElement.requestFullscreen || fsElement.webkitRequestFullscreen)) fsButton.hidden = true;
  function toggleFullscreen() {
    if (document.fullscreenElement || document.webkitFullscreenElement) {
      (document.exitFullscreen || document.webkitExitFullscreen).call(document);
    } else {
      const p = (fsElement.requestFullscreen || fsElement.webkitRequestFullscreen).call(fsElement,
                                                                                        { navigationUI: "hide" });
      if (p && p.then) p.then(() => screen.orientation && screen.orientation.lock &&
                                     screen.orientation.lock("landscape").catch(() => {})).catch(() => {});
    }
  }
  fsButton.addEventListener("click", () => { unlockAudio(); toggleFullscreen(); canvas.focus(); });
  document.addEventListener("visibilitychange", () => {
    if (started) Module._tl_web_pause(document.hidden ? 1 : 0);
  });
  window.addEventListener("pagehide", () => { if (started) Module._tl_web_pause(1); });

  // ---- the game's hooks -------------------------------------------------------
  function download(blob, name) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }
  const Module = window.Module = {
    canvas,
    noInitialRun: true,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    locateFile: (name) => (name.endsWith(".wasm") ? script.dataset.wasm : name),
    tlAudio: audio,
    tlShares: [],
    tlMeasuring: false,
    tlStarted() {
      started = true;
      document.getElementById("loading").classList.add("done");
    },
    tlFailed(text) {
      const f = document.getElementById("failed");
      f.textContent = text;
      f.classList.add("shown");
      readyReject(new Error(text));
    },
    tlAfterFrame(costMs) {
      if (costMs >= 0) {
        stats.frames++;
        if (stats.firstFrameMs < 0) {
          stats.firstFrameMs = performance.now();
          readyResolve();
        }
        if (stats.costs) stats.costs.push(costMs);
        for (const w of frameWaiters.splice(0)) w();
      }
      persist();
    },
    tlOpenUrl(url) {
      // A store link opens the store's web page; only web addresses open.
      const m = /^market:\/\/details\?(.*)$/.exec(url);
      if (m) url = "https://play.google.com/store/apps/details?" + m[1];
      if (/^https?:\/\//i.test(url)) window.open(url, "_blank", "noopener");
    },
    tlDownload(file) { download(file, file.name); },
    tlDownloadFile(path) {
      try { download(new Blob([FS.readFile(path)], { type: "image/png" }), path.split("/").pop()); } catch (e) {}
    },
    tlTextInput(on) {
      if (on) keys.focus({ preventScroll: true });
      else { keys.blur(); canvas.focus({ preventScroll: true }); }
    },
    async onRuntimeInitialized() {
      try {
        const [db, services] = await Promise.all([openDb(), chooseServices()]);
        idb.db = db;
        Module.tlServices = services;
        try { FS.mkdir(DATA); } catch (e) { /* exists */ }
        for (const [path, bytes] of await loadFolder(db)) {
          if (!path.startsWith(DATA + "/")) continue;
          const parts = path.split("/");
          for (let i = 2; i < parts.length; i++) {
            try { FS.mkdir(parts.slice(0, i).join("/")); } catch (e) { /* exists */ }
          }
          FS.writeFile(path, bytes);
        }
        trackWrites();
        resize();
        const args = ["--data", DATA, "--lang", language(), "--services", services];
        if (params.get("seed")) args.push("--seed", params.get("seed"));
        if (params.get("verbose")) args.push("--verbose", "1");
        Module.callMain(args);
        if (!started) readyReject(new Error("the game did not start"));
      } catch (e) {
        Module.tlFailed("cannot start: " + e);
      }
    },
  };

  // ---- window.tidelorn: the console and what tests read -------------------
  window.tidelorn = {
    ready,
    // Runs one console line exactly as --script does and resolves to what
    // the console printed.
    async console(line) {
      await ready;
      return Module.ccall("tl_web_console", "string", ["string"], [String(line)]);
    },
    // Resolves once `n` more frames have been drawn.
    frames(n = 1) {
      return new Promise((resolve) => {
        let left = n;
        const tick = () => { if (--left <= 0) resolve(); else frameWaiters.push(tick); };
        frameWaiters.push(tick);
      });
    },
    // Resolves to true once everything written so far is kept in IndexedDB,
    // false when the browser refused it.
    flush() {
      if (idb.kept >= idb.wanted) return Promise.resolve(true);
      idb.dirty = true;  // again after a refusal, if that is what is left
      const p = new Promise((resolve) => idb.waiters.push({ generation: idb.wanted, resolve }));
      persist();
      return p;
    },
    // The cost of each of the next `n` frames in milliseconds, from its start
    // until the GPU finished it, with the world drawn at full size.
    async measure(n) {
      await ready;
      Module._tl_web_world_scale(1);
      Module.tlMeasuring = true;
      stats.costs = [];
      await this.frames(n);
      const costs = stats.costs;
      stats.costs = null;
      Module.tlMeasuring = false;
      Module._tl_web_world_scale(0);
      return costs;
    },
    // Holds the last frame on the page (true) or goes on drawing (false).
    hold(on) { Module._tl_web_hold(on ? 1 : 0); },
    // Where the UI object called `name` shows, in CSS pixels from the page's
    // top left ({x, y, w, h}), or null.
    uiRect(name) {
      const r = JSON.parse(Module.ccall("tl_web_ui_rect", "string", ["string"], [name]));
      if (!r) return null;
      const box = canvas.getBoundingClientRect();
      const sx = box.width / canvas.width, sy = box.height / canvas.height;
      return { x: box.left + r[0] * sx, y: box.top + (canvas.height - r[1] - r[3]) * sy,
               w: r[2] * sx, h: r[3] * sy };
    },
    // Canvas pixels (bottom left) to CSS pixels (top left).
    toPage(x, y) {
      const box = canvas.getBoundingClientRect();
      return { x: box.left + x * box.width / canvas.width,
               y: box.top + (canvas.height - y) * box.height / canvas.height };
    },
    get firstFrameMs() { return stats.firstFrameMs; },
    get frameCount() { return stats.frames; },
    get shares() { return Module.tlShares; },
    get services() { return Module.tlServices; },
  };

  if ("serviceWorker" in navigator && params.get("sw") !== "0")
    window.addEventListener("load", () => navigator.serviceWorker.register("sw.js").catch(() => {}));

  const game = document.createElement("script");
  game.src = script.dataset.game;
  game.async = true;
  document.body.appendChild(game);
})();
