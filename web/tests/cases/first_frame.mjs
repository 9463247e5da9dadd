// The page served by tidelorn-server draws the game: the first frame is no
// blank page, and the aquarium's fish show where the game says they are.
import { DESKTOP, assert, con, frames, get, launch, look, openGame } from "../harness.mjs";

export default async function ({ server }) {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url, DESKTOP);
    const menu = await look(page);
    assert(menu.width === 1280 && menu.height === 720, `a ${menu.width}x${menu.height} picture`);
    assert(menu.colours > 200, `the first frames show ${menu.colours} colours: blank`);
    // The page found the server's services on its own origin.
    assert((await con(page, "get Data.GamePlaying")).includes("false"), "the console answers");

    await con(page, "call UI_Control.AquariumMenuBtn");
    await frames(page, 30);
    // Each fish's spot, held still, against the same spot once the fish has
    // swum away: the fish is drawn there.
    await page.evaluate(() => window.tidelorn.hold(true));
    const before = await get(page, "FishObject.LevelFish_List.screen");
    const toCss = (p) => [p[0], 720 - p[1]];
    const a = await look(page, before.map(toCss));
    await page.evaluate(() => window.tidelorn.hold(false));
    await frames(page, 240);
    await page.evaluate(() => window.tidelorn.hold(true));
    const after = await get(page, "FishObject.LevelFish_List.screen");
    const b = await look(page, before.map(toCss));
    await page.evaluate(() => window.tidelorn.hold(false));
    let shown = 0, compared = 0;
    before.forEach((p, i) => {
      const away = after.every((q) => Math.hypot(q[0] - p[0], q[1] - p[1]) > 120);
      const onScreen = p[0] > 20 && p[0] < 1260 && p[1] > 20 && p[1] < 700;
      if (!away || !onScreen) return;
      compared++;
      const d = a.samples[i].reduce((s, v, k) => s + Math.abs(v - b.samples[i][k]), 0);
      if (d > 40) shown++;
    });
    assert(before.length >= 5, `${before.length} fish in the aquarium`);
    assert(compared === 0 || shown >= Math.ceil(compared / 2),
      `fish drawn at ${shown} of the ${compared} spots they swam away from`);
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}
