// A landscape phone, by touch: the aquarium, the my-fish book, buying a fish.
// After a reload the fish and the purse are what they were.
import { PHONE, assert, frames, get, launch, openGame, tap, waitForGame } from "../harness.mjs";

export default async function ({ server }) {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url, PHONE);
    const size = await page.evaluate(() => [innerWidth, innerHeight,
      document.getElementById("canvas").width, document.getElementById("canvas").height]);
    // 844x390 CSS pixels at a device pixel ratio of 3, drawn at 2.
    assert(size[0] === 844 && size[1] === 390 && size[2] === 1688 && size[3] === 780,
      `viewport and canvas ${size}`);
    assert(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display) === "none",
      "the turn-your-phone notice shows across");

    await tap(page, "AquariumBtn");
    await frames(page, 20);
    const fish = await get(page, "Data.fishCountNow");
    await tap(page, "MyFishBtn");
    assert(await get(page, "MyFish_Menu.ActiveStateGet") === true, "the my-fish book opens");
    await tap(page, "Btn_0");
    assert(await get(page, "MyFish_Menu.selectedFishIndex") === 0, "the first fish is chosen");
    const coins = await get(page, "Data.fishCoin");
    const price = Number(await get(page, "MyFish_Menu.AddValue_Txt"));
    await tap(page, "Buy_Fish_Btn");
    await frames(page, 10);
    assert(await get(page, "Data.fishCountNow") === fish + 1, "the bought fish swims");
    assert(await get(page, "Data.fishCoin") === coins - price, "the purse paid for it");
    // Closing the book saves, as on the desktop; the save is kept once the
    // browser has it.
    await tap(page, "CloseBtn");
    assert(await get(page, "MyFish_Menu.ActiveStateGet") === false, "the book closes");
    assert(await page.evaluate(() => window.tidelorn.flush()), "the save is kept");

    await page.reload();
    await waitForGame(page);
    assert(await get(page, "Data.fishCountNow") === fish + 1, "the fish is still there");
    assert(await get(page, "Data.fishCoin") === coins - price, "so is the purse");
    // Held upright, the phone is asked to turn.
    await page.setViewport({ ...PHONE, width: 390, height: 844, isLandscape: false });
    assert(await page.evaluate(() => getComputedStyle(document.getElementById("turn")).display) === "flex",
      "upright, the turn-your-phone notice shows");
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}
