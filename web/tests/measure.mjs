// The web build's figures, measured by the page in headless Chromium on
// loopback, beside the desktop build's: the first load's transfer as served
// (compressed, headers included), the time from navigation to the first
// frame, and the frame time of the aquarium with 80 fish at 1280x720 over
// 600 frames (each frame from its start until the GPU finished it, the world
// at full size) against `tidelorn --offscreen --bench-frames 600` at the same
// size. Pictures of the main menu, the my-fish book and a stage at 1280x720
// and at 844x390 go to OUT_DIR.
// Usage: node web/tests/measure.mjs BUILD_DIR SITE_DIR OUT_DIR
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { DESKTOP, PHONE, con, frames, launch, openGame, startServer, tempDir } from "./harness.mjs";

const [build, site, out] = process.argv.slice(2);
if (!build || !site || !out) {
  console.error("usage: measure.mjs BUILD_DIR SITE_DIR OUT_DIR");
  process.exit(64);
}
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const script = (name) => fs.readFileSync(path.join(root, name), "utf8").split("\n")
  .map((l) => l.trim()).filter((l) => l && !l.startsWith("#"));
const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const p99 = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length * 0.99)]; };
fs.mkdirSync(out, { recursive: true });

async function run(page, lines) {
  for (const l of lines) await con(page, l);
}

async function pictures(page, tag) {
  const shot = async (what) => page.screenshot({ path: path.join(out, `${what}-${tag}.png`) });
  await frames(page, 30);
  await shot("main-menu");
  await con(page, "call UI_Control.AquariumMenuBtn");
  await con(page, "call UI_Control.MyFish_Menu_Open");
  await frames(page, 30);
  await shot("my-fish-book");
  await con(page, "call MyFish_Menu.SetActiveFalse");
  await con(page, "call UI_Control.Main_Menu_Open");
  await con(page, "call UI_Control.Game_Level_MenuBtn");
  await con(page, "call Game_Menu.GameStartBtn_OnClick 2");
  await con(page, "call Game_Effect_Menu.GamePlayGo_Btn_Onclick");
  await frames(page, 300);
  await shot("stage");
}

const server = await startServer(path.join(build, "tidelorn-server"), site);
try {
  // First load, fresh profile: every byte that crossed the wire until the
  // first frame.
  const browser = await launch();
  const page = await browser.newPage();
  await page.setViewport(DESKTOP);
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  let bytes = 0;
  cdp.on("Network.loadingFinished", (e) => { bytes += e.encodedDataLength; });
  await page.goto(server.url);
  await page.waitForFunction(() => window.tidelorn && window.tidelorn.firstFrameMs > 0, { timeout: 60000 });
  const firstFrame = await page.evaluate(() => window.tidelorn.firstFrameMs);
  console.log(`first load transfer   ${(bytes / 1e6).toFixed(2)} MB (compressed, as served)`);
  console.log(`first frame           ${firstFrame.toFixed(0)} ms after navigation`);
  await pictures(page, "1280x720");
  await page.close();

  const fishPage = await openGame(browser, server.url, DESKTOP);
  await run(fishPage, script("bench/scenes/aquarium_80_fish.txt"));
  const costs = await fishPage.evaluate(() => window.tidelorn.measure(600));
  const fish = await con(fishPage, "get FishObject.LevelFish_List.active");
  console.log(`web aquarium          ${fish.trim()}; frame ms median ${median(costs).toFixed(2)}  p99 ${p99(costs).toFixed(2)} over ${costs.length} frames`);
  await fishPage.screenshot({ path: path.join(out, "aquarium-80-fish-1280x720.png") });
  await browser.close();

  const phone = await launch();
  const phonePage = await openGame(phone, server.url, PHONE);
  await pictures(phonePage, "844x390");
  await phone.close();

  const data = tempDir("native");
  const native = execFileSync(path.join(build, "tidelorn"), ["--offscreen", "--data", data,
    "--screen", "1280x720", "--world-scale", "1", "--seed", "1", "--script",
    path.join(root, "bench/scenes/aquarium_80_fish.txt"), "--bench-frames", "600"],
  { env: { ...process.env, SDL_AUDIODRIVER: "dummy" }, encoding: "utf8" });
  fs.rmSync(data, { recursive: true, force: true });
  const m = /frame time ms\s+median ([\d.]+)\s+p99 ([\d.]+)/.exec(native);
  if (m) {
    console.log(`native aquarium       frame ms median ${m[1]}  p99 ${m[2]} (offscreen, Mesa)`);
    console.log(`web / native          ${(median(costs) / Number(m[1])).toFixed(2)} (median frame time)`);
  } else {
    console.log(native);
  }
} finally {
  await server.stop();
}
