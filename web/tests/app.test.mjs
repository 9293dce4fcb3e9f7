// The web build in a real browser on a phone-sized touch screen: every control is reached
// by touching the canvas where the app drew it, keys go through the page's key events.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdir } from "node:fs/promises";
import path from "node:path";
import { serve, launch, phone, open, started, settle, dump, touch, typeOnKeypad, shots, freshPage as openPage } from "./harness.mjs";

let server, url, browser;

before(async () => {
  ({ server, url } = await serve());
  browser = await launch();
  await mkdir(shots, { recursive: true });
});

after(async () => {
  await browser?.close();
  server?.close();
});

const freshPage = () => openPage(browser, url);

// The colour the canvas shows at a stage point.
function pixelAt(page, x, y) {
  return page.evaluate(([sx, sy]) => {
    const c = document.getElementById("stage");
    const p = window.cargas.toClient(sx, sy);
    const r = c.getBoundingClientRect();
    const px = Math.floor(((p.x - r.left) * c.width) / r.width), py = Math.floor(((p.y - r.top) * c.height) / r.height);
    const d = c.getContext("2d").getImageData(px, py, 1, 1).data;
    return "#" + [d[0], d[1], d[2]].map((v) => v.toString(16).padStart(2, "0")).join("");
  }, [x, y]);
}

test("the intro ends on the English main menu, drawn sharp at the screen's resolution", async () => {
  const { context, page, errors } = await freshPage();
  const state = await dump(page);
  assert.equal(state.scene, "010_menu_inicial_EN");
  assert.equal(state.language, "ingles");
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("stage");
    return [c.width, c.height];
  });
  assert.deepEqual(canvas, [844 * 3, 390 * 3]);
  // The header band, a topic card and the bars beside the stage, in their own colours.
  assert.equal(await pixelAt(page, 400, 4), "#1b2333");
  assert.equal(await pixelAt(page, 24, 236), "#c0392b");
  const bar = await page.evaluate(() => {
    const d = document.getElementById("stage").getContext("2d").getImageData(2, 600, 1, 1).data;
    return [d[0], d[1], d[2]];
  });
  assert.deepEqual(bar, [0x18, 0x1b, 0x20]);
  assert.deepEqual(errors, []);
  await context.close();
});

// The road of the force between two charges, by touch: q₁ = 1E-6 and q₂ = -2 typed on the
// keypad, moving on with Next, and q₂'s unit list opened; then q₂'s point (3, 4, 0).
async function typeTheCharges(page) {
  await touch(page, "cajaq1");
  await typeOnKeypad(page, "1E-6");
  await touch(page, "tecla_siguiente_btn");
  await typeOnKeypad(page, "-2");
  await touch(page, "q2_unidad_btn");
}

async function typePointTwo(page) {
  for (const [field, value] of [["cajax2", "3"], ["cajay2", "4"], ["cajaz2", "0"]]) {
    await touch(page, field);
    await typeOnKeypad(page, value);
  }
}

test("the force between two charges, reached and typed by touch only", async () => {
  const { context, page, errors } = await freshPage();
  await touch(page, "fuerza_btn");
  assert.equal((await dump(page)).scene, "011_menu_fuerza_EN");
  await touch(page, "fuerza3_btn");
  assert.equal((await dump(page)).scene, "0112_menu_fuerza_EN");

  await typeTheCharges(page);
  await touch(page, "q_unidad3_btn");
  await typePointTwo(page);
  // The app's own keypad is the only keyboard: the screen reader's mirror holds the only
  // fields of the page, none of which asks for the phone's keyboard, and touching the
  // canvas focuses none of them.
  assert.equal(await page.evaluate(() => [...document.querySelectorAll("input, textarea, [contenteditable]")]
    .filter((el) => !el.closest("#mirror") || el.getAttribute("inputmode") !== "none").length), 0);
  assert.equal(await page.evaluate(() => document.activeElement === document.body), true);
  await touch(page, "calcularFuerza1_btn");

  const state = await dump(page);
  const text = (name) => state.fields[name].text;
  assert.equal(text("cajaq1"), "1E-6");
  assert.equal(text("cajaq2"), "-2");
  assert.equal(text("cajaRespuestaPosicion12"), "( 3E+0 , 4E+0 , 0 ) m");
  assert.equal(text("cajaRespuestaPosicion21"), "( -3E+0 , -4E+0 , 0 ) m");
  assert.equal(text("cajaRespuestaDistancia"), "5E+0 m");
  assert.equal(text("cajaRespuestaFuerza"), "7.2E-4 N");
  assert.equal(text("cajaRespuestaFuerza12"), "( -4.32E-4 , -5.76E-4 , 0 ) N");
  assert.equal(text("cajaRespuestaFuerza21"), "( 4.32E-4 , 5.76E-4 , 0 ) N");
  await page.screenshot({ path: path.join(shots, "force-calculator.png") });

  // The browser's back gesture is the app's BACK, and stays so for the next one.
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => window.cargas.dump().scene === "011_menu_fuerza_EN");
  await settle(page);
  await page.evaluate(() => history.back());
  await page.waitForFunction(() => window.cargas.dump().scene === "010_menu_inicial_EN");
  assert.deepEqual(errors, []);
  await context.close();
});

