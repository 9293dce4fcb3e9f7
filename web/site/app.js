// The page around the app: turns taps, keys and the back gesture into the app's events,
// runs the app's clock only while something plays and repaints only when the picture
// changed. The loader in the page has fetched the module and the fonts; this takes over
// from its loading view at the first frame, keeps the screen in the tab's session so a
// reload comes back to it, offers a new version when one is ready and shows the closing
// card once the app is left. The only focusable elements are the screen reader's mirror
// of the stage, whose fields never ask for the phone's keyboard; the app brings its own
// keypad.
import { readFontMetrics, TextEngine } from "./text-layout.js";
import { StagePainter, pixelToStage, fitViewport, BAR_COLOR, PORTRAIT_STAGE, LANDSCAPE_STAGE } from "./stage-painter.js";
import { AccessMirror } from "./access-mirror.js";

// A late frame is caught up by at most this many ticks; beyond that time is let go.
const MAX_CATCH_UP = 3;
// Key codes of the device keys, as the app knows them.
const KEY_BACK = 16777238;
const KEY_MENU = 16777234;
// The screen as it stands, for this tab only: a reload or a discarded tab comes back to it.
const SESSION_KEY = "cargas:session";
const PERSIST_ASKED_KEY = "cargas:persist-asked";
const KEY_TAB = 9;
const MAX_CANVAS_PIXELS = 16e6;
const KEY_ENTER = 13;

const canvas = document.getElementById("stage");
const ctx = canvas.getContext("2d", { alpha: false });
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

const session = {
  read() {
    try {
      return sessionStorage.getItem(SESSION_KEY) || "";
    } catch {
      return "";
    }
  },
  write(text) {
    try {
      if (text) sessionStorage.setItem(SESSION_KEY, text);
      else sessionStorage.removeItem(SESSION_KEY);
    } catch {}  // storage off or full: the tab just starts afresh next time
  },
};

// The arrow keys type no character; they turn what the app lets them turn.
const ARROW_KEYS = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };

class Page {
  // shell: { firstFrame(), closed(spanish), language(spanish) } from the page around.
  constructor(module, faces, shell) {
    this.m = module;
    this.shell = shell;
    this.api = {
      start: module.cwrap("cargas_start", null, ["number"]),
      tap: module.cwrap("cargas_tap", null, ["number", "number"]),
      pointer: module.cwrap("cargas_pointer", null, ["number", "number"]),
      down: module.cwrap("cargas_down", null, ["number", "number"]),
      handCursor: module.cwrap("cargas_hand_cursor", "number", []),
      key: module.cwrap("cargas_key", null, ["number", "number"]),
      deviceKey: module.cwrap("cargas_device_key", null, ["number", "number", "number"]),
      access: module.cwrap("cargas_access", "string", []),
      ring: module.cwrap("cargas_ring", null, ["string"]),
      // The same key codes as the desktop gives for typed characters, from the app itself.
      keyCode: module.cwrap("cargas_key_code", "number", ["number"]),
      keypad: module.cwrap("cargas_keypad", "string", []),
      tick: module.cwrap("cargas_tick", null, []),
      settle: module.cwrap("cargas_settle", "number", []),
      busy: module.cwrap("cargas_busy", "number", []),
      animating: module.cwrap("cargas_animating", "number", []),
      dirty: module.cwrap("cargas_dirty", "number", []),
      running: module.cwrap("cargas_running", "number", []),
      drawList: module.cwrap("cargas_draw_list", "string", []),
      dump: module.cwrap("cargas_dump", "string", []),
      run: module.cwrap("cargas_run", "string", ["string"]),
      bounds: module.cwrap("cargas_bounds", "string", ["string"]),
      snapshot: module.cwrap("cargas_snapshot", "string", []),
      restore: module.cwrap("cargas_restore", "number", ["string"]),
      spanish: module.cwrap("cargas_spanish", "number", []),
      arrange: module.cwrap("cargas_arrange", "number", ["number"]),
      portrait: module.cwrap("cargas_portrait", "number", []),
    };
    this.painted = false;
    this.keepPending = false;
    this.spanish = -1;
    // The app's own clock rate, as the desktop ticks it.
    this.period = 1000 / module.ccall("cargas_frames_per_second", "number", [], []);
    this.painter = new StagePainter(ctx, new TextEngine(ctx, faces));
    this.list = null;
    this.frameRequested = false;
    this.clockOn = false;
    this.nextTick = 0;
    this.resized = true;
    this.quit = false;
  }

