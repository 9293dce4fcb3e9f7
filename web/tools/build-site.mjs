// Assembles the static site from web/site, the compiled module, the fonts and the icon:
//   node build-site.mjs --site DIR --out DIR --module cargas.js --fonts DIR --icon cargas.svg --layouts DIR
// Every file but the page, the manifest and the service worker gets a content hash in its
// name, so a browser keeps it for good and an update fetches only what changed. The fonts
// are cut down to the characters the app can draw, every text file is stored gzip- and
// brotli-compressed beside itself, and the loading view's texts come from the layouts'
// `string web_…` lines, written into the page because they must show before the module.
import { createHash } from "node:crypto";
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

function args(argv) {
  const out = {};
  for (let i = 0; i < argv.length; i += 2) out[argv[i].replace(/^--/, "")] = argv[i + 1];
  for (const k of ["site", "out", "module", "fonts", "icon", "layouts"]) {
    if (!out[k]) throw new Error(`missing --${k}`);
  }
  return out;
}

const hashOf = (bytes) => createHash("sha256").update(bytes).digest("hex").slice(0, 10);
const hashed = (name, bytes) => {
  const ext = path.extname(name);
  return `${name.slice(0, -ext.length)}.${hashOf(bytes)}${ext}`;
};

// `string KEY es="…" en="…"` lines of the layouts whose key starts with the prefix.
export function readStrings(layoutsDir, prefix) {
  const texts = { es: {}, en: {} };
  const unquote = (s) => s.replace(/\\(["\\n])/g, (_, c) => (c === "n" ? "\n" : c));
  const line = /^\s*string\s+(\S+)((?:\s+(?:es|en)="(?:[^"\\]|\\.)*")+)\s*$/;
  const opt = /(es|en)="((?:[^"\\]|\\.)*)"/g;
  for (const file of readdirSync(layoutsDir).filter((f) => f.endsWith(".layout")).sort()) {
    for (const l of readFileSync(path.join(layoutsDir, file), "utf8").split("\n")) {
      const m = line.exec(l);
      if (!m || !m[1].startsWith(prefix)) continue;
      for (const [, lang, value] of m[2].matchAll(opt)) texts[lang][m[1]] = unquote(value);
    }
  }
  return texts;
}

// Every character the app may draw: what the layouts and the app's sources hold, and the
// whole of Latin-1 and Greek for what a student types or a unit needs.
function charactersDrawn(roots) {
  const chars = new Set();
  const walk = (p) => {
    if (statSync(p).isDirectory()) {
      for (const f of readdirSync(p)) walk(path.join(p, f));
    } else if (/\.(layout|cpp|h)$/.test(p)) {
      for (const c of readFileSync(p, "utf8")) if (c.codePointAt(0) >= 0x20) chars.add(c);
    }
  };
  roots.forEach(walk);
  for (const [from, to] of [[0x20, 0x7e], [0xa0, 0xff], [0x370, 0x3ff]]) {
    for (let c = from; c <= to; c++) chars.add(String.fromCodePoint(c));
  }
  return [...chars].sort().join("");
}

function subsetFont(source, text, work) {
  const textFile = path.join(work, "chars.txt");
  writeFileSync(textFile, text);
  const out = path.join(work, path.basename(source));
  // Debian's python3-fonttools; a Python of one's own may lack the module.
  const python = existsSync("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  execFileSync(python, ["-m", "fontTools.subset", source, `--text-file=${textFile}`, `--output-file=${out}`,
    "--no-recalc-timestamp"], { stdio: ["ignore", "ignore", "pipe"] });
  return readFileSync(out);
}

function svgToPng(svg, size, work) {
  const source = path.join(work, `icon-${size}.svg`);
  writeFileSync(source, svg);
  return execFileSync("rsvg-convert", ["-w", String(size), "-h", String(size), source]);
}

// The icon shrunk into the middle of a full square of its own card colour, so a launcher
// may cut any shape out of it without clipping the drawing.
function maskable(svg) {
  const inner = svg.replace(/<\?xml[^>]*>\s*/, "");
  return `<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 128 128">` +
    `<rect width="128" height="128" fill="#F4F6FA"/>` +
    inner.replace(/<svg\b[^>]*>/, `<svg x="22" y="22" width="84" height="84" viewBox="0 0 128 128">`) + `</svg>`;
}

