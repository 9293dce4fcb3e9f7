// Lays out marked-up text in device pixels the way the desktop renderer does with SDL_ttf:
// runs on lines (wrapped between words when asked), scripts on shifted baselines, an arrow
// over each vector group. Line metrics come from the font files' own tables, rounded up to
// whole pixels as FreeType does; advances come from the browser's shaping of each stretch.

// hhea ascender/descender/lineGap and head unitsPerEm of a TrueType file.
export function readFontMetrics(buffer) {
  const v = new DataView(buffer);
  const tables = v.getUint16(4);
  const found = {};
  for (let i = 0; i < tables; i++) {
    const at = 12 + 16 * i;
    const tag = String.fromCharCode(v.getUint8(at), v.getUint8(at + 1), v.getUint8(at + 2), v.getUint8(at + 3));
    found[tag] = v.getUint32(at + 8);
  }
  if (found.head === undefined || found.hhea === undefined) throw new Error("not a TrueType font");
  return {
    unitsPerEm: v.getUint16(found.head + 18),
    ascender: v.getInt16(found.hhea + 4),
    descender: v.getInt16(found.hhea + 6),
    lineGap: v.getInt16(found.hhea + 8),
  };
}

// std::lround: halves away from zero.
export const lround = (v) => (v < 0 ? -Math.round(-v) : Math.round(v));

// Room kept between a line's descenders and what rises from the line below.
const lineGap = (px) => Math.max(1, Math.floor((px * 7 + 50) / 100));

export class TextEngine {
  // faces: [regular, bold], each {family, weight, metrics}
  constructor(ctx, faces) {
    this.ctx = ctx;
    this.faces = faces;
    this.widths = new Map();
    this.inks = new Map();
  }

  // The app's faces hold only the characters it draws; anything else comes from the
  // browser's own fonts rather than showing as an empty box.
  fontCss(px, bold) {
    const f = this.faces[bold ? 1 : 0];
    return `${f.weight} ${px}px ${f.family}, "DejaVu Sans", sans-serif`;
  }

  // Ascent, height and line skip of a face at a pixel size, as SDL_ttf reports them.
  lineMetrics(px, bold) {
    const m = this.faces[bold ? 1 : 0].metrics;
    const k = px / m.unitsPerEm;
    return {
      ascent: Math.ceil(m.ascender * k - 1e-9),
      height: Math.ceil((m.ascender - m.descender) * k - 1e-9),
      lineSkip: Math.ceil((m.ascender - m.descender + m.lineGap) * k - 1e-9),
    };
  }

  // The browser's measure of a text in a face and size, unkerned, kept for reuse.
  measured(cache, text, px, bold, read) {
    const key = `${px}|${bold ? 1 : 0}|${text}`;
    let v = cache.get(key);
    if (v === undefined) {
      this.ctx.font = this.fontCss(px, bold);
      this.ctx.fontKerning = "none";
      v = read(this.ctx.measureText(text));
      if (cache.size > 4000) cache.clear();
      cache.set(key, v);
    }
    return v;
  }

  // Whole pixels cut down, with no kerning: SDL_ttf reads only the legacy kerning table,
  // which DejaVu does not have.
  width(text, px, bold) {
    return this.measured(this.widths, text, px, bold, (m) => Math.floor(m.width + 1e-3));
  }

  // One character's ink: left and right edges from the pen, top above and bottom below
  // the baseline (upwards positive), advance.
  ink(ch, px, bold) {
    return this.measured(this.inks, ch, px, bold, (m) => ({
      minx: -m.actualBoundingBoxLeft, maxx: m.actualBoundingBoxRight, maxy: m.actualBoundingBoxAscent,
      miny: -m.actualBoundingBoxDescent, advance: m.width,
    }));
  }

