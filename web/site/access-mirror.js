// The stage in the page's accessibility tree. The canvas is a picture to a screen reader,
// so every control a tap can reach now is mirrored as a real element with its role, its
// name in the app's language and its state, laid over the control it stands for (touch
// exploration finds it there) and invisible. Activating an element taps the stage at a
// point where a finger would reach the control; focusing one puts the app's focus ring
// on it. A polite live region says the new screen's title and each new result in words.
const ROLE_TAGS = {
  heading: "h1", text: "p", output: "output", field: "input",
  button: "button", selector: "button", key: "button", nav: "button", switch: "button",
};

export class AccessMirror {
  // api: access(), ring(name); activate(x, y) taps the stage; toClient(x, y) places.
  constructor(api, activate, toClient) {
    this.api = api;
    this.activate = activate;
    this.toClient = toClient;
    this.root = null;
    this.elements = new Map();  // key → element, kept across updates so focus stays
    this.title = "";
    this.spoken = new Map();    // output id → what was last said of it
    this.focusing = false;
    this.pending = false;
  }

  // The mirror's elements, made at its first update: after the first frame, whose way
  // they would otherwise be in.
  build() {
    const style = document.createElement("style");
    // Invisible but present: the canvas draws the app, and its own focus ring.
    style.textContent = `
      #mirror { position: fixed; left: 0; top: 0; width: 0; height: 0; opacity: 0; pointer-events: none; }
      #mirror * { position: fixed; margin: 0; padding: 0; border: 0; overflow: hidden; font-size: 12px; }
      #mirror .mirror-dialog, #mirror .mirror-list { position: static; overflow: visible; }
      #mirror-live { position: fixed; width: 1px; height: 1px; overflow: hidden; clip-path: inset(50%); white-space: nowrap; }`;
    document.head.append(style);
    // The app's screen is the page's main landmark.
    this.root = document.createElement("main");
    this.root.id = "mirror";
    this.live = document.createElement("div");
    this.live.id = "mirror-live";
    this.live.setAttribute("aria-live", "polite");
    this.live.setAttribute("role", "status");
    document.body.append(this.root, this.live);
  }

  // At most one update waits, whatever number of frames ask for one.
  updateSoon() {
    if (this.pending) return;
    this.pending = true;
    setTimeout(() => {
      this.pending = false;
      this.update();
    }, 0);
  }

  update() {
    if (!this.root) this.build();
    const view = JSON.parse(this.api.access());
    document.documentElement.lang = view.language;
    this.root.lang = view.language;
    const parent = this.container(view);
    const seen = new Set();
    const lists = new Map();
    let order = 0;
    for (const e of view.entries) {
      const key = e.id ? `${e.role}:${e.id}` : `${e.role}#${order}`;
      order++;
      seen.add(key);
      const el = this.element(key, e);
      this.fill(el, e, view);
      this.place(el, e.box);
      const host = e.role === "option" ? this.listFor(lists, view, parent) : parent;
      if (el.parentNode !== host || el !== host.lastElementChild) host.append(el);
    }
    for (const [key, el] of this.elements) {
      if (!seen.has(key)) {
        el.remove();
        this.elements.delete(key);
      }
    }
    for (const el of [...this.root.querySelectorAll(".mirror-list, .mirror-dialog")]) {
      if (!el.childElementCount) el.remove();
    }
    this.followRing();
    this.announce(view);
  }

  // Under a modal piece the reader is kept inside a dialog; otherwise the page itself.
  container(view) {
    let dialog = this.root.querySelector(".mirror-dialog");
    if (!view.dialog) {
      if (dialog) {
        while (dialog.firstChild) this.root.append(dialog.firstChild);
        dialog.remove();
      }
      return this.root;
    }
    if (!dialog) {
      dialog = document.createElement("div");
      dialog.className = "mirror-dialog";
      dialog.setAttribute("role", "dialog");
      dialog.setAttribute("aria-modal", "true");
      this.root.append(dialog);
    }
    dialog.setAttribute("aria-label", view.dialog);
    return dialog;
  }

  listFor(lists, view, parent) {
    if (lists.has("open")) return lists.get("open");
    let list = this.root.querySelector(".mirror-list");
    if (!list) {
      list = document.createElement("div");
      list.className = "mirror-list";
      list.setAttribute("role", "listbox");
    }
    list.setAttribute("aria-label", view.listName);
    parent.append(list);
    lists.set("open", list);
    return list;
  }