export function build(o) {
  const work = mkdtempSync(path.join(os.tmpdir(), "cargas-site-"));
  try {
    return assemble(o, work);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

function assemble(o, work) {
  const files = new Map();  // name in the site → bytes
  const put = (name, bytes) => {
    const n = hashed(name, bytes);
    files.set(n, Buffer.from(bytes));
    return n;
  };

  // Page modules, each after those it imports, with the imports renamed.
  const moduleNames = readdirSync(o.site).filter((f) => f.endsWith(".js") && !["sw.js", "loader.js"].includes(f));
  const names = {};
  const pending = new Map(moduleNames.map((f) => [f, readFileSync(path.join(o.site, f), "utf8")]));
  while (pending.size) {
    let progressed = false;
    for (const [f, source] of pending) {
      const imports = [...source.matchAll(/from\s+"\.\/([\w-]+\.js)"/g)].map((m) => m[1]);
      if (!imports.every((i) => names[i])) continue;
      names[f] = put(f, source.replace(/from\s+"\.\/([\w-]+\.js)"/g, (_, i) => `from "./${names[i]}"`));
      pending.delete(f);
      progressed = true;
    }
    if (!progressed) throw new Error(`modules import each other: ${[...pending.keys()]}`);
  }

  const moduleDir = path.dirname(o.module);
  const moduleBase = path.basename(o.module, ".js");
  const glue = put("cargas.js", readFileSync(o.module));
  const wasm = put("cargas.wasm", readFileSync(path.join(moduleDir, `${moduleBase}.wasm`)));

  const text = charactersDrawn([o.layouts, path.resolve(o.layouts, "../../src")]);
  const fonts = ["DejaVuSans.ttf", "DejaVuSans-Bold.ttf"].map((face) => {
    const source = path.join(o.fonts, face);
    if (!existsSync(source)) throw new Error(`${source} is missing: install the Debian package fonts-dejavu-core`);
    return put(`fonts/${face}`, subsetFont(source, text, work));
  });

  const svg = readFileSync(o.icon, "utf8");
  const icons = {
    svg: put("icon.svg", Buffer.from(svg)),
    192: put("icon-192.png", svgToPng(svg, 192, work)),
    512: put("icon-512.png", svgToPng(svg, 512, work)),
    maskable: put("icon-maskable-512.png", svgToPng(maskable(svg), 512, work)),
    apple: put("apple-touch-icon.png", svgToPng(maskable(svg), 180, work)),
  };

  const manifest = JSON.parse(readFileSync(path.join(o.site, "manifest.webmanifest"), "utf8"));
  manifest.icons = [
    { src: icons.svg, sizes: "any", type: "image/svg+xml", purpose: "any" },
    { src: icons[192], sizes: "192x192", type: "image/png", purpose: "any" },
    { src: icons[512], sizes: "512x512", type: "image/png", purpose: "any" },
    { src: icons.maskable, sizes: "512x512", type: "image/png", purpose: "maskable" },
  ];
  files.set("manifest.webmanifest", Buffer.from(JSON.stringify(manifest, null, 2) + "\n"));

  // What the loader fetches, with the sizes its progress bar counts.
  const loaded = { glue, wasm, fonts };
  const sizes = Object.fromEntries([glue, wasm, ...fonts].map((n) => [n, files.get(n).length]));
  const texts = readStrings(o.layouts, "web_");
  for (const key of new Set([...Object.keys(texts.es), ...Object.keys(texts.en)])) {
    if (texts.es[key] === undefined || texts.en[key] === undefined) throw new Error(`string ${key} needs es= and en=`);
  }
  const cached = [...files.keys()].filter((n) => !/\.png$/.test(n) || n === icons[192]).sort();
  const version = hashOf(Buffer.from(cached.join("\n") + [...files.values()].map(hashOf).join("")));
  const boot = { version, app: names["app.js"], ...loaded, sizes, texts, icons: { svg: icons.svg, apple: icons.apple } };
  const loader = readFileSync(path.join(o.site, "loader.js"), "utf8");
  const page = readFileSync(path.join(o.site, "index.html"), "utf8")
    .replace("/*@BOOT@*/", () => `window.CARGAS_BOOT = ${JSON.stringify(boot)};\n${loader}`)
    // The app's modules arrive with the page's first bytes, not one import after another.
    .replace("@MODULE_PRELOADS@", () => Object.values(names).map((n) => `<link rel="modulepreload" href="${n}">`).join("\n"));
  const left = page.match(/@[A-Z_]+@/);
  if (left) throw new Error(`index.html keeps a placeholder ${left[0]}`);
  files.set("index.html", Buffer.from(page));

  const sw = readFileSync(path.join(o.site, "sw.js"), "utf8")
    .replace("@CARGAS_CACHE_VERSION@", version)
    .replace("@CARGAS_CACHED_FILES@", ["./", ...cached].map((n) => `  ${JSON.stringify(n === "./" ? n : `./${n}`)},`).join("\n"));
  files.set("sw.js", Buffer.from(sw));

  rmSync(o.out, { recursive: true, force: true });
  for (const [name, bytes] of files) {
    const target = path.join(o.out, name);
    mkdirSync(path.dirname(target), { recursive: true });
    writeFileSync(target, bytes);
    if (/\.png$/.test(name)) continue;  // already compressed
    writeFileSync(`${target}.gz`, zlib.gzipSync(bytes, { level: 9 }));
    writeFileSync(`${target}.br`, zlib.brotliCompressSync(bytes, {
      params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11, [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
    }));
  }
  return { version, files: [...files.keys()] };
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  build(args(process.argv.slice(2)));
}
