// The web page draws what the desktop app draws: the same screens, in the same state,
// shot by the desktop's headless mode and by the browser at 800×480, must agree pixel for
// pixel up to the two font rasterisers' anti-aliasing (a pixel counts as wrong only when
// nothing within one pixel of it in the other picture has its colour).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtemp, readFile, rm, writeFile } from "node:fs/promises";
import { existsSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, launch, started, root, shots } from "./harness.mjs";

const desktop = process.env.CARGAS_DESKTOP || path.join(root, "build/ci/src/frontend/cargas");
// Beyond this share of wrong pixels something is drawn differently, not just smoothed.
const MAX_WRONG = 0.003;
// How far apart two colours may be and still count as the same, per channel (0–255): wide
// enough for the rasterisers' half-covered edge pixels, far below any real change of colour
// between a shape and what lies around it.
const TOLERANCE = 90;

const forceRoad = [
  "tap fuerza_btn", "settle", "tap fuerza3_btn", "settle", "tap cajaq1", "settle", "type 1E-6",
  "tap tecla_siguiente_btn", "type -2", "tap q2_unidad_btn", "settle", "tap q_unidad3_btn", "settle",
  "tap cajax2", "settle", "type 3", "tap tecla_siguiente_btn", "type 4", "tap tecla_siguiente_btn", "type 0",
  "tap calcularFuerza1_btn", "settle",
];
const screens = {
  "main-menu": [],
  "force-results": forceRoad,
  "coulomb-theory": ["goto 0111_menu_fuerza_EN", "settle"],
  // Wrapped paragraphs whose vectors and exponents push their lines apart, at both sizes.
  "field-theory": ["goto 0121_menu_campo_EN", "settle"],
  "field-theory-large": ["textsize large", "goto 0121_menu_campo", "settle"],
  "settings": ["tap menu_btn", "settle"],
  "field-keypad-es": ["goto 0122_menu_campo", "settle", "tap cajaq1", "settle", "type -3.5", "settle"],
  // Values too long for their fields: the start and an ellipsis, results drawn smaller.
  "long-values": ["goto 0112_menu_fuerza_EN", "settle", "set cajay1 -2.22222", "set cajax2 -1.2345E-12",
    "set cajaq1 1.2345E-6", "set cajaq2 1", "tap calcularFuerza1_btn", "settle"],
  // Large text: every text a quarter larger in the same boxes, long values fitted at that size.
  "large-text-results": ["textsize large", ...forceRoad],
  "large-text-long-values": ["textsize large", "goto 0112_menu_fuerza_EN", "settle", "set cajay1 -2.22222",
    "set cajax2 -1.2345E-12", "set cajaq1 1.2345E-6", "set cajaq2 1", "tap calcularFuerza1_btn", "settle"],
  "large-text-settings": ["textsize large", "tap menu_btn", "settle"],
};

let server, url, browser, work;

before(async () => {
  assert.ok(existsSync(desktop), `no desktop build at ${desktop} (set CARGAS_DESKTOP)`);
  ({ server, url } = await serve());
  browser = await launch();
  work = await mkdtemp(path.join(os.tmpdir(), "cargas-match-"));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (work) await rm(work, { recursive: true, force: true });
});

async function desktopShot(name, commands) {
  const file = path.join(work, `${name}-desktop.png`);
  const script = ["settle", ...commands, `shot ${file}`].join("\n") + "\n";
  const run = spawnSync(desktop, ["--headless", "--data-dir", path.join(work, `data-${name}`)], { input: script });
  assert.equal(run.status, 0, String(run.stderr));
  assert.equal(String(run.stderr), "", `desktop script failed: ${run.stderr}`);
  return readFile(file);
}

async function webShot(name, commands) {
  const context = await browser.newContext({ viewport: { width: 800, height: 480 }, deviceScaleFactor: 1 });
  const page = await context.newPage();
  await page.goto(url);
  await started(page);
  for (const line of commands) {
    const out = await page.evaluate((l) => window.cargas.run(l), line);
    assert.ok(!out.startsWith("error"), `${line}: ${out}`);
  }
  await page.waitForFunction(() => window.cargas.idle());
  const png = await page.screenshot();
  await writeFile(path.join(shots, `match-${name}.png`), png);
  return { context, page, png };
}

// Share of pixels of either picture with no pixel of its colour (within a tolerance) in
// the 3×3 neighbourhood of the same place in the other.
function wrongShare(page, a, b) {
  return page.evaluate(async ([a64, b64, tol]) => {
    const pixels = async (b64png) => {
      const img = new Image();
      img.src = "data:image/png;base64," + b64png;
      await img.decode();
      const c = new OffscreenCanvas(img.width, img.height);
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height);
    };
    const [pa, pb] = [await pixels(a64), await pixels(b64)];
    if (pa.width !== pb.width || pa.height !== pb.height) return 1;
    const w = pa.width, h = pa.height;
    const near = (p, q, x, y) => {
      const i = (y * w + x) * 4;
      for (let dy = -1; dy <= 1; dy++) {
        for (let dx = -1; dx <= 1; dx++) {
          const xx = x + dx, yy = y + dy;
          if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
          const j = (yy * w + xx) * 4;
          if (Math.abs(p.data[i] - q.data[j]) <= tol && Math.abs(p.data[i + 1] - q.data[j + 1]) <= tol &&
              Math.abs(p.data[i + 2] - q.data[j + 2]) <= tol) return true;
        }
      }
      return false;
    };
    let wrong = 0;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        if (!near(pa, pb, x, y) || !near(pb, pa, x, y)) wrong++;
      }
    }
    return wrong / (w * h);
  }, [a.toString("base64"), b.toString("base64"), TOLERANCE]);
}

for (const [name, commands] of Object.entries(screens)) {
  test(`${name} looks as on the desktop`, async () => {
    const expected = await desktopShot(name, commands);
    const { context, page, png } = await webShot(name, commands);
    const share = await wrongShare(page, expected, png);
    await context.close();
    assert.ok(share <= MAX_WRONG, `${(share * 100).toFixed(2)}% of the pixels differ (see ${shots}/match-${name}.png)`);
  });
}
