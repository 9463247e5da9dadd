// The browser tests: each case in cases/ against its own tidelorn-server
// (fresh database) serving the web build, in headless Chromium.
// Usage: node web/tests/run.mjs SERVER_BINARY SITE_DIR [CASE...]
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { startServer } from "./harness.mjs";

const [serverBinary, site, ...only] = process.argv.slice(2);
if (!serverBinary || !site) {
  console.error("usage: run.mjs SERVER_BINARY SITE_DIR [CASE...]");
  process.exit(64);
}
const dir = path.join(path.dirname(fileURLToPath(import.meta.url)), "cases");
const names = fs.readdirSync(dir).filter((f) => f.endsWith(".mjs")).map((f) => f.slice(0, -4)).sort()
  .filter((n) => only.length === 0 || only.includes(n));
let failed = 0;
for (const name of names) {
  const started = Date.now();
  const server = await startServer(path.resolve(serverBinary), path.resolve(site));
  try {
    const test = (await import(path.join(dir, `${name}.mjs`))).default;
    await test({ server, site: path.resolve(site) });
    console.log(`ok   web.${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failed++;
    console.log(`FAIL web.${name}: ${e && e.stack ? e.stack : e}`);
  } finally {
    await server.stop();
  }
}
console.log(failed ? `${failed} of ${names.length} browser tests failed` : `all ${names.length} browser tests passed`);
process.exit(failed ? 1 : 0);
