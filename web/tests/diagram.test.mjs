// The diagram panel in the browser: opened by touch, following the keypad, turned by a
// finger dragged across it and by the arrow keys, closed by the back gesture's BACK.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { serve, launch, dump, touch, settle, shots, freshPage as openPage } from "./harness.mjs";

let server, url, browser;

before(async () => {
  ({ server, url } = await serve());
  browser = await launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

// A finger pressed at one stage point, moved in steps to another, and lifted.
async function dragStage(page, from, to, steps = 8) {
  await page.evaluate(
    ([a, b, n]) => {
      const canvas = document.getElementById("stage");
      const at = (p) => window.cargas.toClient(p[0], p[1]);
      const send = (type, p, buttons) => {
        const c = at(p);
        canvas.dispatchEvent(
          new PointerEvent(type, { pointerType: "touch", clientX: c.x, clientY: c.y, buttons, bubbles: true }),
        );
      };
      send("pointerdown", a, 1);
      for (let i = 1; i <= n; ++i) send("pointermove", [a[0] + ((b[0] - a[0]) * i) / n, a[1] + ((b[1] - a[1]) * i) / n], 1);
      send("pointerup", b, 0);
    },
    [from, to, steps],
  );
  await settle(page);
}

test("the diagram opens by touch, follows the keypad and turns under a finger", async () => {
  const { context, page, errors } = await openPage(browser, url);
  await touch(page, "fuerza_btn");
  await touch(page, "fuerza3_btn");
  await touch(page, "cajaq1");
  for (const k of ["tecla1_btn", "tecla_anterior_btn", "tecla_menos_btn", "tecla6_btn"]) await touch(page, k);
  await touch(page, "diagrama_btn");
  let state = await dump(page);
  assert.equal(state.diagram.azimuth, -60);
  const q1 = state.diagram.elements.find((e) => e.label === "q_{1}");
  assert.equal(q1.sign, 1);
  // The field keeps the focus: the next key reaches it and the diagram follows.
  await touch(page, "tecla_siguiente_btn");
  await touch(page, "tecla_menos_btn");
  await touch(page, "tecla2_btn");
  state = await dump(page);
  assert.equal(state.diagram.elements.find((e) => e.label === "q_{2}").sign, -1);

  const b = await page.evaluate(() => window.cargas.bounds("diagrama_vista"));
  const mid = [b[0] + b[2] / 2, b[1] + b[3] / 2];
  await dragStage(page, mid, [mid[0] + 60, mid[1] + 20]);
  state = await dump(page);
  assert.ok(state.diagram.azimuth < -60, `azimuth ${state.diagram.azimuth}`);
  assert.ok(state.diagram.elevation > 30, `elevation ${state.diagram.elevation}`);
  await page.screenshot({ path: path.join(shots, "diagram-turned.png") });

  await page.keyboard.press("ArrowLeft");
  await settle(page);
  assert.ok((await dump(page)).diagram.azimuth > state.diagram.azimuth);
  await touch(page, "diagrama_reiniciar_btn");
  assert.equal((await dump(page)).diagram.azimuth, -60);

  // BACK hides the keypad first, then closes the panel.
  await page.keyboard.press("Escape");
  await settle(page);
  assert.notEqual((await dump(page)).diagram, null);
  await page.keyboard.press("Escape");
  await settle(page);
  state = await dump(page);
  assert.equal(state.diagram, null);
  assert.equal(state.scene, "0112_menu_fuerza_EN");
  assert.deepEqual(errors, []);
  await context.close();
});
