// The site as a student meets it on a slow school network: through a relay that gives
// 4 Mbit/s and 150 ms round trips, a cold first visit, a warm start from the offline copy,
// a file that fails and Retry, an update, leaving and coming back, a reload in the middle
// of typing, the page's language, reduced motion and what a phone needs to install it.
// Bytes and the order of events are checked; times depend on how busy the machine is, so
// they are printed as figures beside the README's targets and never fail a run.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { cp, mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, launch, launchWithProfile, phone, started, settle, dump, touch, typeOnKeypad, dist, root } from "./harness.mjs";
import { throttle } from "../tools/throttle.mjs";
import { build } from "../tools/build-site.mjs";

const KB = 1000;
const LIMITS = { coldBytes: 700 * KB, updateBytes: 50 * KB, warmBytes: 20 * KB };
const TARGETS = { coldFirstFrameMs: 2500, loadingViewMs: 300, warmFirstFrameMs: 150 };

let site, relay, slowUrl, browser;
const requests = [];

before(async () => {
  site = await serve({ onRequest: (file, status, bytes) => requests.push({ file, status, bytes }) });
  relay = throttle({ targetPort: site.port, kbitPerSecond: 4000, rttMs: 150 });
  slowUrl = `http://127.0.0.1:${await relay.listen()}/`;
  browser = await launch();
});

after(async () => {
  await browser?.close();
  await relay?.close();
  site?.server.close();
});

function figure(name, value, unit, limit) {
  console.log(`# figure: ${name} = ${value} ${unit} (target ${limit} ${unit})`);
}

async function context(options = {}) {
  const c = await browser.newContext({ ...phone, ...options });
  const errors = [];
  c.on("weberror", (e) => errors.push(String(e.error())));
  c.on("console", (m) => m.type() === "error" && errors.push(m.text()));
  return { context: c, errors };
}

// Resolves once a service worker controls the page and holds the whole offline copy.
const offlineReady = (page) => page.evaluate(async () => {
  await navigator.serviceWorker.ready;
  if (!navigator.serviceWorker.controller) {
    await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
  }
});

// Milliseconds from the navigation's start to the page's first byte, its first paint and
// the app's first frame.
const timings = (page) => page.evaluate(() => {
  const nav = performance.getEntriesByType("navigation")[0];
  const paint = performance.getEntriesByName("first-contentful-paint")[0];
  const frame = performance.getEntriesByName("cargas-first-frame")[0];
  const module = performance.getEntriesByType("resource").find((r) => /\.wasm$/.test(r.name));
  return { firstByte: nav.responseStart, firstPaint: paint?.startTime, firstFrame: frame?.startTime, moduleEnd: module?.responseEnd };
});

// Waits until the relay has carried nothing new for a while: every download is over.
async function quiet(ms = 600) {
  let last = -1;
  while (last !== relay.stats.down) {
    last = relay.stats.down;
    await new Promise((r) => setTimeout(r, ms));
  }
}

test("a cold first visit on the slow network downloads each file once, talks while it loads, and starts warm from the offline copy", async () => {
  const { context: c, errors } = await context();
  const page = await c.newPage();
  relay.reset();
  requests.length = 0;
  await page.goto(slowUrl, { waitUntil: "commit" });
  // The loading view with its progress, before the module is there.
  await page.waitForFunction(() => /\d+ of \d+ kB/.test(document.getElementById("loading-detail").textContent));
  assert.equal(await page.textContent("#loading-title"), "Loading Cargas…");
  await started(page);
  await offlineReady(page);
  await quiet();
  const cold = await timings(page);
  const coldBytes = relay.stats.down;
  const fetched = requests.filter((r) => r.status === 200).map((r) => r.file);
  const twice = fetched.filter((f, i) => fetched.indexOf(f) !== i);
  assert.deepEqual(twice, [], `fetched more than once: ${twice}`);
  figure("cold transfer", Math.round(coldBytes / KB), "kB", LIMITS.coldBytes / KB);
  figure("cold first app frame", Math.round(cold.firstFrame), "ms", TARGETS.coldFirstFrameMs);
  figure("loading view after first byte", Math.round(cold.firstPaint - cold.firstByte), "ms", TARGETS.loadingViewMs);
  assert.ok(coldBytes <= LIMITS.coldBytes, `cold transfer ${coldBytes} B`);
  // The student sees the loading view while the module is still on its way.
  assert.ok(cold.moduleEnd !== undefined && cold.firstPaint < cold.moduleEnd,
    `loading view painted at ${cold.firstPaint} ms, module in at ${cold.moduleEnd} ms`);

  // Warm: the page and every file from the offline copy; the network sees at most the
  // service worker's own update check. The best of a few, as a machine busy with other
  // work slows any one of them.
  const best = [];
  for (let i = 0; i < 5; i++) {
    relay.reset();
    requests.length = 0;
    await page.reload();
    await started(page);
    best.push((await timings(page)).firstFrame);
    const refetched = requests.filter((r) => r.status === 200 && /\.(wasm|ttf|js)$/.test(r.file) && r.file !== "/sw.js");
    assert.deepEqual(refetched.map((r) => r.file), [], "a warm start takes the app from the offline copy");
    assert.ok(relay.stats.down <= LIMITS.warmBytes, `warm start moved ${relay.stats.down} B`);
  }
  figure("warm first app frame", Math.round(Math.min(...best)), "ms", TARGETS.warmFirstFrameMs);
  assert.deepEqual(errors, []);
  await c.close();
});