  // Starts the app, on the screen kept in the session when there is one.
  start(kept) {
    this.boot();
    if (kept && !this.api.restore(kept)) this.boot();
    this.mirror = new AccessMirror(
      { access: () => this.api.access(), ring: (name) => this.input(() => this.api.ring(name)), dump: () => this.api.dump() },
      (x, y) => this.input(() => {
        this.api.down(x, y);
        this.api.tap(x, y);
      }),
      (x, y) => this.toClient(x, y));
    this.listen();
    this.fit();
    this.followLanguage();
    this.schedule();
  }

  boot() {
    this.api.start(new URLSearchParams(location.search).has("debug") ? 1 : 0);
    this.arrange();
  }

  arrange() {
    this.api.arrange(window.innerHeight > window.innerWidth ? 1 : 0);
  }

  followLanguage() {
    const spanish = this.api.spanish();
    if (spanish !== this.spanish) this.shell.language(spanish === 1);
    this.spanish = spanish;
  }

  // Keeps the screen for a reload; the app says nothing while something moves or a list
  // is open, and the last calm screen stays kept.
  keep() {
    if (this.quit) return;
    const text = this.api.snapshot();
    if (text) session.write(text);
  }

  // The canvas covers the window in device pixels, so text is drawn at the screen's own
  // resolution.
  fit() {
    // A pinch zoom magnifies the canvas: draw it at the zoomed resolution so it stays
    // sharp, up to a size a phone's memory takes.
    const zoom = window.visualViewport?.scale || 1;
    const cap = Math.sqrt(MAX_CANVAS_PIXELS / Math.max(1, window.innerWidth * window.innerHeight));
    const dpr = Math.min((window.devicePixelRatio || 1) * Math.max(1, zoom), cap);
    const w = Math.max(1, Math.round(window.innerWidth * dpr));
    const h = Math.max(1, Math.round(window.innerHeight * dpr));
    canvas.style.width = `${window.innerWidth}px`;
    canvas.style.height = `${window.innerHeight}px`;
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    // Turning the phone switches the arrangement at once; what is on the screen stays.
    this.arrange();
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

  // The stage's shape now: the portrait one while the page is taller than wide and the
  // screen shown has it.
  stageShape() {
    return this.api.portrait() ? PORTRAIT_STAGE : LANDSCAPE_STAGE;
  }

  // A point of the page (CSS pixels) in stage units, or null in the bars.
  toStage(clientX, clientY) {
    const r = canvas.getBoundingClientRect();
    const px = ((clientX - r.left) * canvas.width) / r.width;
    const py = ((clientY - r.top) * canvas.height) / r.height;
    return pixelToStage(fitViewport(canvas.width, canvas.height, this.stageShape()), px, py);
  }

  // A stage point on the page, in CSS pixels: where a test must touch.
  toClient(x, y) {
    const r = canvas.getBoundingClientRect();
    const v = fitViewport(canvas.width, canvas.height, this.stageShape());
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
    window.visualViewport?.addEventListener("resize", () => {
      this.fit();
      this.schedule();
    });
    this.watchPixelRatio();
    document.addEventListener("visibilitychange", () => {
      this.clockOn = false;
      this.resized = true;
      this.schedule();
    });
    window.addEventListener("pagehide", () => this.keep());
    document.addEventListener("visibilitychange", () => document.hidden && this.keep());
    // Our own history entry sits on top of the page's: the back gesture leaves it, which
    // becomes the app's BACK, and it is put back for the next one. A reload finds it
    // there already and adds none.
    if (history.state?.cargas !== "app") {
      history.replaceState({ cargas: "base" }, "");
      history.pushState({ cargas: "app" }, "");
    }
    window.addEventListener("popstate", (e) => {
      if (this.quit || e.state?.cargas === "app") return;
      history.pushState({ cargas: "app" }, "");
      this.input(() => this.api.key(0, KEY_BACK));
    });
  }

  keyDown(e) {
    // Closed, the keys are the closing card's, whose button Enter and Space press.
    if (this.quit || e.ctrlKey || e.metaKey || e.altKey) return;
    let charCode = 0, keyCode = 0;
    const moves = { Tab: KEY_TAB, Enter: KEY_ENTER, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40 };
    if (e.key in moves) {
      if (e.key === "Enter" && e.repeat) return;
      keyCode = moves[e.key];
    } else if (e.key === "Escape") {
      if (e.repeat) return;
      keyCode = KEY_BACK;
    } else if (e.key === "F1" || e.key === "ContextMenu") {
      if (e.repeat) return;
      keyCode = KEY_MENU;
    } else if (e.key === "Backspace") {
      charCode = keyCode = 8;
    } else if (ARROW_KEYS[e.key]) {
      keyCode = ARROW_KEYS[e.key];
    } else if ([...e.key].length === 1 && e.key.codePointAt(0) >= 0x20) {
      charCode = e.key.codePointAt(0);
      keyCode = this.api.keyCode(charCode);
    } else {
      return;
    }
    e.preventDefault();
    this.input(() => this.api.deviceKey(charCode, keyCode, e.shiftKey ? 1 : 0));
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
    this.followLanguage();
    this.schedule();
  }

  // The app asked to quit: a page may not close its tab, so the closing card says the
  // app is closed, and our history entry goes, so that the next back gesture leaves the
  // site. Nothing of the screen is kept: coming back starts the app afresh.
  leave() {
    this.quit = true;
    this.clockOn = false;
    session.write("");
    this.shell.closed(this.spanish === 1);
    if (history.state?.cargas === "app") history.back();
  }

  // After the frame is on screen, so a tap never waits for it.
  keepSoon() {
    if (this.keepPending) return;
    this.keepPending = true;
    setTimeout(() => {
      this.keepPending = false;
      this.keep();
    }, 0);
  }

  reopen() {
    if (!this.quit) return;
    history.pushState({ cargas: "app" }, "");
    this.quit = false;
    this.boot();
    this.followLanguage();
    this.resized = true;
    this.schedule();
  }

  schedule() {
    if (this.frameRequested || this.quit) return;
    this.frameRequested = true;
    requestAnimationFrame((t) => this.frame(t));
  }

  frame(now) {
    this.frameRequested = false;
    if (this.quit) return;
    if (reducedMotion.matches && this.api.busy()) {
      // Every frame of the run in order, with its actions, and only its end is shown.
      this.api.settle();
    }
    if (this.api.animating()) {
      if (!this.clockOn) this.nextTick = now + this.period;
      this.clockOn = true;
      for (let n = 0; n < MAX_CATCH_UP && now >= this.nextTick && this.api.animating() && this.api.running(); n++) {
        this.api.tick();
        this.nextTick += this.period;
      }
      if (now >= this.nextTick) this.nextTick = now + this.period;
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
      // The reader's mirror follows once the picture is out, off the path to the frame.
      this.mirror.updateSoon();
      if (!this.painted) {
        this.painted = true;
        this.shell.firstFrame();
      }
    }
    if (dirty) this.followLanguage();
    if (!this.api.busy()) this.keepSoon();
    // Idle when nothing plays: the next input or resize asks for a frame again.
    if (this.clockOn) this.schedule();
  }
}

// The emscripten glue is a classic script that defines createCargas.
function runGlue(source) {
  const script = document.createElement("script");
  script.textContent = source;
  document.head.appendChild(script);
  script.remove();
  return window.createCargas;
}

async function addFace(bytes, weight) {
  const face = new FontFace("CargasSans", bytes, { weight });
  await face.load();
  document.fonts.add(face);
  return { family: "CargasSans", weight, metrics: readFontMetrics(bytes.buffer) };
}

const show = (id, shown) => {
  document.getElementById(id).hidden = !shown;
};

// Keeps the files this page fetched in the offline copy the service worker serves from,
// so that installing it fetches nothing the page already has.
async function keepFetched(loaded) {
  const boot = loaded.boot;
  const cache = await caches.open(`cargas-${boot.version}`);
  const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".ttf": "font/ttf" };
  const files = [[boot.glue, new TextEncoder().encode(loaded.glue)], [boot.wasm, loaded.wasm],
    ...boot.fonts.map((f, i) => [f, loaded.fonts[i]])];
  await Promise.all(files.map(([name, bytes]) => {
    const type = types[name.slice(name.lastIndexOf("."))];
    return cache.put(new URL(name, location.href), new Response(bytes, { headers: { "Content-Type": type } }));
  }));
}

