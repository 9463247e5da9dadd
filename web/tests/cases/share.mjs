// Sharing the aquarium's picture where the browser cannot share files (as in
// headless Chromium): the link goes on the clipboard, the picture is
// downloaded, and the intent is recorded. The picture menu's Save downloads
// the picture as yyMMdd_HHmmss.png.
import fs from "node:fs";
import path from "node:path";
import { assert, con, frames, get, launch, openGame, tap, tempDir, until } from "../harness.mjs";

async function downloaded(dir, pattern) {
  for (let i = 0; i < 200; i++) {
    const f = fs.readdirSync(dir).find((n) => pattern.test(n));
    if (f && fs.statSync(path.join(dir, f)).size > 0) return f;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error(`no download matching ${pattern} in ${fs.readdirSync(dir)}`);
}

export default async function ({ server }) {
  const browser = await launch();
  const downloads = tempDir("downloads");
  try {
    await browser.defaultBrowserContext().overridePermissions(new URL(server.url).origin,
      ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const page = await openGame(browser, server.url);
    const cdp = await page.createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    assert(await page.evaluate(() => !navigator.canShare || !navigator.canShare({ files:
      [new File(["x"], "x.png", { type: "image/png" })] })), "this browser can share files");

    await tap(page, "AquariumBtn");
    await tap(page, "PictureBtn");
    await until(page, "Picture_Menu.ActiveStateGet", (v) => v === true);
    await tap(page, "BoastBtn");
    const shares = await page.evaluate(() => window.tidelorn.shares);
    assert(shares.length === 1, `${shares.length} shares`);
    const s = shares[0];
    assert(s.action === "android.intent.action.SEND" && s.type === "image/*", `intent ${JSON.stringify(s)}`);
    assert(s.via === "clipboard+download", `shared by ${s.via}`);
    const link = s.extras["android.intent.extra.TEXT"];
    assert(link && link.includes("https://"), `the intent's text ${link}`);
    await until(page, "ToastMessage.activeSelf", (v) => v === true, 60);
    const clip = await page.evaluate(() => navigator.clipboard.readText());
    assert(clip === link, `the clipboard holds ${JSON.stringify(clip)}`);
    const shot = await downloaded(downloads, /\.png$/);

    // Save: a download named by the time.
    await tap(page, "SaveBtn");
    const saved = await get(page, "UI_Control.lastSavedPicture");
    assert(/\/\d{6}_\d{6}\.png$/.test(saved), `saved as ${saved}`);
    await frames(page, 2);
    const name = await downloaded(downloads, /^\d{6}_\d{6}\.png$/);
    assert(saved.endsWith("/" + name), `downloaded ${name}, saved ${saved} (${shot} before)`);
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
    fs.rmSync(downloads, { recursive: true, force: true });
  }
}
