// Written into the page itself, so it runs with the page's first bytes: shows the loading
// view in the browser's language, fetches the module and the fonts with a progress bar,
// says which file failed or stalled and offers Retry, which fetches only what is missing,
// then hands everything to the app. window.CARGAS_BOOT (names, sizes, texts) is put in
// front of it by the build.
(function () {
  "use strict";
  var boot = window.CARGAS_BOOT;
  // Without a byte for this long a file counts as stalled (a test may shorten it).
  var STALL_MS = window.CARGAS_STALL_MS || 20000;
  var lang = /^es\b/i.test(navigator.language || "") ? "es" : "en";
  var sayIn = function (language, key, values) {
    var s = boot.texts[language][key] || "[" + key + "]";
    return s.replace(/\{(\w+)\}/g, function (m, k) { return values && k in values ? values[k] : m; });
  };
  var say = function (key, values) { return sayIn(lang, key, values); };
  var $ = function (id) { return document.getElementById(id); };
  document.documentElement.lang = lang;
  $("loading-title").textContent = say("web_loading");
  $("loading-retry").textContent = say("web_retry");
  performance.mark("cargas-loading-view");
  var wanted = [boot.glue, boot.wasm].concat(boot.fonts);
  var total = wanted.reduce(function (n, f) { return n + boot.sizes[f]; }, 0);
  var got = {};     // file → bytes, once whole
  var counted = {}; // file → bytes read so far
  var appModule = null;
  // The module compiles while the rest still arrives.
  var compiled = null;
  var attempt = 0;
  // The file as a reader knows it: without its content hash.
  var plain = function (f) { return f.replace(/\.[0-9a-f]{10}(\.\w+)$/, "$1"); };

  function progress() {
    var done = 0;
    for (var f in counted) done += counted[f];
    $("loading-bar").style.width = Math.min(100, (100 * done) / total).toFixed(1) + "%";
    $("loading-detail").textContent = say("web_progress", { done: Math.round(done / 1000), total: Math.round(total / 1000) });
  }

  function fetchOne(file) {
    var controller = new AbortController();
    var stalled = false;
    var timer = 0;
    var arm = function () {
      clearTimeout(timer);
      timer = setTimeout(function () { stalled = true; controller.abort(); }, STALL_MS);
    };
    arm();
    counted[file] = 0;
    return fetch(file, { signal: controller.signal }).then(function (response) {
      if (!response.ok) throw new Error(String(response.status));
      if (!response.body) {
        return response.arrayBuffer().then(function (b) {
          got[file] = new Uint8Array(b);
          counted[file] = b.byteLength;
          progress();
        });
      }
      var reader = response.body.getReader();
      var parts = [];
      var length = 0;
      var pump = function () {
        return reader.read().then(function (r) {
          if (r.done) return;
          arm();
          parts.push(r.value);
          length += r.value.length;
          counted[file] = length;
          progress();
          return pump();
        });
      };
      return pump().then(function () {
        var bytes = new Uint8Array(length);
        var at = 0;
        parts.forEach(function (p) { bytes.set(p, at); at += p.length; });
        got[file] = bytes;
        if (file === boot.wasm) {
          compiled = WebAssembly.compile(bytes);
          compiled.catch(function () {});
        }
      });
    }).catch(function (e) {
      counted[file] = 0;
      progress();
      throw { file: file, stalled: stalled, cause: e };
    }).finally(function () { clearTimeout(timer); });
  }

  // The tab's icons come after the first frame (or a failed load): the browser decodes
  // them on the page's own thread, in the way of the app's start.
  var iconsShown = false;
  function showIcons() {
    if (iconsShown) return;
    iconsShown = true;
    var icon = $("tab-icon");
    icon.type = "image/svg+xml";
    icon.href = boot.icons.svg;
    var apple = document.createElement("link");
    apple.rel = "apple-touch-icon";
    apple.href = boot.icons.apple;
    document.head.appendChild(apple);
  }

  function fail(problem) {
    showIcons();
    var key = problem.stalled ? "web_timeout" : "web_failed";
    $("loading-error").textContent = say(key, { file: plain(problem.file) });
    $("loading-error").hidden = false;
    $("loading-retry").hidden = false;
    document.documentElement.dataset.loadFailed = problem.file;
  }

  function load() {
    attempt++;
    $("loading-error").hidden = true;
    $("loading-retry").hidden = true;
    delete document.documentElement.dataset.loadFailed;
    var jobs = wanted.filter(function (f) { return !got[f]; }).map(fetchOne);
    if (!appModule) {
      // A module that failed stays failed under its own address, so a retry asks anew.
      var url = "./" + boot.app + (attempt > 1 ? "?retry=" + attempt : "");
      jobs.push(import(url).then(function (m) { appModule = m; }, function (e) {
        throw { file: boot.app, stalled: false, cause: e };
      }));
    }
    progress();
    Promise.all(jobs.map(function (j) { return j.then(function () { return null; }, function (p) { return p; }); }))
      .then(function (problems) {
        var first = problems.filter(Boolean)[0];
        if (first) return fail(first);
        return appModule.start({
          boot: boot,
          lang: lang,
          glue: new TextDecoder().decode(got[boot.glue]),
          wasm: got[boot.wasm],
          compiled: compiled,
          fonts: boot.fonts.map(function (f) { return got[f]; }),
          say: sayIn,
          showIcons: showIcons,
        });
      })
      .catch(function (e) {
        showIcons();
        document.documentElement.dataset.failed = String(e);
        console.error(e);
      });
  }

  $("loading-retry").addEventListener("click", load);
  load();
  // The browser opens a site's storage on its first use, which takes a while in a fresh
  // profile; opened once the downloads are asked for, that wait overlaps them instead of
  // holding them back or the app's start.
  try {
    void window.localStorage.length;
  } catch (e) {}  // storage off: the app reads it as empty
})();
