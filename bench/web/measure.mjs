// The browser build measured in headless Chromium: time from navigation to the first drawn menu frame on a fast
// link (mean of RUNS fresh visits, each in its own browser context so nothing is cached) and on a slow one
// (1.6 Mbit/s shared by every request, 150 ms to each answer's first byte, as a weak mobile link): a first
// visit (cold) and the visit after it in the same browser (warm, with the offline copy), mean of RUNS each; the
// bytes the server sent for a first visit; and the frames per second of the game scene with four bots over
// SECONDS. Prints the WebGL renderer the figures came from. SITE_DIR is a built site (build-web/site/; an older
// build-web/ with plain names works too, to compare).
//   node bench/web/measure.mjs [SITE_DIR] [RUNS] [SECONDS]
//   BREVALO_CHROMIUM_ARGS   extra Chromium flags (e.g. --use-angle=gl under Xvfb to draw with Mesa's llvmpipe)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, command, sleep } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const site = path.resolve(process.argv[2] || path.join(here, '../../build-web/site'));
const runs = Number(process.argv[3] || 5);
const seconds = Number(process.argv[4] || 20);
const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };
const SLOW = { bitsPerSecond: 1.6e6, latencyMs: 150 };

const firstFrame = async (page, url) => {
  await page.goto(url);
  await page.waitForFunction(() => window.brevaloPage && window.brevaloPage.firstFrameAt, { timeout: 180000 });
  // firstFrameAt is performance.now() of the first presented menu frame: milliseconds since navigation began.
  return page.evaluate(() => window.brevaloPage.firstFrameAt);
};
const mean = (xs) => xs.reduce((a, b) => a + b, 0) / xs.length;
const list = (xs) => xs.map((t) => t.toFixed(0)).join(' ');

const fast = await serve(site);
const slow = await serve(site, { link: SLOW });
const browser = await launch((process.env.BREVALO_CHROMIUM_ARGS || '').split(' ').filter(Boolean));
try {
  const firsts = [];
  let renderer = '';
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    firsts.push(await firstFrame(page, fast.url));
    if (!renderer) {
      renderer = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
      });
    }
    await context.close();
  }
  console.log(`renderer: ${renderer}`);
  console.log(`navigation to first drawn menu frame: ${mean(firsts).toFixed(0)} ms (mean of ${runs}: ${list(firsts)})`);

  const cold = [], warm = [], sent = [];
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    const before = slow.sent();
    cold.push(await firstFrame(page, slow.url));
    // The offline copy is made (the worker installed and in charge) before the next visit.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, { timeout: 180000 })
      .catch(() => {});
    await sleep(500);
    sent.push(slow.sent() - before);
    warm.push(await firstFrame(page, slow.url));
    await context.close();
  }
  console.log(`slow link (1.6 Mbit/s, 150 ms): first visit ${mean(cold).toFixed(0)} ms (${list(cold)}), ` +
              `next visit ${mean(warm).toFixed(0)} ms (${list(warm)})`);
  console.log(`bytes sent for a first visit (the page's and its service worker's): ${(mean(sent) / 1048576).toFixed(2)} MB`);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(fast.url + '?seats=Y:bot,B:bot,R:bot,G:bot&seed=1&scene=brevalogame');
  await page.waitForFunction(() => window.brevaloPage && window.brevaloPage.firstFrameAt, { timeout: 120000 });
  await sleep(3000);
  const t0 = await command(page, 'state').then(() => page.evaluate(() => {
    window.brevaloBench = { frames: 0, longest: 0, last: performance.now() };
    const tick = (now) => {
      const b = window.brevaloBench;
      b.frames++;
      b.longest = Math.max(b.longest, now - b.last);
      b.last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    return performance.now();
  }));
  await sleep(seconds * 1000);
  const r = await page.evaluate((start) => ({ ...window.brevaloBench, wall: (performance.now() - start) / 1000 }), t0);
  console.log(`game scene, four bots, ${viewport.width}x${viewport.height}: ${(r.frames / r.wall).toFixed(1)} fps ` +
              `over ${r.wall.toFixed(1)} s (longest frame ${r.longest.toFixed(0)} ms)`);
  await context.close();
} finally {
  await browser.close();
  fast.close();
  slow.close();
}