// The service worker comes after the first frame, so it never competes with the app's
// own downloads; a new version it has made ready is offered in a small notice.
async function installOffline(loaded, say) {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  const container = navigator.serviceWorker;
  if (!container.controller) await keepFetched(loaded).catch(() => {});
  const registration = await container.register("sw.js");
  let accepted = false;
  const offer = (worker) => {
    document.getElementById("update-text").textContent = say("web_update");
    const button = document.getElementById("update-reload");
    button.textContent = say("web_update_reload");
    button.onclick = () => {
      accepted = true;
      button.blur();
      worker.postMessage("take-over");
    };
    show("update", true);
  };
  container.addEventListener("controllerchange", () => {
    if (accepted) location.reload();
  });
  const watch = (worker) => {
    if (!worker) return;
    const check = () => worker.state === "installed" && container.controller && offer(worker);
    check();
    worker.addEventListener("statechange", check);
  };
  watch(registration.waiting || registration.installing);
  registration.addEventListener("updatefound", () => watch(registration.installing));
}

function askPersistence() {
  try {
    if (localStorage.getItem(PERSIST_ASKED_KEY)) return;
    localStorage.setItem(PERSIST_ASKED_KEY, "1");
  } catch {
    return;
  }
  navigator.storage?.persist?.().catch(() => {});
}

