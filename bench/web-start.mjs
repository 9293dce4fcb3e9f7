// The web build's first app frame against a baseline page that loads the same two fonts
// from the same server and paints one canvas with them, in Debian's Chromium headless as a
// phone. Runs alternate (app, baseline, app, ...) in fresh browser contexts, so nothing is
// cached and load that comes and goes touches both alike; prints the medians and the ratio.
//
//   node bench/web-start.mjs [RUNS] [DIST...]    (web/node_modules from `npm ci` in web/)
//
// With more than one DIST (say, the module built at -O3 and at -Oz), each is timed in turn
// with the baseline, the baseline served from the first.
import { readdirSync } from "node:fs";
import path from "node:path";
import { serve, launch, phone, dist as builtDist } from "../web/tests/harness.mjs";

const runs = Number(process.argv[2] || 15);
const dists = process.argv.length > 3 ? process.argv.slice(3) : [builtDist];

const fonts = readdirSync(path.join(dists[0], "fonts")).filter((f) => f.endsWith(".ttf"));
const regular = fonts.find((f) => f.startsWith("DejaVuSans.")), bold = fonts.find((f) => f.startsWith("DejaVuSans-Bold."));
// What every baseline of bench/ draws: a light ground, a coloured title bar, one line of text.
const baselinePage = `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{display:block;width:100vw;height:100vh}</style></head>
<body><canvas id="c"></canvas><script>
(async () => {
  const faces = [new FontFace("DejaVu Sans", "url(fonts/${regular})"),
                 new FontFace("DejaVu Sans", "url(fonts/${bold})", { weight: "bold" })];
  for (const f of await Promise.all(faces.map((f) => f.load()))) document.fonts.add(f);
  const c = document.getElementById("c"), r = devicePixelRatio;
  c.width = innerWidth * r;
  c.height = innerHeight * r;
  const g = c.getContext("2d");
  g.fillStyle = "#f2f5fa";
  g.fillRect(0, 0, c.width, c.height);
  g.fillStyle = "#2b5797";
  g.fillRect(0, 0, c.width, 48 * r);
  g.fillStyle = "#ffffff";
  g.font = "bold " + 24 * r + "px 'DejaVu Sans'";
  g.fillText("Cargas", 16 * r, 32 * r);
  g.fillStyle = "#202020";
  g.font = 16 * r + "px 'DejaVu Sans'";
  g.fillText("Fuerza, campo, potencial", 16 * r, 90 * r);
  requestAnimationFrame(() => {
    performance.mark("baseline-first-frame");
    document.documentElement.dataset.done = "1";
  });
})();
</script></body></html>`;

const median = (v) => [...v].sort((a, b) => a - b)[Math.floor((v.length - 1) / 2)];

const servers = await Promise.all(dists.map((d) => serve({ dist: d })));
const browser = await launch();

// The time of a page's performance mark. Asks only now and then, from a quarter second on:
// Playwright's waitForFunction runs scripts of its own on the page's main thread while the
// page starts (4–6 ms of it inside the app's start in a trace), which the page under test
// would be charged for.
async function markTime(page, name) {
  for (let waited = 0; waited < 30000; waited += 250) {
    await new Promise((resolve) => setTimeout(resolve, 250));
    const t = await page.evaluate((n) => performance.getEntriesByName(n)[0]?.startTime ?? null, name);
    if (t !== null) return t;
  }
  throw new Error(`no ${name} mark after 30 s`);
}

async function appFrame(url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.goto(url);
  const t = await markTime(page, "cargas-first-frame");
  await context.close();
  return t;
}

async function baselineFrame(url) {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  await page.route(url + "baseline.html", (route) => route.fulfill({ contentType: "text/html", body: baselinePage }));
  await page.goto(url + "baseline.html");
  const t = await markTime(page, "baseline-first-frame");
  await context.close();
  return t;
}

const times = dists.map(() => []);
const base = [];
// Two warm-up rounds, not counted: the browser's own first start.
for (let i = -2; i < runs; ++i) {
  for (let d = 0; d < dists.length; ++d) {
    const t = await appFrame(servers[d].url);
    if (i >= 0) times[d].push(t);
  }
  const b = await baselineFrame(servers[0].url);
  if (i >= 0) base.push(b);
}
await browser.close();
for (const s of servers) s.server.close();

const b = median(base);
console.log(`figure web_baseline_first_frame ${b.toFixed(1)} ms`);
dists.forEach((d, i) => {
  const a = median(times[i]);
  console.log(`figure web_first_frame[${path.basename(d)}] ${a.toFixed(1)} ms ratio ${(a / b).toFixed(2)}`);
});
