// Practice in the browser, by touch only: the main menu's tile, a problem answered on the
// keypad and checked, a slip named, the solution shown, a code typed to open a problem, and
// the progress still there after a reload.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { serve, launch, dump, touch, started, shots, typeOnKeypad, freshPage as openPage } from "./harness.mjs";

let server, url, browser;

before(async () => {
  ({ server, url } = await serve());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// The keypad's form of a number: what the results show, with an upper-case exponent.
const keyed = (v) => String(Number(v.toPrecision(5))).replace("e", "E").replace("E+", "E");

test("a student practises by touch and finds the progress after a reload", async () => {
  const { context, page, errors } = await openPage(browser, url);
  await touch(page, "practicar_btn");
  let state = await dump(page);
  assert.equal(state.scene, "018_practicar_EN");
  assert.equal(state.practice.topic, "force");

  // A code typed on the keypad opens the energy of a pair.
  await touch(page, "cajaCodigo");
  await typeOnKeypad(page, "410007");
  await touch(page, "abrir_codigo_btn");
  state = await dump(page);
  assert.equal(state.practice.code, "410007");
  const expected = state.practice.expected;

  // The centimetres taken as metres: a slip, named.
  await touch(page, "cajaIntento");
  await typeOnKeypad(page, keyed(expected / 100));
  await touch(page, "comprobar_btn");
  state = await dump(page);
  assert.equal(state.practice.verdict, "slip");
  assert.equal(state.practice.slip, "length_prefix");

  // Then right: the solution shows and the try counts as tried, not right the first time.
  await touch(page, "cajaIntento");
  await typeOnKeypad(page, keyed(expected));
  await touch(page, "comprobar_btn");
  state = await dump(page);
  assert.equal(state.practice.verdict, "right");
  assert.equal(state.practice.solution_shown, true);
  assert.deepEqual(state.practice.progress.energy, { tried: 1, first_try: 0 });
  await page.screenshot({ path: path.join(shots, "practice-right.png") });

  // The page may come back on the screen it was left on; the progress comes from the store.
  await page.reload();
  await started(page);
  if ((await dump(page)).scene !== "018_practicar_EN") await touch(page, "practicar_btn");
  state = await dump(page);
  assert.deepEqual(state.practice.progress.energy, { tried: 1, first_try: 0 });
  assert.deepEqual(errors, []);
  await context.close();
});
