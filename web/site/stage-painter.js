// Paints the app's draw list on a 2D canvas in device pixels, with the desktop renderer's
// rules: the stage fitted and centred on whole pixels, boxes and straight lines snapped to
// pixels so they stay crisp, outlines centred on their edges, fields padded and clipped,
// texts placed by their line boxes and centred vertically in their item's box.
import { lround } from "./text-layout.js";

export const STAGE_WIDTH = 800;
export const STAGE_HEIGHT = 480;
// The stage held upright, shown while the page is taller than wide on screens that have it.
export const PORTRAIT_STAGE = { w: 450, h: 900 };
export const LANDSCAPE_STAGE = { w: STAGE_WIDTH, h: STAGE_HEIGHT };
export const BAR_COLOR = "#181b20";
// Space between a field's edge and its text, in stage units.
const FIELD_PADDING = 3;

export function fitViewport(width, height, stage = LANDSCAPE_STAGE) {
  const v = { scale: 1, offsetX: 0, offsetY: 0, stage };
  if (width <= 0 || height <= 0) return v;
  v.scale = Math.min(width / stage.w, height / stage.h);
  v.offsetX = Math.floor((width - stage.w * v.scale) / 2);
  v.offsetY = Math.floor((height - stage.h * v.scale) / 2);
  return v;
}

// A device pixel to stage units; null in a letterbox bar.
export function pixelToStage(v, px, py) {
  const x = (px - v.offsetX) / v.scale, y = (py - v.offsetY) / v.scale;
  return x >= 0 && y >= 0 && x < v.stage.w && y < v.stage.h ? { x, y } : null;
}

const colors = new Map();
function css(c) {
  let s = colors.get(c);
  if (s === undefined) {
    s = "#" + (c & 0xffffff).toString(16).padStart(6, "0");
    colors.set(c, s);
  }
  return s;
}

const snap = lround;
const strokePixels = (width, scale) => Math.max(1, snap(width * scale));

