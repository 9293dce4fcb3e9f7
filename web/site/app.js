// The page around the app: loads the fonts and the module, turns taps, keys and the back
// gesture into the app's events, runs the 24 fps clock only while something plays and
// repaints only when the picture changed. Nothing here is focusable, so a phone never
// opens its on-screen keyboard; the app brings its own keypad.
import { readFontMetrics, TextEngine } from "./text-layout.js";
import { StagePainter, pixelToStage, fitViewport, BAR_COLOR } from "./stage-painter.js";

const FRAMES_PER_SECOND = 24;
const PERIOD = 1000 / FRAMES_PER_SECOND;
// A late frame is caught up by at most this many ticks; beyond that time is let go.
const MAX_CATCH_UP = 3;
// Key codes of the device keys, as the app knows them.
const KEY_BACK = 16777238;
const KEY_MENU = 16777234;

const canvas = document.getElementById("stage");
const ctx = canvas.getContext("2d", { alpha: false });

async function loadFace(family, weight, url) {
  const response = await fetch(url);
  if (!response.ok) throw new Error(`${url}: ${response.status}`);
  const bytes = await response.arrayBuffer();
  const face = new FontFace(family, bytes, { weight });
  await face.load();
  document.fonts.add(face);
  return { family, weight, metrics: readFontMetrics(bytes) };
}

// The same key codes as the desktop gives for typed characters.
function keyCodeFor(c) {
  if (c >= 0x61 && c <= 0x7a) return c - 0x20;
  if ((c >= 0x41 && c <= 0x5a) || (c >= 0x30 && c <= 0x39)) return c;
  return { 0x2d: 189, 0x2b: 187, 0x2e: 190 }[c] || 0;
}

class Page {
  constructor(module, faces) {
    this.m = module;
    this.api = {
      start: module.cwrap("cargas_start", null, ["number"]),
      tap: module.cwrap("cargas_tap", null, ["number", "number"]),
      pointer: module.cwrap("cargas_pointer", null, ["number", "number"]),
      down: module.cwrap("cargas_down", null, ["number", "number"]),
      handCursor: module.cwrap("cargas_hand_cursor", "number", []),
      key: module.cwrap("cargas_key", null, ["number", "number"]),
      tick: module.cwrap("cargas_tick", null, []),
      busy: module.cwrap("cargas_busy", "number", []),
      animating: module.cwrap("cargas_animating", "number", []),
      dirty: module.cwrap("cargas_dirty", "number", []),
      running: module.cwrap("cargas_running", "number", []),
      drawList: module.cwrap("cargas_draw_list", "string", []),
      dump: module.cwrap("cargas_dump", "string", []),
      run: module.cwrap("cargas_run", "string", ["string"]),
      bounds: module.cwrap("cargas_bounds", "string", ["string"]),
    };
    this.painter = new StagePainter(ctx, new TextEngine(ctx, faces));
    this.list = null;
    this.frameRequested = false;
    this.clockOn = false;
    this.nextTick = 0;
    this.resized = true;
    this.quit = false;
  }

  start() {
    this.api.start(new URLSearchParams(location.search).has("debug") ? 1 : 0);
    this.listen();
    this.fit();
    this.schedule();
  }

  // The canvas covers the window in device pixels, so text is drawn at the screen's own
  // resolution.
  fit() {
    const dpr = window.devicePixelRatio || 1;
    const w = Math.max(1, Math.round(window.innerWidth * dpr));
    const h = Math.max(1, Math.round(window.innerHeight * dpr));
    canvas.style.width = `${window.innerWidth}px`;
    canvas.style.height = `${window.innerHeight}px`;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    this.resized = true;
  }

  // Moving to a screen of another density changes the pixel ratio without resizing.
  watchPixelRatio() {
    const query = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener("change", () => {
      this.fit();
      this.schedule();
      this.watchPixelRatio();
    }, { once: true });
  }

  // A point of the page (CSS pixels) in stage units, or null in the bars.
  toStage(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const px = ((clientX - r.left) * canvas.width) / r.width;
    const py = ((clientY - r.top) * canvas.height) / r.height;
    return pixelToStage(fitViewport(canvas.width, canvas.height), px, py);
  }

  // A stage point on the page, in CSS pixels: where a test must touch.
  toClient(x, y) {
    const r = canvas.getBoundingClientRect();
    const v = fitViewport(canvas.width, canvas.height);
    return {
      x: r.left + ((v.offsetX + x * v.scale) * r.width) / canvas.width,
      y: r.top + ((v.offsetY + y * v.scale) * r.height) / canvas.height,
    };
  }

