// The browser build measured in headless Chromium: time from navigation to the first drawn menu frame (mean of
// RUNS fresh visits, each in its own browser context so nothing is cached), and the frames per second of the
// game scene with four bots over SECONDS, counted from the page's animation frames and from the game's own frame
// count. Prints the WebGL renderer the figures came from.
//   node bench/web/measure.mjs [BUILD_DIR] [RUNS] [SECONDS]
//   BREVALO_CHROMIUM_ARGS   extra Chromium flags (e.g. --use-angle=gl under Xvfb to draw with Mesa's llvmpipe)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, command, sleep } from '../../tests/web/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const runs = Number(process.argv[3] || 5);
const seconds = Number(process.argv[4] || 20);
const viewport = { width: 1280, height: 720, deviceScaleFactor: 1 };

const server = await serve(build);
const browser = await launch((process.env.BREVALO_CHROMIUM_ARGS || '').split(' ').filter(Boolean));
try {
  const firsts = [];
  let renderer = '';
  for (let i = 0; i < runs; i++) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(server.url);
    await page.waitForFunction(() => window.brevaloPage && window.brevaloPage.firstFrameAt, { timeout: 120000 });
    // firstFrameAt is performance.now() of the first presented menu frame: milliseconds since navigation began.
    firsts.push(await page.evaluate(() => window.brevaloPage.firstFrameAt));
    if (!renderer) {
      renderer = await page.evaluate(() => {
        const gl = document.createElement('canvas').getContext('webgl2');
        const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
        return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
      });
    }
    await context.close();
  }
  const mean = firsts.reduce((a, b) => a + b, 0) / firsts.length;
  console.log(`renderer: ${renderer}`);
  console.log(`navigation to first drawn menu frame: ${mean.toFixed(0)} ms (mean of ${runs}: ${firsts.map((t) => t.toFixed(0)).join(' ')})`);

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(server.url + '?seats=Y:bot,B:bot,R:bot,G:bot&seed=1&scene=brevalogame');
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
  server.close();
}
