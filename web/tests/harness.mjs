// What the browser tests share: a tidelorn-server serving the web build on a
// free loopback port with a fresh database, Chromium (found on PATH, or at
// $TIDELORN_CHROMIUM) with a fresh profile, the page's console, taps on the
// game's buttons and the pixels of what the page shows.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export function tempDir(prefix) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tidelorn-web-${prefix}-`));
}

export function findChromium() {
  if (process.env.TIDELORN_CHROMIUM) return process.env.TIDELORN_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* not here */ }
    }
  }
  throw new Error("no chromium on PATH (set TIDELORN_CHROMIUM to the browser to use)");
}

// Coupons every test server holds: number, answer (coins).
export const COUPONS = [[12345678, 5000]];

// tidelorn-server serve --web SITE on 127.0.0.1, any free port, on a fresh
// database holding COUPONS.
export async function startServer(serverBinary, site) {
  const dir = tempDir("server");
  const portFile = path.join(dir, "port");
  for (const [number, answer] of COUPONS) {
    const r = spawnSync(serverBinary, ["coupon", "add", String(number), String(answer), "--db",
      path.join(dir, "server.sqlite3")], { stdio: "inherit" });
    if (r.status !== 0) throw new Error(`tidelorn-server coupon add failed (${r.status})`);
  }
  const proc = spawn(serverBinary, ["serve", "--db", path.join(dir, "server.sqlite3"), "--listen",
    "127.0.0.1:0", "--port-file", portFile, "--web", site], { stdio: ["ignore", "inherit", "inherit"] });
  let exited = null;
  proc.on("exit", (code) => { exited = code; });
  for (let i = 0; i < 500 && exited === null; i++) {
    if (fs.existsSync(portFile)) {
      const port = Number(fs.readFileSync(portFile, "utf8").trim());
      return {
        url: `http://127.0.0.1:${port}/`,
        dbPath: path.join(dir, "server.sqlite3"),
        serverBinary,
        // Idempotent: a test may stop the server itself (no network).
        async stop() {
          if (exited === null) {
            const gone = new Promise((r) => proc.once("exit", r));
            proc.kill("SIGTERM");
            await gone;
          }
          fs.rmSync(dir, { recursive: true, force: true });
        },
      };
    }
    await new Promise((r) => setTimeout(r, 20));
  }
  throw new Error(`tidelorn-server did not start (exit ${exited})`);
}

// Headless Chromium with WebGL 2 on the software rasteriser and a profile of
// its own. The sandbox is turned off only for root, where it cannot start.
export async function launch(profile = tempDir("profile")) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-quic", "--mute-audio"];
  if (process.getuid?.() === 0) args.unshift("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true,
    userDataDir: profile, args });
  browser.profile = profile;
  return browser;
}

export const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true,
  hasTouch: true, isLandscape: true };
export const DESKTOP = { width: 1280, height: 720, deviceScaleFactor: 1 };

// Opens the game and waits for its first frame; page errors fail the test.
export async function openGame(browser, url, viewport = DESKTOP) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  page.on("console", (m) => { if (process.env.TIDELORN_WEB_VERBOSE) console.log("  page:", m.text()); });
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForGame(page);
  return page;
}

export async function waitForGame(page) {
  await page.waitForFunction(() => window.tidelorn && window.tidelorn.firstFrameMs > 0,
    { timeout: 60000 });
}

// One console line; resolves to what the console printed.
export function con(page, line) {
  return page.evaluate((l) => window.tidelorn.console(l), line);
}

// The value of a console field, parsed.
// The value of a console field, or the result of an operation that takes
// no arguments, parsed.
export async function get(page, name) {
  let out = await con(page, `get ${name}`);
  let sep = " = ";
  if (out.includes("unknown field")) {
    out = await con(page, `call ${name}`);
    sep = " -> ";
  }
  const at = out.indexOf(sep);
  if (at < 0) throw new Error(`${name}: ${out.trim()}`);
  return JSON.parse(out.slice(at + sep.length));
}

// Lets the page draw `n` frames of its own.
export function frames(page, n) {
  return page.evaluate((k) => window.tidelorn.frames(k), n);
}

// Waits, frame by frame, until `pred(value)` holds for the console field
// `name`; up to `maxFrames` frames.
export async function until(page, name, pred, maxFrames = 1200) {
  let value;
  for (let f = 0; f < maxFrames; f += 10) {
    value = await get(page, name);
    if (pred(value)) return value;
    await frames(page, 10);
  }
  throw new Error(`${name} never matched; last ${JSON.stringify(value)}`);
}

// Waits, frame by frame, until no request to the services is under way.
// (`Services.WaitIdle 0` only looks: a page cannot block while its answers
// arrive.)
export function idle(page, maxFrames = 1200) {
  return until(page, "Services.WaitIdle 0", (v) => v === true, maxFrames);
}

// A tap (touch, or a click without touch) on the middle of the game's UI
// object `name`, which must show.
export async function tap(page, name) {
  const r = await page.evaluate((n) => window.tidelorn.uiRect(n), name);
  if (!r) throw new Error(`${name} does not show`);
  const x = r.x + r.w / 2, y = r.y + r.h / 2;
  const touch = page.viewport()?.hasTouch;
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  await frames(page, 3);
}

// What the page shows, held still: the average colour around each of
// `points` (CSS pixels) and the number of distinct colours in the picture.
export async function look(page, points = []) {
  const png = (await page.screenshot({ encoding: "base64" }));
  const scale = page.viewport()?.deviceScaleFactor || 1;
  return page.evaluate(async (b64, pts, s) => {
    const blob = await (await fetch(`data:image/png;base64,${b64}`)).blob();
    const bmp = await createImageBitmap(blob);
    const c = new OffscreenCanvas(bmp.width, bmp.height);
    const g = c.getContext("2d");
    g.drawImage(bmp, 0, 0);
    const d = g.getImageData(0, 0, bmp.width, bmp.height).data;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) colours.add((d[i] >> 3) << 10 | (d[i + 1] >> 3) << 5 | d[i + 2] >> 3);
    const samples = pts.map(([x, y]) => {
      let r = 0, gg = 0, b = 0, n = 0;
      for (let dy = -2; dy <= 2; dy++) for (let dx = -2; dx <= 2; dx++) {
        const px = Math.round(x * s) + dx, py = Math.round(y * s) + dy;
        if (px < 0 || py < 0 || px >= bmp.width || py >= bmp.height) continue;
        const i = 4 * (py * bmp.width + px);
        r += d[i]; gg += d[i + 1]; b += d[i + 2]; n++;
      }
      return n ? [r / n, gg / n, b / n] : [0, 0, 0];
    });
    return { width: bmp.width, height: bmp.height, colours: colours.size, samples };
  }, png, points, scale);
}

export function assert(cond, message) {
  if (!cond) throw new Error(message);
}
