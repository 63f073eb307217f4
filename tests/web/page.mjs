// What the browser tests share: a static server on 127.0.0.1, Debian's Chromium, the replay
// format, and the mapping from world points to page points.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';

import puppeteer from 'puppeteer-core';

// A phone as the tests hold one: 412 x 860 CSS px at DPR 2, touch.
export const PHONE = { width: 412, height: 860, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The tally of a test script: check() prints one line a check; finish() keeps the page's log
// beside the screenshots, prints "N passed, N failed" (and the log's last `shown` lines after a
// failure) and exits non-zero on any failure.
export function tally() {
  let passed = 0, failed = 0;
  return {
    check(ok, what, detail = '') {
      if (ok) passed++;
      else failed++;
      console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}${detail ? ': ' + detail : ''}`);
    },
    finish(log, shotDir, shown = log.length) {
      if (failed) console.log('page log:\n  ' + log.slice(-shown).join('\n  '));
      fs.writeFileSync(path.join(shotDir, 'page.log'), log.join('\n') + '\n');
      console.log(`${passed} passed, ${failed} failed`);
      process.exit(failed ? 1 : 0);
    },
  };
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Serves a staged site's own files (no listing, nothing outside it) on a free loopback port, as
// web/serve.py does: a file's .br or .gz twin with its Content-Encoding when accepted.
export function serve(dir) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(root, '.' + name);
    if (!file.startsWith(root + path.sep) || !TYPES[path.extname(file)] || !fs.existsSync(file) ||
        !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const accepted = req.headers['accept-encoding'] || '';
    const headers = { 'Content-Type': TYPES[path.extname(file)], 'Cache-Control': 'no-cache', Vary: 'Accept-Encoding' };
    let body = file;
    for (const [enc, ext] of [['br', '.br'], ['gzip', '.gz']]) {
      if (accepted.includes(enc) && fs.existsSync(file + ext)) {
        headers['Content-Encoding'] = enc;
        body = file + ext;
        break;
      }
    }
    headers['Content-Length'] = fs.statSync(body).size;
    res.writeHead(200, headers);
    fs.createReadStream(body).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}`, close: () => server.close() });
    });
  });
}

// Headless Chromium with WebGL in software, its profile in a fresh folder.
export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'inkfall-chromium-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', '--autoplay-policy=user-gesture-required', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// "inkfall-replay 1" files: header lines, then "FRAME down|move X Y" and "FRAME up".
export function parseReplay(text) {
  const replay = { screen: [1080, 1920], coords: 'screen', stars: undefined, events: [] };
  for (const raw of text.split('\n')) {
    const line = raw.trim();
    if (!line) continue;
    const stars = /^#\s*stars\s+(\d+)/.exec(line);
    if (stars) replay.stars = Number(stars[1]);
    if (line.startsWith('#') || line.startsWith('inkfall-replay')) continue;
    const w = line.split(/\s+/);
    if (w[0] === 'screen') replay.screen = [Number(w[1]), Number(w[2])];
    else if (w[0] === 'coords') replay.coords = w[1];
    else if (/^\d+$/.test(w[0]))
      replay.events.push({ frame: Number(w[0]), kind: w[1], x: Number(w[2]), y: Number(w[3]) });
  }
  return replay;
}

// The main camera of a scene file: the first Camera component, depth first. Objects that
// include a template take its position (unless they set their own), components and children.
function findCamera(objects, templates, parent = [0, 0]) {
  for (let o of objects || []) {
    while (o.include) {
      const t = templates(o.include);
      const { include, ...own } = o;
      o = { ...t, ...own, include: t.include,
        components: [...(t.components || []), ...(own.components || [])],
        children: [...(t.children || []), ...(own.children || [])] };
    }
    const pos = o.position || [0, 0, 0];
    const here = [parent[0] + pos[0], parent[1] + pos[1]];
    for (const c of o.components || []) {
      if (c.type === 'Camera') return { x: here[0], y: here[1], size: c.orthographicSize ?? 5 };
    }
    const inner = findCamera(o.children, templates, here);
    if (inner) return inner;
  }
  return null;
}

// Maps replay points to page (CSS) points on the canvas: world points through the camera's
// 9:16 view letterboxed into the canvas, screen points by the recorded screen size.
// templates(name) gives a template file's JSON.
export function worldToPage(replay, scene, templates, canvas) {
  const aspect = 9 / 16;
  let vw = canvas.width, vh = canvas.height;
  if (vw / vh > aspect) vw = vh * aspect;
  else vh = vw / aspect;
  const vx = canvas.x + (canvas.width - vw) / 2, vy = canvas.y + (canvas.height - vh) / 2;
  if (replay.coords !== 'world') {
    return (x, y) => ({ x: vx + (x * vw) / replay.screen[0], y: vy + (y * vh) / replay.screen[1] });
  }
  const cam = findCamera(scene.objects, templates);
  if (!cam) throw new Error('the scene has no camera to map world points through');
  const ey = cam.size, ex = cam.size * aspect;
  return (x, y) => ({
    x: vx + (((x - cam.x) / ex + 1) / 2) * vw,
    y: vy + ((1 - (y - cam.y) / ey) / 2) * vh,
  });
}

// The store as the page's file system holds it, read with SQLite (the -wal file included).
export async function readStore(page) {
  const files = await page.evaluate(() => {
    const out = {};
    for (const name of ['progress.sqlite', 'progress.sqlite-wal']) {
      try { out[name] = Array.from(Module.FS.readFile('/data/' + name)); } catch (e) { /* absent */ }
    }
    return out;
  });
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'inkfall-web-store-'));
  try {
    for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(dir, name), Buffer.from(bytes));
    if (!files['progress.sqlite']) return {};
    const json = execFileSync('python3', ['-c',
      'import json, sqlite3, sys\n' +
      'db = sqlite3.connect(sys.argv[1])\n' +
      'print(json.dumps(dict(db.execute("SELECT key, value FROM store"))))',
      path.join(dir, 'progress.sqlite')]);
    return JSON.parse(json);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}
