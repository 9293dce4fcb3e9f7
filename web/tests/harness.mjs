// Shared pieces of the browser tests: a static server for the built site on a free
// loopback port, and Debian's Chromium as a landscape phone with a touch screen.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { siteServer } from "../tools/serve.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
export const root = path.resolve(here, "../..");
export const dist = process.env.CARGAS_WEB_DIST || path.join(root, "build/web-dist");
export const shots = path.join(path.dirname(dist), "web-shots");

// The site as web-serve.sh serves it: compressed copies, cache headers. options.dist may
// be swapped while it runs; options.onRequest sees every answer.
export async function serve(options = {}) {
  const o = { dist, ...options };
  const server = siteServer(o);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  return { server, options: o, port: server.address().port, url: `http://127.0.0.1:${server.address().port}/` };
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

export async function launch() {
  return chromium.launch({ executablePath: chromiumPath(), headless: true });
}

// A browser with a profile on disk, as a phone's is: only such a one offers to install a site.
export async function launchWithProfile(folder, options) {
  return chromium.launchPersistentContext(folder, { executablePath: chromiumPath(), headless: true, ...options });
}

// A phone held sideways: 844×390 CSS pixels at three device pixels each.
export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// A new browser context (phone-sized unless told otherwise) on the started app, with the
// page's errors and console errors collected.
export async function freshPage(browser, url, options = phone) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  await open(page, url);
  return { context, page, errors };
}

// Loads the page and waits until the app runs and its intro has finished.
export async function open(page, url) {
  await page.goto(url);
  await started(page);
}

// Waits, after a load or reload, until the app runs and its intro has finished.
export async function started(page) {
  await page.waitForFunction(() => document.documentElement.dataset.ready === "1" || document.documentElement.dataset.failed,
    null, { timeout: 30000 });
  const failed = await page.evaluate(() => document.documentElement.dataset.failed);
  if (failed) throw new Error(`the page failed to start: ${failed}`);
  await settle(page);
}

// Waits until nothing moves any more and the page has painted the last change.
export async function settle(page) {
  await page.waitForFunction(() => !window.cargas.busy() && window.cargas.idle(), null, { timeout: 30000, polling: 50 });
}

export const dump = (page) => page.evaluate(() => window.cargas.dump());

// Touches the centre of the shown control of that name, through the screen.
export async function touch(page, name) {
  const b = await page.evaluate((n) => window.cargas.bounds(n), name);
  if (!b) throw new Error(`control '${name}' is not shown`);
  const p = await page.evaluate(([x, y]) => window.cargas.toClient(x, y), [b[0] + b[2] / 2, b[1] + b[3] / 2]);
  await page.touchscreen.tap(p.x, p.y);
  await settle(page);
}

// Touches the keypad's key for each character, as the app's own key table names them.
export async function typeOnKeypad(page, text) {
  const keys = Object.fromEntries((await page.evaluate(() => window.cargas.keypad())).map(([name, ch]) => [ch, name]));
  for (const ch of text) {
    if (!keys[ch]) throw new Error(`the keypad has no key for '${ch}'`);
    await touch(page, keys[ch]);
  }
}
