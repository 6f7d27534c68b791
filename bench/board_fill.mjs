// How much of the screen the board takes and how big its tokens are on phone and tablet layouts, in 3D and 2D,
// from the line protocol's `rects`: the board's share of the screen (its box clipped to the screen), the
// smallest and the median token box (the shorter side of each token's box, in pixels) and the smallest token
// box's long side. The sixteen tokens stand spread around the track, on all four sides of the board, so the far
// side is measured too.
//   node bench/board_fill.mjs [BUILD_DIR]
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const bin = path.resolve(process.argv[2] || path.join(here, '../build'), 'brevalo');
const sizes = [[320, 568], [390, 844], [412, 915], [844, 390], [768, 1024]];
const views = ['3D', '2D'];

// One protocol session: send lines, read one answer a line.
function session() {
  const child = spawn(bin, ['--protocol', '--seed', '7'], { stdio: ['pipe', 'pipe', 'inherit'] });
  let buffer = '';
  const waiting = [];
  child.stdout.on('data', (chunk) => {
    buffer += chunk;
    let end;
    while ((end = buffer.indexOf('\n')) >= 0) {
      const line = buffer.slice(0, end);
      buffer = buffer.slice(end + 1);
      waiting.shift()(JSON.parse(line));
    }
  });
  const send = (line) => new Promise((resolve, reject) => {
    waiting.push((answer) => (answer.ok ? resolve(answer) : reject(new Error(`${line}: ${answer.error}`))));
    child.stdin.write(line + '\n');
  });
  return { send, close: () => child.stdin.end() };
}

function median(values) {
  const v = [...values].sort((a, b) => a - b);
  return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
}

function clippedArea(r, screen) {
  const w = Math.min(r.x + r.width, screen.width) - Math.max(r.x, 0);
  const h = Math.min(r.y + r.height, screen.height) - Math.max(r.y, 0);
  return Math.max(0, w) * Math.max(0, h);
}

async function measure(view, width, height) {
  const s = session();
  try {
    await s.send('load brevalomenu');
    await s.send(`click btPlay${view}`);
    await s.send('seats Y:bot,B:bot,R:bot,G:bot');
    await s.send('load brevalogame');
    await s.send(`screen ${width} ${height}`);
    await s.send('until throw 60');
    // Spread the tokens: each colour's four at a quarter of the track apart, so every side holds four.
    for (const c of ['Y', 'B', 'R', 'G'])
      for (let k = 0; k < 4; k++) await s.send(`place ${c}${k + 1} ${k * 17 + 'YBRG'.indexOf(c) * 4}`);
    await s.send('step 0.5');
    const { screen, rects } = await s.send('rects');
    const state = await s.send('state');
    const board = rects.find((r) => r.name === 'table');
    const tokens = rects.filter((r) => /^[YBRG][1-4]$/.test(r.name));
    const short = tokens.map((r) => Math.min(r.width, r.height));
    const smallest = tokens.reduce((a, r) => (Math.min(r.width, r.height) < Math.min(a.width, a.height) ? r : a));
    return {
      view, size: `${width}x${height}`, camera: state.camera,
      board: board ? `${Math.round(board.width)}x${Math.round(board.height)}` : '-',
      share: board ? (100 * clippedArea(board, screen)) / (screen.width * screen.height) : 0,
      tokens: tokens.length, min: Math.min(...short), median: median(short),
      smallest: `${smallest.width.toFixed(1)}x${smallest.height.toFixed(1)}`,
    };
  } finally {
    s.close();
  }
}

console.log('view size      camera          board     share%  tokens  min-px  median-px  smallest');
for (const view of views)
  for (const [w, h] of sizes) {
    const m = await measure(view, w, h);
    console.log(`${m.view.padEnd(4)} ${m.size.padEnd(9)}  ${String(m.camera).padEnd(14)}  ${m.board.padEnd(9)} ` +
      `${m.share.toFixed(1).padStart(6)}  ${String(m.tokens).padStart(6)}  ${m.min.toFixed(1).padStart(6)}  ` +
      `${m.median.toFixed(1).padStart(9)}  ${m.smallest}`);
  }
