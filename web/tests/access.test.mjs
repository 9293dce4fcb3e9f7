// The web app with no sight and no pointer: the mirror of the stage in the page's
// accessibility tree, checked by axe-core on every screen, read through Chromium's own
// tree, and driven by the keyboard and by activating its elements.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { readFile } from "node:fs/promises";
import { createRequire } from "node:module";
import { serve, launch, phone, settle, dump, touch, freshPage as openPage } from "./harness.mjs";

const require = createRequire(import.meta.url);
let server, url, browser, axeSource;

before(async () => {
  ({ server, url } = await serve());
  browser = await launch();
  axeSource = await readFile(require.resolve("axe-core/axe.min.js"), "utf8");
});

after(async () => {
  await browser?.close();
  server?.close();
});

const freshPage = (options = phone) => openPage(browser, url, options);

// Enters a screen and waits until its runs have ended; a screen whose animation loops
// never goes idle, so only the runs that end are waited for.
async function go(page, scene) {
  await page.evaluate((s) => window.cargas.run(`goto ${s}`), scene);
  await page.waitForFunction(() => !window.cargas.busy(), null, { timeout: 30000, polling: 50 });
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

// Chromium's accessibility tree: [role, name, value] of every node that has a name.
async function axTree(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  return nodes.filter((n) => !n.ignored).map((n) => [n.role?.value, n.name?.value || "", n.value?.value || ""]);
}

const scenes = [
  "010_menu_inicial", "011_menu_fuerza", "0111_menu_fuerza", "0112_menu_fuerza", "0113_menu_fuerza",
  "012_menu_campo", "0121_menu_campo", "0122_menu_campo", "0123_menu_campo", "013_menu_potencial",
  "0131_menu_potencial", "0132_menu_potencial", "0133_menu_potencial", "014_menu_energia", "0141_menu_energia",
  "0142_menu_energia", "0143_menu_energia", "0144_menu_energia", "0151_menu_resumen", "016_menu_vectores",
  "0161_menu_vectores", "0162_menu_vectores", "017_menu_unidades", "0171_menu_unidades", "0172_menu_unidades",
  "0173_menu_unidades", "0174_menu_unidades", "018_practicar",
];

test("axe finds nothing serious on any screen, in either language, nor over the settings or a panel", async () => {
  const { context, page, errors } = await freshPage();
  await page.addScriptTag({ content: axeSource });
  const found = [];
  const check = async (where) => {
    const violations = await page.evaluate(async () => {
      const r = await window.axe.run(document, { resultTypes: ["violations"] });
      return r.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
        .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    for (const v of violations) found.push(`${where}: ${v}`);
  };
  for (const scene of scenes) {
    for (const lang of ["", "_EN"]) {
      await go(page, scene + lang);
      await check(scene + lang);
    }
  }
  await page.evaluate(() => window.cargas.run("key menu"));
  await settle(page);
  await check("settings");
  await page.evaluate(() => window.cargas.run("key back"));
  await go(page, "0112_menu_fuerza_EN");
  for (const panel of ["diagrama_btn", "pasos_btn"]) {
    await page.evaluate((p) => window.cargas.run(`tap ${p}`), panel);
    await settle(page);
    await check(panel);
  }
  assert.deepEqual(found, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test("the force screen reads as a form: its fields in their order with their names, then the rest", async () => {
  const { context, page } = await freshPage();
  await go(page, "0112_menu_fuerza_EN");
  const tree = await axTree(page);
  const fields = tree.filter(([role]) => role === "textbox").map(([, name]) => name);
  assert.deepEqual(fields, ["Charge q₁", "Charge q₂", "x₁", "y₁", "z₁", "x₂", "y₂", "z₂"]);
  assert.ok(tree.some(([role, name]) => role === "heading" && name === "Force between two charges"));
  assert.ok(tree.some(([role, name]) => role === "button" && name === "Calculate"));
  assert.ok(tree.some(([role, name]) => role === "button" && name === "Back"));
  assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
  await context.close();
});

test("the typical road by keyboard only gives the same results and the live region says them", async () => {
  const { context, page } = await freshPage({ viewport: { width: 1000, height: 600 } });
  await go(page, "0112_menu_fuerza_EN");
  const k = page.keyboard;
  await k.press("Tab");
  await k.type("1E-6");
  await k.press("Enter");
  await k.type("-2");
  for (let i = 0; i < 12 && (await dump(page)).focus?.name !== "q2_unidad_btn"; i++) await k.press("Tab");
  await k.press("Enter");
  await settle(page);
  await k.press("ArrowDown");
  await k.press("ArrowDown");
  await k.press("ArrowDown");
  await k.press("Enter");
  await settle(page);
  for (let i = 0; i < 20 && (await dump(page)).focus?.name !== "cajax2"; i++) await k.press("Tab");
  await k.type("3");
  await k.press("Enter");
  await k.type("4");
  for (let i = 0; i < 20 && (await dump(page)).focus?.name !== "calcularFuerza1_btn"; i++) await k.press("Tab");
  await settle(page);
  // The reader's focus is where the ring is.
  assert.equal(await page.evaluate(() => document.activeElement?.dataset.control), "calcularFuerza1_btn");
  await k.press("Enter");
  await settle(page);
  const d = await dump(page);
  assert.equal(d.fields.cajaRespuestaFuerza.text, "7.2E-4 N");
  assert.equal(d.fields.cajaRespuestaFuerza21.text, "( 4.32E-4 , 5.76E-4 , 0 ) N");
  const live = await page.evaluate(() => document.getElementById("mirror-live").textContent);
  assert.match(live, /F: 7.2 times 10 to the minus 4 newtons/);
  await context.close();
});

test("activating the mirror's elements, as a screen reader does, works the screen like taps", async () => {
  const { context, page } = await freshPage();
  await go(page, "0112_menu_fuerza_EN");
  const activate = (name) => page.evaluate((n) => {
    document.querySelector(`#mirror [data-control="${n}"]`).click();
  }, name);
  await activate("cajaq1");
  await page.evaluate(() => window.cargas.run("type 1E-6"));
  await activate("cajaq2");
  await page.evaluate(() => window.cargas.run("type -2E-6"));
  await activate("cajax2");
  await page.evaluate(() => window.cargas.run("type 3"));
  await activate("cajay2");
  await page.evaluate(() => window.cargas.run("type 4"));
  await activate("calcularFuerza1_btn");
  await settle(page);
  assert.equal((await dump(page)).fields.cajaRespuestaFuerza.text, "7.2E-4 N");
  const output = await page.evaluate(() => document.querySelector('#mirror output[aria-label="F"]').textContent);
  assert.equal(output, "7.2 times 10 to the minus 4 newtons");
  await context.close();
});

test("each result is said once: not again by its own element, nor when a panel over the screen closes", async () => {
  const { context, page } = await freshPage();
  await go(page, "0112_menu_fuerza_EN");
  for (const line of ["set cajaq1 1E-6", "set cajaq2 -2E-6", "set cajax2 3", "set cajay2 4", "tap calcularFuerza1_btn"]) {
    await page.evaluate((l) => window.cargas.run(l), line);
  }
  await settle(page);
  const live = () => page.evaluate(() => document.getElementById("mirror-live").textContent);
  const said = await live();
  assert.match(said, /^r⃗₁₂: vector 3, 4, 0, metres\..*F: 7.2 times 10 to the minus 4 newtons/);
  const outputs = await page.evaluate(() => [...document.querySelectorAll("#mirror output")].map((o) => o.getAttribute("aria-live")));
  assert.ok(outputs.length > 0);
  assert.deepEqual([...new Set(outputs)], ["off"]);
  for (const [open, close] of [["tap pasos_btn", "key back"], ["key menu", "key back"], ["tap diagrama_btn", "key back"]]) {
    await page.evaluate((l) => window.cargas.run(l), open);
    await settle(page);
    await page.evaluate((l) => window.cargas.run(l), close);
    await settle(page);
    assert.equal(await live(), said, `after ${open}`);
  }
  await context.close();
});

test("practice says each problem it sets, and the verdict of each check", async () => {
  const { context, page } = await freshPage();
  const live = () => page.evaluate(() => document.getElementById("mirror-live").textContent);
  await touch(page, "practicar_btn");
  const first = (await dump(page)).practice.code;
  assert.match(await live(), /^Practice\. Problem: .+\?/);
  await touch(page, "siguiente_btn");
  assert.notEqual((await dump(page)).practice.code, first);
  assert.match(await live(), /^Problem: .+\?/);
  await touch(page, "comprobar_btn");
  assert.match(await live(), /^Check: /);
  await context.close();
});

test("the page lets the reader zoom, and a tap still lands on its control at 200 %", async () => {
  const { context, page } = await freshPage();
  const viewport = await page.evaluate(() => document.querySelector('meta[name="viewport"]').content);
  assert.doesNotMatch(viewport, /user-scalable=no|maximum-scale=1\b/);
  await go(page, "0112_menu_fuerza_EN");
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
  await settle(page);
  const b = await page.evaluate(() => window.cargas.bounds("cajaq1"));
  const p = await page.evaluate(([x, y]) => window.cargas.toClient(x, y), [b[0] + b[2] / 2, b[1] + b[3] / 2]);
  await page.touchscreen.tap(p.x, p.y);
  await settle(page);
  assert.equal((await dump(page)).tf, "cajaq1");
  await context.close();
});
