// A cloud slot saved in one browser profile is loaded in another that signs
// in to the same account (its token carried over, as a player signing in on
// a second device): the purse comes back from the server.
import { assert, con, get, idle, launch, openGame, until, waitForGame } from "../harness.mjs";

async function completed(page) {
  await until(page, "Option_Menu.CloudInfoText.text", (t) => t === "Completed");
  await con(page, "call Option_Menu.CloudInfoCloseBtn_OnClick");
}

export default async function ({ server }) {
  const first = await launch(), second = await launch();
  try {
    const a = await openGame(first, server.url);
    await idle(a);
    const services = await a.evaluate(() => window.tidelorn.services);
    assert(services === server.url.replace(/\/$/, ""), `the page uses the services of ${services}`);
    await con(a, "set Data.fishCoin 4321");
    await con(a, "call Option_Menu.Option_Menu_Open");
    await con(a, "call Option_Menu.SaveToCloud");
    await until(a, "SavedGame_Picker.ActiveStateGet", (v) => v === true);
    await con(a, "call SavedGame_Picker.NewSlot_OnClick");
    await completed(a);
    const token = await a.evaluate(() => Array.from(FS.readFile("/data/services.token")));

    const b = await openGame(second, server.url);
    await idle(b);  // its own sign-in has answered and written its token
    await b.evaluate((t) => FS.writeFile("/data/services.token", new Uint8Array(t)), token);
    assert(await b.evaluate(() => window.tidelorn.flush()), "the token is kept");
    await b.reload();
    await waitForGame(b);
    await idle(b);  // signed in with the carried token
    assert(await get(b, "Data.fishCoin") !== 4321, "the second profile starts with its own purse");
    await con(b, "call Option_Menu.Option_Menu_Open");
    await con(b, "call Option_Menu.LoadFromCloud");
    await until(b, "SavedGame_Picker.slots", (v) => Array.isArray(v) && v.length === 1);
    await con(b, "call SavedGame_Picker.Select 0");
    await completed(b);
    assert(await get(b, "Data.fishCoin") === 4321, "the slot's purse is loaded");
    assert(a.errors.length === 0 && b.errors.length === 0, `page errors: ${a.errors} ${b.errors}`);
  } finally {
    await first.close();
    await second.close();
  }
}
