// The browser build played in headless Chromium with touch, at a phone's size in both orientations and at a
// tablet's: the menu, a match set up and played by real touches, the options panel, a reload that keeps the
// menu's choices and a whole bot match through the page's hook. A screenshot of each screen goes to
// build-web/shots/. Usage: node run.mjs [BUILD_DIR]; exits non-zero when a check fails.
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve, launch, openGame, waitFirstFrame, command, rects, rectOf, tap, centre, sleep } from './browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const build = path.resolve(process.argv[2] || path.join(here, '../../build-web'));
const shots = path.join(build, 'shots');
mkdirSync(shots, { recursive: true });

const VIEWPORTS = [
  { name: 'portrait', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'landscape', width: 844, height: 390, deviceScaleFactor: 3 },
  { name: 'tablet', width: 768, height: 1024, deviceScaleFactor: 2 },
];
// Whether every screen's controls must lie on screen and clear of each other (the layout for every screen).
const LAYOUT_CHECKED = process.env.BREVALO_WEB_LAYOUT === 'check';

let failures = 0;
function check(ok, what) {
  if (!ok) {
    failures++;
    console.log(`  FAIL ${what}`);
  }
  return ok;
}

// Controls off the viewport or overlapping another control; touch shapes off the viewport.
export function layoutProblems(answer, viewport) {
  const problems = [];
  const eps = 0.5;
  const inside = (r) => r.x >= -eps && r.y >= -eps && r.x + r.width <= viewport.width + eps &&
                        r.y + r.height <= viewport.height + eps;
  const controls = answer.rects.filter((r) => r.kind === 'control');
  for (const r of answer.rects) if (!inside(r)) problems.push(`${r.name} leaves the screen`);
  for (let i = 0; i < controls.length; i++)
    for (let j = i + 1; j < controls.length; j++) {
      const a = controls[i], b = controls[j];
      const w = Math.min(a.x + a.width, b.x + b.width) - Math.max(a.x, b.x);
      const h = Math.min(a.y + a.height, b.y + b.height) - Math.max(a.y, b.y);
      if (w > eps && h > eps) problems.push(`${a.name} overlaps ${b.name}`);
    }
  return problems;
}

async function screen(page, vp, what) {
  await sleep(150);
  await page.screenshot({ path: path.join(shots, `${vp.name}-${what}.png`) });
  const problems = layoutProblems(await rects(page), vp);
  if (problems.length) {
    if (LAYOUT_CHECKED) check(false, `${vp.name} ${what}: ${problems.join('; ')}`);
    else console.log(`  layout (${what}): ${problems.join('; ')}`);
  }
}

async function until(page, event, seconds = 60) {
  return command(page, `until ${event} ${seconds}`);
}

// Holds a real touch on the named object for `ms`, then lifts it.
async function hold(page, name, ms) {
  const c = centre(await rectOf(page, name));
  await page.touchscreen.touchStart(c.x, c.y);
  await sleep(ms);
  await page.touchscreen.touchEnd();
}

