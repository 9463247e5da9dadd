// A coupon typed into the coupon menu is redeemed against the server the
// page came from, and its coins land in the purse.
import { COUPONS, assert, con, frames, get, launch, openGame, tap, until } from "../harness.mjs";

export default async function ({ server }) {
  const browser = await launch();
  try {
    const page = await openGame(browser, server.url);
    const coins = await get(page, "Data.fishCoin");
    await tap(page, "CouponBtn");
    assert(await get(page, "Coupon_Menu.ActiveStateGet") === true, "the coupon menu opens");
    await tap(page, "CouponInput");
    const [number, answer] = COUPONS[0];
    await page.keyboard.type(String(number));
    await frames(page, 2);
    assert(await get(page, "Coupon_Menu.CouponText") === String(number),
      `typed ${JSON.stringify(await get(page, "Coupon_Menu.CouponText"))}`);
    await tap(page, "InsertBtn");
    await until(page, "Data.fishCoin", (c) => c === coins + answer);
    assert(await get(page, "Coupon_Menu.ActiveStateGet") === false, "the menu steps back");
    // Spent: the same number again pays nothing.
    await con(page, "call Coupon_Menu.Coupon_Menu_Open");
    await con(page, `set Coupon_Menu.CouponText "${number}"`);
    await con(page, "call Coupon_Menu.InsertBtn_OnClick");
    await until(page, "Coupon_Menu.StatusText", (t) => t !== "" && !t.includes(".."));
    await frames(page, 200);
    assert(await get(page, "Data.fishCoin") === coins + answer, "a spent coupon pays again");
    assert(page.errors.length === 0, `page errors: ${page.errors.join("; ")}`);
  } finally {
    await browser.close();
  }
}
