// Once the page has loaded, its service worker keeps the game's files: with
// the server gone and the network off, a reload starts the game, on the
// embedded services.
import { assert, get, launch, openGame, waitForGame } from "../harness.mjs";

export default async function ({ server }) {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url);
    await page.evaluate(async () => {
      const reg = await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller)
        await new Promise((r) => navigator.serviceWorker.addEventListener("controllerchange", r));
      return reg.active.state;
    });
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    assert(manifest.display === "fullscreen" && manifest.orientation === "landscape" &&
      manifest.icons.some((i) => i.sizes === "512x512"), "the manifest installs full screen, across");
    const coins = await get(page, "Data.fishCoin");

    await server.stop();
    await page.setOfflineMode(true);
    await page.reload();
    await waitForGame(page);
    assert(await page.evaluate(() => window.tidelorn.services) === "embedded",
      "offline, the page's own services");
    assert(await get(page, "Data.fishCoin") === coins, "the saved game is there");
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}