  listen() {
    canvas.addEventListener("pointerup", (e) => {
      if (e.pointerType === "mouse" && e.button !== 0) return;
      const p = this.toStage(e.clientX, e.clientY);
      if (p) this.input(() => this.api.tap(p.x, p.y));
    });
    // A press starts a drag on whatever takes one; a finger's moves count only while it
    // is down, a mouse's always (for hover).
    canvas.addEventListener("pointerdown", (e) => {
      if (e.pointerType === "mouse" && e.button !== 0) return;
      const p = this.toStage(e.clientX, e.clientY);
      if (p) this.input(() => this.api.down(p.x, p.y));
    });
    canvas.addEventListener("pointermove", (e) => {
      if (e.pointerType !== "mouse" && e.buttons === 0) return;
      const p = this.toStage(e.clientX, e.clientY) || { x: -1, y: -1 };
      this.input(() => this.api.pointer(p.x, p.y));
    });
    canvas.addEventListener("pointerleave", () => this.input(() => this.api.pointer(-1, -1)));
    // A long press or the menu key would open the browser's own menu.
    window.addEventListener("contextmenu", (e) => e.preventDefault());
    window.addEventListener("keydown", (e) => this.keyDown(e));
    window.addEventListener("resize", () => {
      this.fit();
      this.schedule();
    });
    this.watchPixelRatio();
    document.addEventListener("visibilitychange", () => {
      this.clockOn = false;
      this.resized = true;
      this.schedule();
    });
    // The back gesture or button leaves a page entry of ours; it becomes the app's BACK
    // and the entry is put back for the next one.
    history.replaceState({ cargas: "base" }, "");
    history.pushState({ cargas: "app" }, "");
    window.addEventListener("popstate", () => {
      if (this.quit) return;
      history.pushState({ cargas: "app" }, "");
      this.input(() => this.api.key(0, KEY_BACK));
    });
  }

  keyDown(e) {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    let charCode = 0, keyCode = 0;
    if (e.key === "Escape") {
      if (e.repeat) return;
      keyCode = KEY_BACK;
    } else if (e.key === "F1" || e.key === "ContextMenu") {
      if (e.repeat) return;
      keyCode = KEY_MENU;
    } else if (e.key === "Backspace") {
      charCode = keyCode = 8;
    } else if ([...e.key].length === 1 && e.key.codePointAt(0) >= 0x20) {
      charCode = e.key.codePointAt(0);
      keyCode = keyCodeFor(charCode);
    } else {
      return;
    }
    e.preventDefault();
    this.input(() => this.api.key(charCode, keyCode));
  }

  input(fn) {
    if (this.quit) return;
    fn();
    canvas.style.cursor = this.api.handCursor() ? "pointer" : "default";
    this.afterChange();
  }

  afterChange() {
    if (!this.api.running()) {
      this.leave();
      return;
    }
    this.schedule();
  }

  // The app asked to quit: close the window where the browser lets a page do that; else
  // clear the screen and let the next tap start the app afresh.
  leave() {
    this.quit = true;
    this.clockOn = false;
    window.close();
    this.list = null;
    this.painter.paint(null, canvas.width, canvas.height);
    canvas.addEventListener("pointerup", () => location.reload(), { once: true });
  }

  schedule() {
    if (this.frameRequested || this.quit) return;
    this.frameRequested = true;
    requestAnimationFrame((t) => this.frame(t));
  }

  frame(now) {
    this.frameRequested = false;
    if (this.quit) return;
    if (this.api.animating()) {
      if (!this.clockOn) this.nextTick = now + PERIOD;
      this.clockOn = true;
      for (let n = 0; n < MAX_CATCH_UP && now >= this.nextTick && this.api.animating() && this.api.running(); n++) {
        this.api.tick();
        this.nextTick += PERIOD;
      }
      if (now >= this.nextTick) this.nextTick = now + PERIOD;
    } else {
      this.clockOn = false;
    }
    if (!this.api.running()) {
      this.leave();
      return;
    }
    const dirty = this.api.dirty();
    if (dirty) this.list = JSON.parse(this.api.drawList());
    if (dirty || this.resized) {
      this.resized = false;
      this.painter.paint(this.list, canvas.width, canvas.height);
    }
    // Idle when nothing plays: the next input or resize asks for a frame again.
    if (this.clockOn) this.schedule();
  }
}

async function main() {
  ctx.fillStyle = BAR_COLOR;
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }
  const [regular, bold, module] = await Promise.all([
    loadFace("CargasSans", "normal", "fonts/DejaVuSans.ttf"),
    loadFace("CargasSans", "bold", "fonts/DejaVuSans-Bold.ttf"),
    createCargas({ locateFile: (file) => file }),
  ]);
  const page = new Page(module, [regular, bold]);
  page.start();
  // For automation: state, headless commands and where controls are.
  window.cargas = {
    dump: () => JSON.parse(page.api.dump()),
    run: (line) => {
      const out = page.api.run(line);
      page.afterChange();
      return out;
    },
    bounds: (name) => {
      const b = page.api.bounds(name);
      return b ? JSON.parse(b) : null;
    },
    toClient: (x, y) => page.toClient(x, y),
    busy: () => page.api.busy() === 1,
    animating: () => page.api.animating() === 1,
    idle: () => !page.frameRequested && !page.clockOn,
  };
  document.documentElement.dataset.ready = "1";
}

main().catch((e) => {
  document.documentElement.dataset.failed = String(e);
  console.error(e);
});