// Waits (in page time) until fn(state) holds.
async function waitState(page, fn, what, ms = 15000) {
  const end = Date.now() + ms;
  for (;;) {
    const s = await command(page, 'state');
    if (fn(s)) return s;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(s).slice(0, 300)}`);
    await sleep(100);
  }
}

async function field(page, name) {
  return (await rectOf(page, name)).text;
}

// The menu, a match of Zoë (typed on the page's input) against a bot set up by touches, her die thrown by a held
// touch, a token moved by two touches, the options panel, and a reload that keeps what the menu stored.
async function playByTouch(browser, url, vp) {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, url, vp);
  try {
    await screen(page, vp, 'menu');
    // A known set-up to start from: two human seats.
    await command(page, 'seats Y:human:Ana,B:human:Bo');
    await command(page, 'load brevalomenu');

    await tap(page, 'btPlay3D');
    await rectOf(page, 'NamePlace1');
    await sleep(600);
    await screen(page, vp, 'seats');
    await tap(page, 'NamePlace1');
    await page.waitForSelector('#field', { visible: true, timeout: 5000 });
    await page.evaluate(() => { document.getElementById('field').value = ''; });
    await page.type('#field', 'Zoë');
    await page.keyboard.press('Enter');
    check(await field(page, 'NamePlace1') === 'Zoë', 'the name typed in the page input reaches the field');
    const bot2 = await tap(page, 'bot2');
    check((await rectOf(page, 'bot2')).on === !bot2.on, 'a tap flips the bot toggle of seat 2');

    await tap(page, 'btStartGame');
    let s = await waitState(page, (x) => x.scene === 'brevalogame' && x.phase !== null, 'the game scene');
    check(s.seats[0].name === 'Zoë' && s.seats[0].bot === false, 'seat 1 is Zoë, a human');
    check(s.seats[1].bot === true, 'seat 2 plays as a bot');
    await screen(page, vp, 'game');

    // The opening roll: Zoë's throw is a held touch on her die, forced to a six so that she starts.
    for (let turn = 0; turn < 4; turn++) {
      await until(page, 'throw');
      s = await command(page, 'state');
      if (s.phase !== 1 || s.playerIndex !== 0) { await command(page, 'roll 2'); await until(page, 'value'); continue; }
      await command(page, 'roll 6');
      await hold(page, 'diceY', 500);
      await until(page, 'value', 30);
      await command(page, 'roll 2');
      break;
    }
    s = await command(page, 'state');
    check(s.seats[0].startDice === 6, 'the held and released touch threw Zoë\'s die');

    // Her first move: a five, a held touch on the die, then two touches on a token bring it out.
    s = await waitState(page, (x) => x.phase === 2, 'the main game', 30000);
    await until(page, 'throw');
    s = await command(page, 'state');
    if (check(s.playerIndex === 0, 'Zoë starts the main game')) {
      await command(page, 'roll 5');
      await hold(page, 'diceY', 400);
      await until(page, 'choose', 30);
      const before = (await command(page, 'state')).tokens.find((t) => t.name === 'Y2');
      await tap(page, 'Y2');
      await tap(page, 'Y2');
      await command(page, 'step 3');
      const after = (await command(page, 'state')).tokens.find((t) => t.name === 'Y2');
      check(before.status === 1 && after.status === 2, `two touches on Y2 bring it out (${before.status} -> ${after.status})`);
    }

    // The options panel opens and closes by touches.
    await tap(page, 'btConfig');
    await rectOf(page, 'btCloseOptions');
    await sleep(700);
    await screen(page, vp, 'options');
    await tap(page, 'btCloseOptions');
    const end = Date.now() + 5000;
    while ((await rects(page)).rects.some((r) => r.name === 'btCloseOptions') && Date.now() < end) await sleep(100);
    check(!(await rects(page)).rects.some((r) => r.name === 'btCloseOptions'), 'the options panel closes');

    // A reload comes back to the menu with what it stored.
    await page.evaluate(() => new Promise((ok) => {
      const wait = () => (window.brevaloPage.storeBusy() ? setTimeout(wait, 50) : ok());
      wait();
    }));
    await page.reload();
    await waitFirstFrame(page);
    await tap(page, 'btPlay3D');
    await rectOf(page, 'NamePlace1');
    check(await field(page, 'NamePlace1') === 'Zoë', 'the typed name survives a reload');
    check((await rectOf(page, 'bot2')).on === !bot2.on, 'seat 2\'s bot choice survives a reload');
  } finally {
    await context.close();
  }
}

// A whole bot match driven through window.brevalo.command reaches its results.
async function botMatch(browser, url, vp) {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, url, vp);
  try {
    await command(page, 'seats Y:bot,B:bot,R:bot');
    await command(page, 'load brevalogame');
    await command(page, 'until end 14400');
    const s = await command(page, 'state');
    check(s.phase === 3, 'the bot match reaches its end');
    await command(page, 'step 2');
    const results = await command(page, 'label result1');
    check(results.text && results.text.length > 0, 'the results panel shows a first place');
    await screen(page, vp, 'results');
  } finally {
    await context.close();
  }
}

// A bad query string is named on the page, with a way to start without it.
async function badQuery(browser, url, vp) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.setViewport({ ...vp, hasTouch: true, isMobile: true });
    await page.goto(url + '?seed=abc&colour=red');
    await page.waitForFunction(() => (window.brevaloPage.messages || []).length >= 2, { timeout: 60000 });
    const messages = await page.evaluate(() => window.brevaloPage.messages);
    check(messages.some((m) => /colour/.test(m)), 'an unknown setting is named on the page');
    check(messages.some((m) => /could not start/.test(m) && /seed/.test(m)), 'a bad value is named on the page');
    check(await page.$eval('#messages a', (a) => a.getAttribute('href')) !== null, 'the page offers a start without them');
    await page.screenshot({ path: path.join(shots, `${vp.name}-bad-query.png`) });
  } finally {
    await context.close();
  }
}

const server = await serve(build);
const browser = await launch();
const started = Date.now();
try {
  for (const vp of VIEWPORTS) {
    console.log(`web: ${vp.name} ${vp.width}x${vp.height}`);
    try {
      await playByTouch(browser, server.url, vp);
    } catch (e) {
      check(false, `${vp.name}: ${e.message}`);
    }
  }
  for (const [name, run] of [['bot match', botMatch], ['bad query', badQuery]]) {
    console.log(`web: ${name}`);
    try {
      await run(browser, server.url, VIEWPORTS[0]);
    } catch (e) {
      check(false, `${name}: ${e.message}`);
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`web: ${failures ? failures + ' failed' : 'all passed'} in ${((Date.now() - started) / 1000).toFixed(1)} s; shots in ${shots}`);
process.exit(failures ? 1 : 0);