  // runs: [text, size, rise, bold, vector, lineBreaks] as the app's markup parser gives them.
  layout(runs, pixelSize, bold, align, wrapWidth) {
    pixelSize = Math.max(1, pixelSize);
    const fonts = runs.map((r) => ({
      px: Math.max(1, lround(pixelSize * r[1])),
      bold: bold || r[3] === 1,
      rise: lround(r[2] * pixelSize),
    }));
    const base = this.lineMetrics(pixelSize, false);
    const measure = (p) => this.width(p.text, fonts[p.run].px, fonts[p.run].bold);
    const merged = (pieces) => {
      const out = [];
      for (const p of pieces) {
        if (out.length && out[out.length - 1].run === p.run) out[out.length - 1] = { run: p.run, text: out[out.length - 1].text + p.text };
        else out.push(p);
      }
      return out;
    };
    const widthOf = (pieces) => merged(pieces).reduce((w, p) => w + measure(p), 0);

    const hard = [[]];
    runs.forEach((r, i) => {
      for (let b = 0; b < r[5]; b++) hard.push([]);
      hard[hard.length - 1].push({ run: i, text: r[0] });
    });
    let lines = hard;
    if (wrapWidth > 0) {
      lines = [];
      for (const line of hard) this.wrapLine(line, wrapWidth, widthOf, lines);
    }

    const out = { runs: [], arrows: [], baselines: [], width: 0, height: 0 };
    const widths = lines.map(widthOf);
    out.width = widths.length ? Math.max(...widths) : 0;
    out.inkLeft = 0;
    out.inkTop = 0;
    out.inkRight = out.width;
    out.inkBottom = 0;
    const descent = base.height - base.ascent;
    let depthAbove = 0; // how far below its baseline the line above may reach
    lines.forEach((line, i) => {
      const slack = out.width - widths[i];
      let x = align === 0 ? 0 : align === 1 ? Math.trunc(slack / 2) : slack;
      const baseline = out.baselines.length ? out.baselines[out.baselines.length - 1] + base.lineSkip : base.ascent;
      const first = out.runs.length, firstArrow = out.arrows.length;
      const runOf = [];
      for (const seg of merged(line)) {
        const f = fonts[seg.run];
        const m = this.lineMetrics(f.px, f.bold);
        const placed = { text: seg.text, px: f.px, bold: f.bold, x, top: baseline - f.rise - m.ascent, width: measure(seg), ascent: m.ascent, height: m.height };
        x += placed.width;
        out.runs.push(placed);
        runOf.push(seg.run);
      }
      this.addArrows(out, runs, first, runOf);
      // An arrow or a superscript rises above the letters, into the descenders of the line
      // above at the font's own line skip: such a line moves down until it clears them.
      const reach = this.reachAbove(out, first, firstArrow, baseline);
      const drop = i === 0 ? 0 : Math.max(0, depthAbove + lineGap(pixelSize) + reach - base.lineSkip);
      for (let r = first; r < out.runs.length; r++) out.runs[r].top += drop;
      for (let a = firstArrow; a < out.arrows.length; a++) out.arrows[a].y += drop;
      out.baselines.push(baseline + drop);
      depthAbove = Math.max(descent, this.depthBelow(out, first, baseline + drop));
      for (let r = first; r < out.runs.length; r++) {
        out.inkTop = Math.min(out.inkTop, out.runs[r].top);
        out.inkBottom = Math.max(out.inkBottom, out.runs[r].top + out.runs[r].height);
      }
      for (let k = firstArrow; k < out.arrows.length; k++) {
        const a = out.arrows[k];
        out.inkTop = Math.min(out.inkTop, Math.floor(a.y - a.headHalfWidth - 1));
        out.inkRight = Math.max(out.inkRight, Math.ceil(a.x1 + 1));
      }
    });
    out.height = out.baselines[out.baselines.length - 1] - base.ascent + base.height;
    out.inkBottom = Math.max(out.inkBottom, out.height);
    return out;
  }

  // The highest and lowest rows the glyphs of a placed run ink, from the block's top.
  inkRows(r) {
    const baseline = r.top + r.ascent;
    let top = baseline, bottom = baseline;
    for (const ch of r.text) {
      const g = this.ink(ch, r.px, r.bold);
      top = Math.min(top, baseline - Math.round(g.maxy));
      bottom = Math.max(bottom, baseline - Math.round(g.miny));
    }
    return [top, bottom];
  }