// Called by the page's loader with everything it fetched.
export async function start(loaded) {
  ctx.fillStyle = BAR_COLOR;
  ctx.fillRect(0, 0, canvas.width, canvas.height);
  const boot = loaded.boot;
  let language = loaded.lang;
  const say = (key, values) => loaded.say(language, key, values);
  const createCargas = runGlue(loaded.glue);
  const [regular, bold, module] = await Promise.all([
    addFace(loaded.fonts[0], "normal"),
    addFace(loaded.fonts[1], "bold"),
    createCargas({
      wasmBinary: loaded.wasm,
      locateFile: (file) => (file.endsWith(".wasm") ? boot.wasm : file),
      // The loader compiled the module while the fonts were still arriving.
      instantiateWasm(imports, receive) {
        loaded.compiled
          .then((compiled) => WebAssembly.instantiate(compiled, imports).then((instance) => receive(instance, compiled)))
          .catch((e) => {
            document.documentElement.dataset.failed = String(e);
            console.error(e);
          });
        return {};
      },
    }),
  ]);
  let page = null;
  const shell = {
    firstFrame() {
      performance.mark("cargas-first-frame");
      show("loading", false);
      document.documentElement.dataset.firstFrame = "1";
      // A task queued from the frame's callback runs once the frame is out.
      setTimeout(loaded.showIcons, 0);
      askPersistence();
      installOffline(loaded, say).catch((e) => console.warn("offline copy:", e));
    },
    language(spanish) {
      language = spanish ? "es" : "en";
      document.documentElement.lang = language;
    },
    closed(spanish) {
      shell.language(spanish);
      document.getElementById("closed-text").textContent = say("web_closed");
      const button = document.getElementById("closed-reopen");
      button.textContent = say("web_reopen");
      // The stage's mirror stays out of a reader's way while the app is closed.
      const mirror = document.getElementById("mirror");
      button.onclick = () => {
        button.blur();
        show("closed", false);
        if (mirror) mirror.hidden = false;
        page.reopen();
      };
      if (mirror) mirror.hidden = true;
      show("closed", true);
      button.focus();
    },
  };
  page = new Page(module, [regular, bold], shell);
  page.start(session.read());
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
    keypad: () => JSON.parse(page.api.keypad()),
    busy: () => page.api.busy() === 1,
    animating: () => page.api.animating() === 1,
    idle: () => !page.frameRequested && !page.clockOn && !page.mirror.pending,
    closed: () => page.quit,
  };
  document.documentElement.dataset.ready = "1";
}