  element(key, e) {
    let el = this.elements.get(key);
    if (el) return el;
    el = document.createElement(e.role === "option" ? "div" : ROLE_TAGS[e.role] || "p");
    if (e.role === "option") el.setAttribute("role", "option");
    // An output is a live region of its own; the page's one live region already says each
    // new result in words, so the reader would hear every result twice, the second time
    // as digits and marks.
    if (e.role === "output") el.setAttribute("aria-live", "off");
    if (e.role === "field") {
      el.type = "text";
      // The app types with its own keypad: never the phone's keyboard.
      el.setAttribute("inputmode", "none");
      el.autocomplete = "off";
      el.spellcheck = false;
    }
    if (e.role !== "heading" && e.role !== "text" && e.role !== "output") {
      el.tabIndex = -1;
      el.dataset.control = e.id;
      el.addEventListener("click", (ev) => {
        ev.preventDefault();
        const tap = this.tapOf(el);
        if (tap) this.activate(tap[0], tap[1]);
      });
      el.addEventListener("focus", () => {
        if (!this.focusing) this.api.ring(e.id);
      });
    }
    this.elements.set(key, el);
    return el;
  }

  tapOf(el) {
    return el.dataset.tap ? JSON.parse(el.dataset.tap) : null;
  }

  fill(el, e, view) {
    if (e.tap) el.dataset.tap = JSON.stringify(e.tap);
    switch (e.role) {
      case "field":
        el.setAttribute("aria-label", e.name);
        if (el.value !== e.value) el.value = e.value;
        if (e.current) el.setAttribute("aria-current", "true");
        else el.removeAttribute("aria-current");
        break;
      case "output":
        el.setAttribute("aria-label", e.name);
        el.textContent = e.value ? (e.spoken || e.value) : "—";
        break;
      case "selector": {
        el.textContent = e.name;
        el.setAttribute("aria-haspopup", "listbox");
        el.setAttribute("aria-expanded", view.entries.some((o) => o.role === "option") ? "true" : "false");
        break;
      }
      case "switch":
        el.textContent = e.name;
        el.setAttribute("role", "switch");
        el.setAttribute("aria-checked", e.checked ? "true" : "false");
        break;
      case "option": {
        el.textContent = e.name;
        const opener = view.entries.find((o) => o.role === "selector" && o.name.endsWith(`: ${e.name}`));
        el.setAttribute("aria-selected", opener ? "true" : "false");
        break;
      }
      default:
        el.textContent = e.name;
    }
  }

  place(el, box) {
    const a = this.toClient(box[0], box[1]);
    const b = this.toClient(box[0] + box[2], box[1] + box[3]);
    el.style.left = `${a.x}px`;
    el.style.top = `${a.y}px`;
    el.style.width = `${Math.max(1, b.x - a.x)}px`;
    el.style.height = `${Math.max(1, b.y - a.y)}px`;
  }

  // The ring drawn on the canvas and the reader's focus are one and the same.
  followRing() {
    const ring = JSON.parse(this.api.dump()).focus;
    if (!ring) return;
    const el = this.root.querySelector(`[data-control="${CSS.escape(ring.name)}"]`);
    if (!el || document.activeElement === el) return;
    this.focusing = true;
    el.focus({ preventScroll: true });
    this.focusing = false;
    this.pending = false;
  }

  announce(view) {
    const heading = view.entries.find((e) => e.role === "heading");
    // A dialog hides the screen's heading but the screen stays: when the dialog closes, its
    // title and results are not news, and saying them all again would bury what was asked.
    const title = heading ? heading.name : view.dialog ? this.title : "";
    const said = [];
    if (title !== this.title) {
      this.title = title;
      this.spoken.clear();
      if (title) said.push(title);
    }
    for (const e of view.entries) {
      if (e.role !== "output") continue;
      const now = e.spoken || "";
      if (now && this.spoken.get(e.id) !== now) said.push(`${e.name}: ${now}`);
      this.spoken.set(e.id, now);
    }
    if (said.length) this.live.textContent = said.join(". ");
  }
}
