// The page's own controls: ?lang= over the browser's language, Escape and the
// browser's back button as the back key, the page going hidden as the
// application pause (which saves), and a save the browser refuses shown with
// the failed-save notice until one is kept again.
import { assert, con, frames, get, launch, openGame } from "../harness.mjs";

export default async function ({ server }) {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url + "?lang=ko");
    assert(await get(page, "Localizing.GameLanguage") === "Korean", "?lang=ko is Korean");

    await con(page, "call UI_Control.AquariumMenuBtn");
    await page.keyboard.press("Escape");
    await frames(page, 3);
    assert(await get(page, "UI_Control.Main_Menu.activeSelf") === true, "Escape steps back");
    await con(page, "call UI_Control.AquariumMenuBtn");
    const url = page.url();
    await page.goBack();
    await frames(page, 3);
    assert(page.url() === url, `back left the page for ${page.url()}`);
    assert(await get(page, "UI_Control.Main_Menu.activeSelf") === true, "the back button steps back");

    // Hidden: no frames, and the pause saved the purse.
    await con(page, "set Data.fishCoin 777");
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    assert(JSON.parse((await con(page, 'call Store.GetString "fishCoin"')).split(" -> ")[1]) === "777",
      "the pause saved");
    assert(await page.evaluate(() => window.tidelorn.flush()), "the pause's save is kept");
    const before = await page.evaluate(() => window.tidelorn.frameCount);
    await new Promise((r) => setTimeout(r, 300));  // real time passes, no frame may
    assert(await page.evaluate(() => window.tidelorn.frameCount) === before, "frames while hidden");
    await page.evaluate(() => {
      Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
      document.dispatchEvent(new Event("visibilitychange"));
    });
    await frames(page, 3);

    // Storage full: the notice shows, nothing claims to be kept; once the
    // browser takes writes again, the next save is kept.
    await page.evaluate(() => {
      window.realTransaction = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function () {
        throw new DOMException("quota", "QuotaExceededError");
      };
    });
    await con(page, "set Data.fishCoin 888");
    await con(page, "app pause");
    await con(page, "app resume");
    assert(!(await page.evaluate(() => window.tidelorn.flush())), "a refused save passed for kept");
    await frames(page, 3);
    assert(await get(page, "SaveWarning.Showing") === true, "the failed-save notice shows");
    await page.evaluate(() => { IDBDatabase.prototype.transaction = window.realTransaction; });
    await con(page, "app pause");
    await con(page, "app resume");
    assert(await page.evaluate(() => window.tidelorn.flush()), "the save after is kept");
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}