test("a font that fails to download is named, in the browser's language, and Retry fetches only it", async () => {
  const { context: c } = await context({ locale: "es-ES" });
  const page = await c.newPage();
  let refused = 0;
  await page.route(/DejaVuSans-Bold\.[0-9a-f]+\.ttf$/, (route) => (refused++ === 0 ? route.abort("connectionreset") : route.continue()));
  requests.length = 0;
  await page.goto(site.url);
  await page.waitForFunction(() => document.documentElement.dataset.loadFailed);
  assert.equal(await page.getAttribute("html", "lang"), "es");
  assert.match(await page.textContent("#loading-error"), /^No se pudo descargar fonts\/DejaVuSans-Bold\.ttf\./);
  assert.equal(await page.textContent("#loading-retry"), "Reintentar");
  // A failed load has its tab icon all the same.
  await page.waitForSelector("link[rel=icon]", { state: "attached" });
  const before = requests.length;
  await page.click("#loading-retry");
  await started(page);
  // What the loader fetched again (the offline copy fetches its own small files later).
  const again = requests.slice(before).map((r) => r.file).filter((f) => /\.(wasm|ttf)$|^\/cargas\.[0-9a-f]+\.js$/.test(f));
  assert.equal(again.length, 1, `fetched again: ${again}`);
  assert.match(again[0], /DejaVuSans-Bold/);
  assert.equal((await dump(page)).scene, "010_menu_inicial_EN");
  await c.close();
});

test("a module that stops arriving is named as late, and Retry fetches it again", async () => {
  const { context: c } = await context();
  const page = await c.newPage();
  await page.addInitScript(() => {
    window.CARGAS_STALL_MS = 1500;
  });
  let held = true;
  await page.route(/cargas\.[0-9a-f]+\.wasm$/, (route) => (held ? undefined : route.continue()));
  await page.goto(site.url);
  await page.waitForFunction(() => document.documentElement.dataset.loadFailed);
  assert.match(await page.textContent("#loading-error"), /^cargas\.wasm is taking too long to arrive\.$/);
  held = false;
  await page.click("#loading-retry");
  await started(page);
  assert.equal((await dump(page)).scene, "010_menu_inicial_EN");
  await c.close();
});