// A phone held upright: the page shows the portrait arrangement, and turning the phone
// in the middle of typing, with a unit list open, loses nothing.
const upright = { ...phone, viewport: { width: 390, height: 844 } };
// The page hears of a new size in its own time: wait for the arrangement to follow, then
// for the stage to settle, rather than for any length of time.
async function turn(page, viewport, arrangement) {
  await page.setViewportSize(viewport);
  await page.waitForFunction((want) => window.cargas.dump().arrangement === want, arrangement, { timeout: 30000, polling: 50 });
  await settle(page);
}
const withoutGeometry = (d) => JSON.stringify({ ...d, arrangement: undefined, arrangement_wanted: undefined, focus: undefined });

test("held upright, the force between two charges by touch only, turning the phone once", async () => {
  const { context, page, errors } = await openPage(browser, url, upright);
  assert.equal((await dump(page)).arrangement, "portrait");
  await touch(page, "fuerza_btn");
  await touch(page, "fuerza3_btn");
  assert.equal((await dump(page)).scene, "0112_menu_fuerza_EN");
  await typeTheCharges(page);
  const upright1 = await dump(page);
  assert.equal(upright1.flags.cargas_desplegado, true);

  await turn(page, phone.viewport, "landscape");
  const sideways = await dump(page);
  assert.equal(withoutGeometry(sideways), withoutGeometry(upright1));
  await turn(page, upright.viewport, "portrait");

  await touch(page, "q_unidad3_btn");
  await typePointTwo(page);
  await touch(page, "calcularFuerza1_btn");
  const state = await dump(page);
  assert.equal(state.fields.cajaq2.text, "-2");
  assert.equal(state.factors.factor_q2, 1e-6);
  assert.equal(state.fields.cajaRespuestaFuerza.text, "7.2E-4 N");
  await page.screenshot({ path: path.join(shots, "force-calculator-upright.png") });
  assert.deepEqual(errors, []);
  await context.close();
});

test("hardware keys type into the focused field and Backspace clears it; Escape asks before leaving; F1 opens the settings", async () => {
  const { context, page } = await freshPage();
  await touch(page, "fuerza_btn");
  await touch(page, "fuerza3_btn");
  await touch(page, "cajax1");
  await page.keyboard.type("12.5");
  await settle(page);
  assert.equal((await dump(page)).fields.cajax1.text, "12.5");
  // Backspace is the app's clear key: it empties the field.
  await page.keyboard.press("Backspace");
  await settle(page);
  assert.equal((await dump(page)).fields.cajax1.text, "");

  // Escape steps back: the keypad first, then a screen at a time, then the exit question.
  const escape = async () => {
    await page.keyboard.press("Escape");
    await settle(page);
    return dump(page);
  };
  let state = await escape();
  assert.equal(state.scene, "0112_menu_fuerza_EN");
  assert.equal(state.flags.teclado_desplegado, false);
  assert.equal((await escape()).scene, "011_menu_fuerza_EN");
  assert.equal((await escape()).scene, "010_menu_inicial_EN");
  state = await escape();
  assert.ok(state.overlay.includes("salir_btn_EN"), `no exit question: ${state.overlay}`);
  await touch(page, "no_salir_btn");
  state = await dump(page);
  assert.ok(!state.overlay.includes("salir_btn_EN"));
  assert.equal(state.running, true);

  await page.keyboard.press("F1");
  await settle(page);
  assert.ok((await dump(page)).overlay.includes("menu_menu_btn_EN"));
  await context.close();
});

test("Spanish chosen in the settings is what the app opens in after a reload", async () => {
  const { context, page } = await freshPage();
  await touch(page, "menu_btn");
  await touch(page, "menu_menu_btn_EN");
  await touch(page, "espanol_btn_EN");
  assert.equal((await dump(page)).language, "espanol");
  const keys = await page.evaluate(() => Object.keys(localStorage));
  assert.ok(keys.length > 0 && keys.every((k) => k.startsWith("cargas:")), `stored keys: ${keys}`);

  await page.reload();
  await started(page);
  const state = await dump(page);
  assert.equal(state.scene, "010_menu_inicial");
  assert.equal(state.language, "espanol");
  await page.screenshot({ path: path.join(shots, "main-menu-es.png") });
  await context.close();
});

test("Large text turned on by touch in the settings is kept after a reload", async () => {
  const { context, page, errors } = await freshPage();
  const mirrored = () => page.evaluate(() => {
    const el = document.querySelector('#mirror [data-control="texto_grande_btn_EN"]');
    return el ? `${el.getAttribute("role")} ${el.getAttribute("aria-checked")} ${el.textContent}` : null;
  });
  await touch(page, "menu_btn");
  assert.equal(await mirrored(), "switch false Large text");
  await touch(page, "texto_grande_btn_EN");
  assert.equal((await dump(page)).textsize, "large");
  assert.equal(await mirrored(), "switch true Large text");
  await touch(page, "texto_grande_btn_EN");
  assert.equal((await dump(page)).textsize, "normal");
  await touch(page, "texto_grande_btn_EN");
  await page.screenshot({ path: path.join(shots, "settings-large-text.png") });

  await page.reload();
  await started(page);
  assert.equal((await dump(page)).textsize, "large");
  await touch(page, "menu_btn");
  assert.equal(await mirrored(), "switch true Large text");
  assert.deepEqual(errors, []);
  await context.close();
});

test("once loaded, the app starts again with no network", async () => {
  const { context, page } = await freshPage();
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    if (!navigator.serviceWorker.controller) {
      await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve, { once: true }));
    }
  });
  await context.setOffline(true);
  await page.reload();
  await started(page);
  assert.equal((await dump(page)).scene, "010_menu_inicial_EN");
  await context.close();
});
