// Serves the built site as a static host should: each file compressed as the browser
// accepts (brotli, else gzip, both made by the build), files whose names carry a content
// digest cached for good, the page, the manifest and the service worker revalidated on
// every visit.
//   node serve.mjs DIST [PORT] [HOST]
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { createHash } from "node:crypto";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".ttf": "font/ttf", ".svg": "image/svg+xml", ".png": "image/png",
  ".webmanifest": "application/manifest+json; charset=utf-8",
};
const DIGEST_NAME = /\.[0-9a-f]{10}\.\w+$/;

// options.dist may be changed while serving (a test swaps in a new build);
// options.onRequest(pathname, status, bytes) sees every answer.
export function siteServer(options) {
  return createServer(async (req, res) => {
    const url = new URL(req.url, "http://localhost");
    let name;
    try {
      name = decodeURIComponent(url.pathname);
    } catch {
      name = "";
    }
    if (!name || name.includes("\0") || name.split("/").includes("..")) return answer(res, 400);
    if (name.endsWith("/")) name += "index.html";
    const file = path.join(options.dist, name);
    const type = TYPES[path.extname(file)] || "application/octet-stream";
    const accepted = String(req.headers["accept-encoding"] || "");
    let body, encoding = null;
    try {
      if (!(await stat(file)).isFile()) throw new Error("not a file");
      for (const [enc, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
        if (!new RegExp(`\\b${enc}\\b`).test(accepted)) continue;
        try {
          body = await readFile(file + ext);
          encoding = enc;
          break;
        } catch {}
      }
      if (!body) body = await readFile(file);
    } catch {
      options.onRequest?.(url.pathname, 404, 0);
      return answer(res, 404);
    }
    const etag = `"${createHash("sha1").update(body).digest("hex").slice(0, 16)}"`;
    const headers = {
      "Content-Type": type,
      "Cache-Control": DIGEST_NAME.test(file) ? "public, max-age=31536000, immutable" : "no-cache",
      "ETag": etag,
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (req.headers["if-none-match"] === etag) {
      options.onRequest?.(url.pathname, 304, 0);
      res.writeHead(304, headers);
      return res.end();
    }
    headers["Content-Length"] = body.length;
    options.onRequest?.(url.pathname, 200, body.length);
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : body);
  });
}

function answer(res, status) {
  res.writeHead(status, { "Content-Type": "text/plain; charset=utf-8", "Cache-Control": "no-cache" });
  res.end(status === 404 ? "not found\n" : "bad request\n");
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  const [dist, port = "8080", host = "0.0.0.0"] = process.argv.slice(2);
  siteServer({ dist: path.resolve(dist) }).listen(Number(port), host);
}
