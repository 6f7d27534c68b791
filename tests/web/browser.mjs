// Shared pieces of the browser tests: a static server for build-web/, Debian's chromium started headless through
// puppeteer-core, a page at a phone's or tablet's size with touch, and the game's own hook on the page.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
};

// Serves the site folder on 127.0.0.1 at a free port, as a web host should: a file the build also wrote compressed
// (NAME.br, NAME.gz) goes out that way to a browser that accepts it. `cacheControl` is sent with every answer
// (a host's caching); `link` ({ bitsPerSecond, latencyMs }) sends every answer through one shared slow link, each
// waiting latencyMs for its first byte; `requests` counts the answers given per path; setRoot serves another
// folder from now on; `sent()` the bytes of the bodies sent so far. Answers { url, close, setRoot, requests, sent }.
export async function serve(root, { cacheControl, link } = {}) {
  const served = { root: path.resolve(root) };
  let linkFree = 0, sent = 0;
  const send = async (res, body) => {
    sent += body.length;
    if (!link) { res.end(body); return; }
    await sleep(link.latencyMs);
    for (let at = 0; at < body.length; at += 16384) {
      const chunk = body.subarray(at, at + 16384);
      const now = Date.now();
      linkFree = Math.max(now, linkFree) + chunk.length * 8 * 1000 / link.bitsPerSecond;
      await sleep(linkFree - now);
      res.write(chunk);
    }
    res.end();
  };
  const requests = new Map();
  const server = createServer(async (req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const rel = path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = path.join(served.root, rel.endsWith('/') ? rel + 'index.html' : rel);
    if (!file.startsWith(served.root)) { res.writeHead(403).end(); return; }
    requests.set(url.pathname, (requests.get(url.pathname) || 0) + 1);
    const accepted = String(req.headers['accept-encoding'] || '').split(',').map((e) => e.split(';')[0].trim());
    const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', Vary: 'Accept-Encoding' };
    if (cacheControl) headers['Cache-Control'] = cacheControl;
    try {
      let body = null;
      for (const [name, ext] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!accepted.includes(name)) continue;
        body = await readFile(file + ext).catch(() => null);
        if (body) { headers['Content-Encoding'] = name; break; }
      }
      body = body || await readFile(file);
      res.writeHead(200, headers);
      await send(res, body);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close(), requests, sent: () => sent,
           setRoot: (r) => { served.root = path.resolve(r); } };
}

// Debian's chromium (or BREVALO_CHROMIUM), headless, with WebGL 2 on the software renderer.
export async function launch(extraArgs = []) {
  const executablePath = process.env.BREVALO_CHROMIUM || execFileSync('sh', ['-c', 'command -v chromium'])
    .toString().trim();
  const profile = mkdtempSync(path.join(tmpdir(), 'brevalo-chromium-'));
  const args = ['--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    '--autoplay-policy=user-gesture-required'];
  // Chromium will not start as root with its sandbox on; users are never root, so only then is it turned off.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  args.push(...extraArgs);
  const browser = await puppeteer.launch({ executablePath, headless: true, userDataDir: profile, args,
    protocolTimeout: 600000 });
  const close = browser.close.bind(browser);
  browser.close = async () => { await close(); rmSync(profile, { recursive: true, force: true }); };
  return browser;
}

// A page at the viewport given, touch on, loaded at `url` and waited on until the game drew its first frame.
export async function openGame(browser, url, viewport) {
  const page = await browser.newPage();
  page.errors = watchErrors(page);
  await page.setViewport({ ...viewport, hasTouch: true, isMobile: viewport.width < 1000 });
  await page.goto(url);
  await waitFirstFrame(page);
  return page;
}

// Waits until the game drew its first frame, or failed to start; a message on the page means it failed unless
// `warned` allows messages beside a running game.
export async function waitFirstFrame(page, warned = false) {
  await page.waitForFunction((w) => window.brevaloPage && (window.brevaloPage.firstFrameAt ||
    (!w && (window.brevaloPage.messages || []).length)), { timeout: 60000 }, warned);
  const failed = await page.evaluate(() => !window.brevaloPage.firstFrameAt && window.brevaloPage.messages);
  if (failed) throw new Error('the game did not start: ' + failed.join(' | '));
}

// The page's uncaught script errors from now on, gathered in the array answered.
export function watchErrors(page) {
  const errors = [];
  page.on('pageerror', (e) => {
    console.log(`  page error: ${e.message}`);
    errors.push(e.message);
  });
  return errors;
}

// One protocol line on the running page; answers the parsed reply, and throws when it is an error.
// BREVALO_WEB_TRACE=1 prints each line as it is sent, to see where a run stands.
const TRACE = !!process.env.BREVALO_WEB_TRACE;
export async function command(page, line) {
  if (TRACE && line !== 'rects' && line !== 'state') console.log(`  > ${line}`);
  const answer = JSON.parse(await page.evaluate((l) => window.brevalo.command(l), line));
  if (!answer.ok) throw new Error(`${line}: ${answer.error}`);
  return answer;
}

export async function rects(page) {
  return (await command(page, 'rects'));
}

// The rectangle of the named control or object, waited for (panels slide in).
export async function rectOf(page, name, timeout = 5000) {
  const until = Date.now() + timeout;
  for (;;) {
    const r = (await rects(page)).rects.find((x) => x.name === name);
    if (r) return r;
    if (Date.now() > until) throw new Error(`${name} is not on the screen`);
    await sleep(100);
  }
}

export const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));
export const centre = (r) => ({ x: r.x + r.width / 2, y: r.y + r.height / 2 });

// The rectangle of the named control once it stands still (a panel sliding in moves its controls); a scene
// object seen by a camera still gliding is aimed at where it is last seen.
export async function settledRect(page, name, timeout = 5000) {
  const until = Date.now() + timeout;
  let r = await rectOf(page, name, timeout);
  for (;;) {
    await sleep(120);
    const next = await rectOf(page, name, timeout);
    const still = ['x', 'y', 'width', 'height'].every((k) => Math.abs(next[k] - r[k]) <= 0.5);
    if (still) return next;
    if (Date.now() > until) {
      if (next.kind === 'object') return next;
      throw new Error(`${name} does not stand still`);
    }
    r = next;
  }
}

// A real touch: press at the centre of the named rectangle, once it stands still; hold, lift.
export async function tap(page, name, holdMs = 60) {
  const r = await settledRect(page, name);
  const c = centre(r);
  await page.touchscreen.touchStart(c.x, c.y);
  await sleep(holdMs);
  await page.touchscreen.touchEnd();
  await sleep(80);
  return r;
}