function parsePoints(text) {
  const numbers = (text.match(/[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?/g) || []).map(Number);
  const out = [];
  for (let i = 0; i + 1 < numbers.length; i += 2) out.push([numbers[i], numbers[i + 1]]);
  return out;
}

function roundedPath(ctx, x0, y0, x1, y1, r) {
  const w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  r = Math.max(0, Math.min(r, w / 2, h / 2));
  ctx.moveTo(x0 + r, y0);
  ctx.arcTo(x1, y0, x1, y1, r);
  ctx.arcTo(x1, y1, x0, y1, r);
  ctx.arcTo(x0, y1, x0, y0, r);
  ctx.arcTo(x0, y0, x1, y0, r);
  ctx.closePath();
}

export class StagePainter {
  constructor(ctx, text) {
    this.ctx = ctx;
    this.text = text;
    this.view = fitViewport(1, 1);
  }

  px(x) { return this.view.offsetX + x * this.view.scale; }
  py(y) { return this.view.offsetY + y * this.view.scale; }

  // An item's frame of reference: its owner's position and scale in device pixels.
  place(op) {
    const [ox, oy, scale, alpha] = op.p;
    return {
      s: scale * this.view.scale,
      alpha,
      x: (x) => this.px(ox + x * scale),
      y: (y) => this.py(oy + y * scale),
    };
  }

  paint(list, width, height) {
    const ctx = this.ctx;
    this.view = fitViewport(width, height, list && list.w ? { w: list.w, h: list.h } : LANDSCAPE_STAGE);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = BAR_COLOR;
    ctx.fillRect(0, 0, width, height);
    if (!list) return;
    const v = this.view;
    this.area = [snap(v.offsetX), snap(v.offsetY), snap(v.offsetX + v.stage.w * v.scale), snap(v.offsetY + v.stage.h * v.scale)];
    ctx.save();
    this.clipTo(this.area[0], this.area[1], this.area[2], this.area[3]);
    this.fillBox(this.area[0], this.area[1], this.area[2], this.area[3], list.bg, 1);
    for (const op of list.ops) this.op(op);
    ctx.restore();
  }

  clipTo(x0, y0, x1, y1) {
    const ctx = this.ctx;
    ctx.beginPath();
    ctx.rect(x0, y0, Math.max(1, x1 - x0), Math.max(1, y1 - y0));
    ctx.clip();
  }

  fillBox(x0, y0, x1, y1, color, alpha) {
    if (x1 <= x0 || y1 <= y0 || alpha <= 0) return;
    this.ctx.globalAlpha = Math.min(1, alpha);
    this.ctx.fillStyle = css(color);
    this.ctx.fillRect(x0, y0, x1 - x0, y1 - y0);
  }

  // An outline `width` pixels wide centred on a pixel box's edge.
  frameBox(x0, y0, x1, y1, width, color, alpha) {
    const e = Math.trunc(width / 2);
    x0 -= e; y0 -= e; x1 += e; y1 += e;
    if (x1 - x0 <= 2 * width || y1 - y0 <= 2 * width) {
      this.fillBox(x0, y0, x1, y1, color, alpha);
      return;
    }
    this.fillBox(x0, y0, x1, y0 + width, color, alpha);
    this.fillBox(x0, y1 - width, x1, y1, color, alpha);
    this.fillBox(x0, y0 + width, x0 + width, y1 - width, color, alpha);
    this.fillBox(x1 - width, y0 + width, x1, y1 - width, color, alpha);
  }

  op(op) {
    switch (op.k) {
      case "r": return this.rect(op);
      case "e": return this.ellipse(op);
      case "l": return this.line(op);
      case "g": return this.polygon(op);
      case "t": return this.textItem(op);
      case "f": return this.field(op);
    }
  }

  rect(op) {
    const at = this.place(op), s = at.s;
    const [bx, by, bw, bh] = op.b;
    let x0 = snap(at.x(bx)), y0 = snap(at.y(by));
    let x1 = snap(at.x(bx + bw)), y1 = snap(at.y(by + bh));
    const alpha = op.o * at.alpha;
    const sw = op.w > 0 ? strokePixels(op.w, s) : 0;
    const radius = op.r * s;
    if (radius < 0.5) {
      if (op.f >= 0) this.fillBox(x0, y0, x1, y1, op.f, alpha);
      if (sw > 0) this.frameBox(x0, y0, x1, y1, sw, op.s, alpha);
      return;
    }
    const e = Math.trunc(sw / 2);
    x0 -= e; y0 -= e; x1 += e; y1 += e;
    const w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return;
    const outer = Math.min(radius + e, Math.min(w, h) / 2);
    const ctx = this.ctx;
    ctx.globalAlpha = Math.min(1, alpha);
    if (op.f >= 0) {
      ctx.beginPath();
      roundedPath(ctx, x0 + e, y0 + e, x1 - e, y1 - e, outer - e);
      ctx.fillStyle = css(op.f);
      ctx.fill();
    }
    if (sw > 0) {
      ctx.beginPath();
      roundedPath(ctx, x0, y0, x1, y1, outer);
      roundedPath(ctx, x0 + sw, y0 + sw, x1 - sw, y1 - sw, outer - sw);
      ctx.fillStyle = css(op.s);
      ctx.fill("evenodd");
    }
  }

  ellipse(op) {
    const at = this.place(op), s = at.s;
    const [bx, by, bw, bh] = op.b;
    const x = at.x(bx), y = at.y(by);
    const rx = (bw * s) / 2, ry = (bh * s) / 2;
    if (rx <= 0 || ry <= 0) return;
    const ctx = this.ctx;
    ctx.globalAlpha = Math.min(1, op.o * at.alpha);
    ctx.beginPath();
    ctx.ellipse(x + rx, y + ry, rx, ry, 0, 0, 2 * Math.PI);
    if (op.f >= 0) {
      ctx.fillStyle = css(op.f);
      ctx.fill();
    }
    if (op.w > 0) {
      ctx.lineWidth = op.w * s;
      ctx.strokeStyle = css(op.s);
      ctx.stroke();
    }
  }

  line(op) {
    const at = this.place(op), s = at.s;
    const [x1, y1, x2, y2] = op.b;
    const pax = at.x(x1), pay = at.y(y1), pbx = at.x(x2), pby = at.y(y2);
    const alpha = op.o * at.alpha;
    const horizontal = Math.abs(pay - pby) < 0.01, vertical = Math.abs(pax - pbx) < 0.01;
    if (horizontal !== vertical) {
      // Straight across or down: whole pixels centred on the line, so it stays crisp.
      const sw = strokePixels(op.w, s);
      if (horizontal) {
        const top = Math.floor(pay - sw / 2 + 0.5);
        this.fillBox(snap(Math.min(pax, pbx)), top, snap(Math.max(pax, pbx)), top + sw, op.s, alpha);
      } else {
        const left = Math.floor(pax - sw / 2 + 0.5);
        this.fillBox(left, snap(Math.min(pay, pby)), left + sw, snap(Math.max(pay, pby)), op.s, alpha);
      }
      return;
    }
    const width = op.w * s;
    if (width <= 0 || (pax === pbx && pay === pby)) return;
    const ctx = this.ctx;
    // A hairline keeps one pixel's width and loses strength instead, as on the desktop.
    ctx.globalAlpha = Math.min(1, alpha * Math.min(width, 1));
    ctx.lineWidth = Math.max(width, 1);
    ctx.lineCap = "butt";
    ctx.strokeStyle = css(op.s);
    ctx.beginPath();
    ctx.moveTo(pax, pay);
    ctx.lineTo(pbx, pby);
    ctx.stroke();
  }

  polygon(op) {
    const at = this.place(op), s = at.s;
    const points = parsePoints(op.v);
    if (points.length < 2) return;
    const ox = at.x(op.b[0]), oy = at.y(op.b[1]);
    const ctx = this.ctx;
    ctx.globalAlpha = Math.min(1, op.o * at.alpha);
    ctx.beginPath();
    points.forEach(([x, y], i) => (i ? ctx.lineTo(ox + x * s, oy + y * s) : ctx.moveTo(ox + x * s, oy + y * s)));
    ctx.closePath();
    if (op.f >= 0 && points.length >= 3) {
      ctx.fillStyle = css(op.f);
      ctx.fill("evenodd");
    }
    if (op.w > 0) {
      ctx.lineWidth = op.w * s;
      ctx.lineJoin = "miter";
      ctx.strokeStyle = css(op.s);
      ctx.stroke();
    }
  }

  // Draws a laid-out text with its block's top-left at whole pixel (x, y).
  drawLayout(layout, x, y, color, alpha) {
    if (!layout.runs.length || alpha <= 0) return;
    const ctx = this.ctx;
    ctx.globalAlpha = Math.min(1, alpha);
    ctx.fillStyle = css(color);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    ctx.fontKerning = "none";
    for (const r of layout.runs) {
      ctx.font = this.text.fontCss(r.px, r.bold);
      ctx.fillText(r.text, x + r.x, y + r.top + r.ascent);
    }
    for (const a of layout.arrows) {
      const headStart = a.x1 - a.headLength;
      ctx.fillRect(x + a.x0, y + a.y - a.thickness / 2, headStart + 0.5 - a.x0, a.thickness);
      ctx.beginPath();
      ctx.moveTo(x + headStart, y + a.y - a.headHalfWidth);
      ctx.lineTo(x + a.x1, y + a.y);
      ctx.lineTo(x + headStart, y + a.y + a.headHalfWidth);
      ctx.closePath();
      ctx.fill();
    }
  }

  textItem(op) {
    const at = this.place(op), s = at.s;
    const [bx, by, bw0, bh0] = op.b;
    const x = at.x(bx), y = at.y(by);
    const bw = bw0 * s, bh = bh0 * s;
    const wrap = op.W ? Math.max(1, Math.floor(bw)) : 0;
    let px = Math.max(1, lround(op.z * s));
    let layout = this.text.layout(op.u, px, op.B === 1, op.a, wrap);
    // A text that the app rewrites may be drawn smaller, down to half, to fit its box.
    const smallest = Math.max(1, Math.trunc(px / 2));
    while (op.F === 1 && wrap === 0 && px > smallest && layout.width > Math.floor(bw)) {
      layout = this.text.layout(op.u, --px, op.B === 1, op.a, wrap);
    }
    const slack = bw - layout.width;
    const dx = op.a === 0 ? 0 : op.a === 1 ? slack / 2 : slack;
    this.drawLayout(layout, snap(x + dx), snap(y + (bh - layout.height) / 2), op.c, op.o * at.alpha);
  }

  // What a field shows of a text too long for it when nobody types into it: a result
  // first smaller, down to three quarters of its size, then the longest start of the
  // text that fits followed by an ellipsis. The field being typed into shows its end.
  fieldLayout(op, px, avail) {
    const plain = (text, size) => this.text.layout([[text, 1, 0, 0, 0, 0]], size, false, 0, 0);
    let layout = this.text.layout(op.u, px, false, 0, 0);
    if (op.T === 1 || layout.width <= avail) return layout;
    const smallest = Math.max(1, Math.trunc((3 * px + 3) / 4));
    while (op.R === 1 && px > smallest) {
      layout = this.text.layout(op.u, --px, false, 0, 0);
      if (layout.width <= avail) return layout;
    }
    const chars = Array.from(op.u.map((r) => r[0]).join("")).slice(0, Math.max(avail, 1) + 1);
    let lo = 0, hi = chars.length;
    while (lo < hi) {
      const mid = Math.trunc((lo + hi + 1) / 2);
      if (plain(chars.slice(0, mid).join("") + "\u2026", px).width <= avail) lo = mid;
      else hi = mid - 1;
    }
    return plain(chars.slice(0, lo).join("") + "\u2026", px);
  }

  field(op) {
    const { s, alpha } = this.place(op);
    const [fx, fy, fw, fh] = op.b;
    const x0 = snap(this.px(fx)), y0 = snap(this.py(fy));
    const x1 = snap(this.px(fx + fw)), y1 = snap(this.py(fy + fh));
    this.fillBox(x0, y0, x1, y1, op.bg, alpha);
    for (const item of op.items) this.op(item);
    const border = op.bc >= 0 ? strokePixels(1, s) : 0;
    const pad = FIELD_PADDING * s;
    const avail = x1 - x0 - 2 * pad;
    const layout = this.fieldLayout(op, Math.max(1, lround(op.z * s)), Math.floor(avail));
    let left = x0 + pad;
    // A text longer than the field shows its end, where typing happens.
    if (layout.width > avail || op.a === 2) left = x1 - pad - layout.width;
    else if (op.a === 1) left += (avail - layout.width) / 2;
    const x = snap(left);
    const y = Math.trunc((y0 + y1 - layout.height) / 2);
    const ctx = this.ctx;
    ctx.save();
    this.clipTo(Math.max(x0 + border, this.area[0]), Math.max(y0 + border, this.area[1]),
      Math.min(x1 - border, this.area[2]), Math.min(y1 - border, this.area[3]));
    this.drawLayout(layout, x, y, op.c, alpha);
    if (op.caret) {
      // A steady caret after the text: the field takes what is typed.
      const caretW = strokePixels(1, s);
      const caretH = snap(op.z * s * 1.15);
      const caretX = Math.min(x + layout.width + caretW, x1 - border - caretW - 1);
      const caretY = Math.trunc((y0 + y1 - caretH) / 2);
      this.fillBox(caretX, caretY, caretX + caretW, caretY + caretH, op.c, alpha);
    }
    ctx.restore();
    if (border > 0) this.frameBox(x0, y0, x1, y1, border, op.bc, alpha);
  }
}