  // How far above the line's baseline its arrows and raised scripts reach.
  reachAbove(out, firstRun, firstArrow, baseline) {
    let reach = 0;
    for (let a = firstArrow; a < out.arrows.length; a++) {
      reach = Math.max(reach, Math.ceil(baseline - (out.arrows[a].y - out.arrows[a].headHalfWidth)));
    }
    for (let r = firstRun; r < out.runs.length; r++) {
      const run = out.runs[r];
      if (run.top + run.ascent < baseline) reach = Math.max(reach, baseline - this.inkRows(run)[0]);
    }
    return reach;
  }

  // How far below the line's baseline its lowered scripts reach.
  depthBelow(out, firstRun, baseline) {
    let depth = 0;
    for (let r = firstRun; r < out.runs.length; r++) {
      const run = out.runs[r];
      if (run.top + run.ascent > baseline) depth = Math.max(depth, this.inkRows(run)[1] - baseline);
    }
    return depth;
  }

  wrapLine(line, wrapWidth, widthOf, out) {
    let current = [], spaces = [], word = [];
    const flushWord = () => {
      if (!word.length) return;
      const candidate = current.concat(spaces, word);
      if (current.length && widthOf(candidate) > wrapWidth) {
        out.push(current);
        current = word; // the spaces at the break vanish
      } else {
        current = candidate;
      }
      spaces = [];
      word = [];
    };
    for (const p of line) {
      let i = 0;
      while (i < p.text.length) {
        const space = p.text[i] === " ";
        let j = i;
        while (j < p.text.length && (p.text[j] === " ") === space) j++;
        const chunk = { run: p.run, text: p.text.slice(i, j) };
        if (space) {
          flushWord();
          spaces.push(chunk);
        } else {
          word.push(chunk);
        }
        i = j;
      }
    }
    flushWord();
    out.push(current);
  }

  // One arrow over each vector group of the line just placed, above its tallest glyph.
  addArrows(out, runs, first, runOf) {
    for (let i = 0; i < runOf.length; i++) {
      const group = runs[runOf[i]][4];
      if (group === 0 || (i > 0 && runs[runOf[i - 1]][4] === group)) continue;
      let last = i;
      while (last + 1 < runOf.length && runs[runOf[last + 1]][4] === group) last++;
      let inkLeft = 0, inkRight = 0, inkTop = 1e9, em = 0;
      for (let k = i; k <= last; k++) {
        const r = out.runs[first + k];
        em = Math.max(em, r.px);
        const baseline = r.top + r.ascent;
        let pen = r.x;
        let firstGlyph = k === i;
        for (const ch of r.text) {
          const g = this.ink(ch, r.px, r.bold);
          if (firstGlyph) inkLeft = Math.round(pen + g.minx);
          firstGlyph = false;
          inkRight = Math.round(pen + g.maxx);
          inkTop = Math.min(inkTop, baseline - Math.round(g.maxy));
          pen += Math.round(g.advance);
        }
      }
      if (em === 0 || inkTop > 1e8) continue;
      // A whole-pixel shaft on whole pixel rows keeps a small arrow sharp; the head stays
      // clear of the glyph's top by a gap that grows with the size.
      const a = {};
      a.thickness = Math.max(1, Math.round(em * 0.065));
      a.headHalfWidth = Math.max(2, em * 0.12);
      a.headLength = Math.min(Math.max(4, em * 0.28), Math.max(4, (inkRight - inkLeft) * 0.7));
      a.x0 = inkLeft;
      a.x1 = Math.max(inkRight + em * 0.06, inkLeft + a.headLength + 1);
      const half = a.thickness / 2;
      a.y = Math.floor(inkTop - Math.max(2, em * 0.12) - a.headHalfWidth - half) + half;
      out.arrows.push(a);
    }
  }
}
