// The browser's network for the game's HTTP client (engine/platform/web/HttpClientFetch.cpp):
// GETs through fetch, each capped in bytes and in time, and the browser's own word on whether
// it is online. Transfers are polled by number once a frame; nothing here calls into the game.
mergeInto(LibraryManager.library, {
  $inkfallNet: { next: 0, transfers: {} },

  inkfall_fetch_start__deps: ['$inkfallNet'],
  inkfall_fetch_start: function (urlPtr, maxBytes, timeoutMs) {
    var id = ++inkfallNet.next;
    var t = { state: 0, status: 0, body: null, error: '', ctrl: null };
    inkfallNet.transfers[id] = t;
    if (typeof fetch !== 'function' || typeof AbortController !== 'function') {
      t.state = 2;
      t.error = 'no fetch here';
      return id;
    }
    t.ctrl = new AbortController();
    var timer = setTimeout(function () { t.error = 'timed out'; t.ctrl.abort(); }, timeoutMs);
    var fail = function (e) {
      if (t.state === 0) { t.state = 2; if (!t.error) t.error = String((e && e.message) || e); }
    };
    fetch(UTF8ToString(urlPtr), { signal: t.ctrl.signal, credentials: 'omit', cache: 'no-store' })
      .then(function (r) {
        t.status = r.status;
        // The browser follows redirects itself (http and https only); where it ended counts.
        if (!/^https?:/i.test(r.url || '')) throw new Error('left http and https');
        var length = Number(r.headers.get('Content-Length') || 0);
        if (length > maxBytes) throw new Error('larger than ' + maxBytes + ' bytes');
        var reader = r.body.getReader(), parts = [], size = 0;
        var pump = function () {
          return reader.read().then(function (step) {
            if (step.done) return;
            size += step.value.length;
            if (size > maxBytes) { t.ctrl.abort(); throw new Error('larger than ' + maxBytes + ' bytes'); }
            parts.push(step.value);
            return pump();
          });
        };
        return pump().then(function () {
          var body = new Uint8Array(size), at = 0;
          parts.forEach(function (p) { body.set(p, at); at += p.length; });
          t.body = body;
          if (r.ok) t.state = 1;
          else { t.state = 2; t.error = 'HTTP ' + r.status; }
        });
      })
      .catch(fail)
      .then(function () { clearTimeout(timer); });
    return id;
  },

  // 0 running, 1 done, 2 failed (also for a number it does not know).
  inkfall_fetch_state__deps: ['$inkfallNet'],
  inkfall_fetch_state: function (id) {
    var t = inkfallNet.transfers[id];
    return t ? t.state : 2;
  },
  inkfall_fetch_status__deps: ['$inkfallNet'],
  inkfall_fetch_status: function (id) {
    var t = inkfallNet.transfers[id];
    return t ? t.status : 0;
  },
  inkfall_fetch_size__deps: ['$inkfallNet'],
  inkfall_fetch_size: function (id) {
    var t = inkfallNet.transfers[id];
    return t && t.body ? t.body.length : 0;
  },
  // Copies the body to `ptr` (inkfall_fetch_size bytes) and the error text to `errorPtr`.
  inkfall_fetch_take__deps: ['$inkfallNet'],
  inkfall_fetch_take: function (id, ptr, errorPtr, errorSize) {
    var t = inkfallNet.transfers[id];
    if (!t) return;
    if (t.body && ptr) HEAPU8.set(t.body, ptr);
    stringToUTF8(t.error || '', errorPtr, errorSize);
  },
  // Forgets a transfer, stopping it when it still runs.
  inkfall_fetch_drop__deps: ['$inkfallNet'],
  inkfall_fetch_drop: function (id) {
    var t = inkfallNet.transfers[id];
    if (t && t.state === 0 && t.ctrl) t.ctrl.abort();
    delete inkfallNet.transfers[id];
  },

  inkfall_online: function () {
    return typeof navigator !== 'undefined' && navigator.onLine ? 1 : 0;
  },
});