test("an update that changes one script fetches only it, and the notice reloads into it on the same screen", async () => {
  const work = await mkdtemp(path.join(os.tmpdir(), "cargas-update-"));
  const siteB = path.join(work, "site"), distB = path.join(work, "dist");
  const module = path.join(root, "build/web/glue/cargas.js");
  assert.ok(existsSync(module), `no module at ${module} (run scripts/web-build.sh)`);
  await cp(path.join(root, "web/site"), siteB, { recursive: true });
  await writeFile(path.join(siteB, "app.js"), (await readFile(path.join(siteB, "app.js"), "utf8")) + "\nwindow.cargasUpdated = true;\n");
  const built = build({ site: siteB, out: distB, module, fonts: "/usr/share/fonts/truetype/dejavu",
    icon: path.join(root, "packaging/cargas.svg"), layouts: path.join(root, "assets/layouts") });

  const { context: c, errors } = await context();
  const page = await c.newPage();
  try {
    await page.goto(slowUrl);
    await started(page);
    await offlineReady(page);
    await touch(page, "fuerza_btn");
    await quiet();

    site.options.dist = distB;
    relay.reset();
    requests.length = 0;
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForSelector("#update:not([hidden])", { timeout: 20000 });
    await quiet();
    const fetched = requests.filter((r) => r.status === 200).map((r) => r.file.replace(/^\//, ""));
    const newFiles = built.files.filter((f) => !f.endsWith(".png") && f !== "index.html" && f !== "sw.js" && f !== "manifest.webmanifest");
    const changed = fetched.filter((f) => newFiles.includes(f));
    figure("update of app.js", Math.round(relay.stats.down / KB), "kB", LIMITS.updateBytes / KB);
    assert.deepEqual(changed, [built.files.find((f) => f.startsWith("app."))], `fetched ${fetched}`);
    assert.ok(relay.stats.down <= LIMITS.updateBytes, `update transfer ${relay.stats.down} B`);
    assert.equal(await page.textContent("#update-text"), "A new version of Cargas is ready.");

    await Promise.all([page.waitForEvent("load"), page.click("#update-reload")]);
    await started(page);
    assert.equal(await page.evaluate(() => window.cargasUpdated), true);
    assert.equal((await dump(page)).scene, "011_menu_fuerza_EN");
    assert.deepEqual(errors, []);
  } finally {
    site.options.dist = dist;
    await c.close();
    await rm(work, { recursive: true, force: true });
  }
});

async function leaveByKeys(page) {
  for (let i = 0; i < 6 && !(await dump(page)).overlay.includes("salir_btn_EN"); i++) {
    await page.keyboard.press("Escape");
    await settle(page);
  }
  await touch(page, "salir_btn_EN");
  await page.waitForSelector("#closed:not([hidden])");
}

test("leaving shows the closing card; its button goes back into the app; after leaving, one back gesture leaves the site", async () => {
  const { context: c, errors } = await context();
  const page = await c.newPage();
  await page.goto("about:blank");
  await page.goto(site.url);
  await started(page);
  // Backs inside the app stay inside it.
  await touch(page, "fuerza_btn");
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await page.waitForFunction(() => window.cargas.dump().scene === "010_menu_inicial_EN");
  await settle(page);

  await leaveByKeys(page);
  assert.equal(await page.textContent("#closed-text"), "Cargas is closed. You can close this tab.");
  assert.equal(await page.isHidden("#mirror"), true);
  assert.equal(await page.evaluate(() => window.cargas.closed()), true);
  await page.click("#closed-reopen");
  await page.waitForFunction(() => !window.cargas.closed());
  await settle(page);
  assert.equal((await dump(page)).scene, "010_menu_inicial_EN");
  assert.equal(await page.isHidden("#closed"), true);

  await leaveByKeys(page);
  await page.waitForFunction(() => history.state?.cargas === "base");
  await page.goBack();
  assert.equal(page.url(), "about:blank");
  assert.deepEqual(errors, []);
  await c.close();
});

// The five-charge force screen: a unit chosen for q2, q1 typed half-way.
async function halfTyped(page) {
  await touch(page, "fuerza_btn");
  await touch(page, "fuerza2_btn");
  assert.equal((await dump(page)).scene, "0113_menu_fuerza_EN");
  await touch(page, "q2_unidad_btn");
  await touch(page, "q_unidad3_btn");
  await touch(page, "cajaq2");
  await typeOnKeypad(page, "5");
  await touch(page, "cajax2");
  await typeOnKeypad(page, "2");
  await touch(page, "cajaq1");
  await typeOnKeypad(page, "3E-");
}

async function finish(page) {
  await typeOnKeypad(page, "6");
  await touch(page, "calcularFuerza2_btn");
  return dump(page);
}

test("a reload in the middle of typing on the five-charge screen comes back to it as it was", async () => {
  const { context: c, errors } = await context();
  const page = await c.newPage();
  await page.goto(site.url);
  await started(page);
  await halfTyped(page);
  const before = await dump(page);

  await page.reload();
  await started(page);
  const back = await dump(page);
  for (const key of ["scene", "nivel", "language", "factors", "tf", "flags", "fields", "clips", "overlay"]) {
    assert.deepEqual(back[key], before[key], key);
  }
  const afterReload = await finish(page);

  // The same steps without a reload give the same results.
  const other = await c.newPage();
  await other.goto(site.url);
  await other.evaluate(() => sessionStorage.clear());
  await other.reload();
  await started(other);
  assert.equal((await dump(other)).scene, "010_menu_inicial_EN");
  await halfTyped(other);
  const straight = await finish(other);
  assert.deepEqual(afterReload.fields, straight.fields);
  assert.ok(Object.values(straight.fields).some((f) => f.text.endsWith(" N")), "no force was calculated");

  // A new tab starts with the intro.
  const fresh = await c.newPage();
  await fresh.goto(site.url);
  await fresh.waitForFunction(() => document.documentElement.dataset.ready === "1");
  assert.equal((await dump(fresh)).scene, "intro");
  assert.deepEqual(errors, []);
  await c.close();
});

test("the page's language follows the app's", async () => {
  const { context: c } = await context();
  const page = await c.newPage();
  await page.goto(site.url);
  await started(page);
  assert.equal(await page.getAttribute("html", "lang"), "en");
  await touch(page, "menu_btn");
  await touch(page, "menu_menu_btn_EN");
  await touch(page, "espanol_btn_EN");
  assert.equal((await dump(page)).language, "espanol");
  assert.equal(await page.getAttribute("html", "lang"), "es");
  await c.close();
});

test("with reduced motion the intro and a menu's run are over at their first frame, their actions done", async () => {
  const { context: c } = await context({ reducedMotion: "reduce" });
  const page = await c.newPage();
  await page.goto(site.url);
  await page.waitForFunction(() => document.documentElement.dataset.firstFrame === "1");
  let state = await dump(page);
  assert.equal(state.scene, "010_menu_inicial_EN");
  assert.ok(state.overlay.includes("atras_btn"), `overlay ${state.overlay}`);
  assert.equal(await page.evaluate(() => window.cargas.busy()), false);
  const b = await page.evaluate(() => window.cargas.bounds("fuerza_btn"));
  const p = await page.evaluate(([x, y]) => window.cargas.toClient(x, y), [b[0] + b[2] / 2, b[1] + b[3] / 2]);
  await page.touchscreen.tap(p.x, p.y);
  // One animation frame later the run has played through.
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  state = await dump(page);
  assert.equal(state.scene, "011_menu_fuerza_EN");
  assert.equal(await page.evaluate(() => window.cargas.busy()), false);
  await c.close();
});

test("the tab's icons are added once the first frame is out, and are there to fetch", async () => {
  const { context: c, errors } = await context();
  const page = await c.newPage();
  // Each icon address as a link joins the page or changes, with whether the app had drawn.
  await page.addInitScript(() => {
    window.iconsSeen = [];
    const see = (n) => n.nodeName === "LINK" && /icon/.test(n.rel) &&
      window.iconsSeen.push({ rel: n.rel, href: n.getAttribute("href"), drawn: document.documentElement.dataset.firstFrame === "1" });
    new MutationObserver((changes) => {
      for (const change of changes) {
        if (change.type === "attributes") see(change.target);
        else change.addedNodes.forEach(see);
      }
    }).observe(document, { childList: true, subtree: true, attributes: true, attributeFilter: ["href"] });
  });
  await page.goto(site.url);
  await started(page);
  await page.waitForFunction(() => window.iconsSeen.length === 3);
  const seen = await page.evaluate(() => window.iconsSeen);
  // Before the frame only an empty icon, which has nothing to fetch or decode.
  assert.deepEqual(seen.map((i) => [i.rel, i.drawn]), [["icon", false], ["icon", true], ["apple-touch-icon", true]]);
  assert.equal(seen[0].href, "data:,");
  const types = await page.evaluate((hrefs) => Promise.all(hrefs.map((h) => fetch(h).then((r) => r.ok && r.headers.get("content-type")))),
    seen.slice(1).map((i) => i.href));
  assert.match(types[0], /^image\/svg\+xml/);
  assert.match(types[1], /^image\/png/);
  // Nothing asked for an icon the site lacks.
  assert.deepEqual(errors, []);
  await c.close();
});

test("a phone can install it: manifest, icons, offline copy", async () => {
  const profile = await mkdtemp(path.join(os.tmpdir(), "cargas-profile-"));
  const c = await launchWithProfile(profile, phone);
  const page = c.pages()[0] || (await c.newPage());
  await page.goto(site.url);
  await started(page);
  await offlineReady(page);
  const cdp = await c.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
  const icon = (size, purpose) => manifest.icons.find((i) => i.sizes === size && i.type === "image/png" && i.purpose === purpose);
  assert.ok(icon("192x192", "any") && icon("512x512", "any") && icon("512x512", "maskable"), JSON.stringify(manifest.icons));
  assert.match(await page.getAttribute("link[rel=apple-touch-icon]", "href"), /\.png$/);
  assert.equal(await page.evaluate(() => localStorage.getItem("cargas:persist-asked")), "1");
  await c.close();
  await rm(profile, { recursive: true, force: true });
});
