// Runs before the game's own code on the page: the query string as the command line, the stored preferences
// in IndexedDB, the page's messages, the text input over a field being edited, what the game tells the page (its
// messages, vibrations, whether a match is in play) and asks of it (Back), and window.brevalo for tests.
(function () {
  'use strict';
  const STORE = '/libsdl/Brevalo/Brevalo';
  // Query keys and the command-line flags they stand for.
  const FLAGS = { seats: '--seats', seed: '--seed', lang: '--lang', scene: '--scene' };

  const page = (window.brevaloPage = window.brevaloPage || {});
  const say = (text, kind, fatal) => (page.say ? page.say(text, kind, fatal) : console.warn(text));

  // ?seats=Y:human,B:bot&seed=7 -> --seats Y:human,B:bot --seed 7. Anything else is named on the page and left out.
  const args = [];
  const params = new URLSearchParams(window.location.search);
  const unknown = [];
  for (const [key, value] of params) {
    if (!Object.prototype.hasOwnProperty.call(FLAGS, key)) unknown.push(key);
    else args.push(FLAGS[key], value);
  }
  if (unknown.length)
    say('Unknown setting' + (unknown.length > 1 ? 's ' : ' ') + unknown.map((k) => '"' + k + '"').join(', ') +
        ' left out (known: ' + Object.keys(FLAGS).join(', ') + ').', 'warn');
  Module.arguments = args;

  // The back buffer follows the device pixel ratio, capped: a phone at 3 would draw nine times the pixels of a
  // ratio of 1 for little to see, and a frame's cost grows with them. A large screen (a tablet at 1536x2048) is
  // held to the pixels of a 1080p screen as well. SDL reads the ratio from the page at each resize.
  const MAX_PIXEL_RATIO = 2;
  const MAX_PIXELS = 1920 * 1080;
  const ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
                Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable !== false) {
    const real = () => ratio.get.call(window);
    const bounded = () => {
      const area = Math.max(1, window.innerWidth * window.innerHeight);
      return Math.max(1, Math.min(MAX_PIXEL_RATIO, real(), Math.sqrt(MAX_PIXELS / area)));
    };
    page.deviceRatio = real;
    Object.defineProperty(window, 'devicePixelRatio', { configurable: true, get: bounded });
  }
  Module.canvas = document.getElementById('canvas');

  // What the game prints on its error stream before it runs is why it could not start (a bad value).
  let started = false;
  const early = [];
  Module.print = (line) => console.log(line);
  Module.printErr = (line) => {
    console.warn(line);
    if (/^Run with --help/.test(line)) return;
    if (!started) early.push(line);
    else if (/^brevalo: /.test(line)) say(line.replace(/^brevalo: /, ''), 'warn');
  };
  Module.onExit = Module.quit = undefined;
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => {
    if (!started && early.length) {
      say('The game could not start with these settings: ' + early.map((l) => l.replace(/^brevalo: /, '')).join(' '),
          'error', true);
    }
  });
  Module.onAbort = (what) => say('The game stopped: ' + what + '. Reload the page to play again.', 'error');

  // Stored preferences: IndexedDB under the folder SDL gives the game, loaded before main runs and written back
  // after each save. Where the browser refuses storage (private browsing) the game plays with what it has in
  // memory for this visit.
  let storeOk = false, syncing = false, again = false;

  // IDBFS leaves some failures unreported: an open the browser refuses calls back with no error (and then fails
  // on the missing database), a failed write can still call back as a success, and a write cut off because
  // storage is full aborts its transaction without a word. Each is made an error here.
  function reportStoreFailures() {
    const getDB = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => getDB(name, (err, db) =>
      callback(err || (db ? null : new Error('the browser refused to open its storage')), db));
    const reconcile = IDBFS.reconcile;
    IDBFS.reconcile = (src, dst, callback) => {
      let told = false;
      const once = (err) => { if (!told) { told = true; callback(err); } };
      const db = src.type === 'remote' ? src.db : dst.db;
      if (!db) return once(new Error('no storage'));
      db.transaction = function () {
        const t = IDBDatabase.prototype.transaction.apply(this, arguments);
        t.addEventListener('error', (e) => once((e.target && e.target.error) || new Error('a write failed')));
        t.addEventListener('abort', () => once(t.error || new Error('the write was cut off')));
        return t;
      };
      try { reconcile(src, dst, once); } catch (e) { once(e); } finally { delete db.transaction; }
    };
  }
  // One copy between memory and IndexedDB (populate: IndexedDB into memory), answered exactly once; an answer
  // that never comes counts as a failure after `seconds`, so a refused store cannot hold the game back.
  function syncStore(populate, seconds, done) {
    let told = false;
    const once = (err) => { if (!told) { told = true; clearTimeout(timer); done(err); } };
    const timer = setTimeout(() => once(new Error('the browser did not answer')), seconds * 1000);
    try { FS.syncfs(populate, once); } catch (e) { once(e); }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    let dir = '';
    for (const part of STORE.split('/').filter(Boolean)) {
      dir += '/' + part;
      try { FS.mkdir(dir); } catch (e) { /* already there */ }
    }
    const refused = 'This browser keeps no stored data here (private browsing?): your choices last for this visit only.';
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      reportStoreFailures();
      FS.mount(IDBFS, {}, STORE);
    } catch (e) {
      say(refused, 'warn');
      return;
    }
    Module.addRunDependency('brevalo-store');
    syncStore(true, 8, (err) => {
      // What could not be read is never written over: the store is left alone for this visit.
      if (err) say(refused + ' (' + (err.message || err) + ')', 'warn');
      else storeOk = true;
      Module.removeRunDependency('brevalo-store');
    });
  });
  function persist() {
    if (!storeOk) return;
    if (syncing) { again = true; return; }
    syncing = true;
    syncStore(false, 20, (err) => {
      syncing = false;
      if (err) {
        page.storeFailures = (page.storeFailures || 0) + 1;
        say('Your latest choices could not be stored (storage full or refused); what was stored before is kept.', 'warn');
      } else {
        page.lastStored = Date.now();
      }
      if (again) { again = false; persist(); }
    });
  }
  Module.brevaloPersist = persist;
  window.addEventListener('pagehide', persist);
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persist(); });
  page.storeBusy = () => syncing || again;

  // What the game tells the page besides frames: its messages for a screen reader, a vibration, and, asked
  // once a second, whether a match is in play (the screen is kept on then).
  Module.brevaloAnnounce = (text) => (page.announce ? page.announce(text) : undefined);
  Module.brevaloVibrate = (ms) => {
    page.vibrations = (page.vibrations || 0) + 1;
    if (navigator.vibrate) navigator.vibrate(ms);
  };
  page.state = () => JSON.parse(Module.ccall('brevalo_page_state', 'string', [], []));
  page.back = () => Module.ccall('brevalo_back', 'string', [], []);
  const watchMatch = () => setInterval(() => { if (page.keepAwake) page.keepAwake(page.state().inPlay); }, 1000);

  Module.brevaloEvent = (event, detail) => {
    if (event === 'firstframe') {
      started = true;
      page.firstFrameAt = performance.now();
      watchMatch();
      if (page.ready) page.ready();
    } else if (event === 'nowindow') {
      started = true;
      say('This browser cannot show the game: it needs WebGL 2 (' + detail + ').', 'error', true);
    } else if (event === 'contextlost') {
      persist();
      say('The graphics were lost (the browser took the GPU back). Your choices are stored: reload the page to go on.',
          'error', true);
    }
  };

  // The text input the page lays over the field being edited: the phone's keyboard opens for it.
  Module.brevaloTextField = (f) => (page.textField ? page.textField(f) : undefined);
  page.sendText = (text, end) => Module.ccall('brevalo_text_input', 'string', ['string', 'number'], [text, end ? 1 : 0]);

  // Tests on the running page: one protocol line in, its one-line JSON answer out.
  window.brevalo = {
    command(line) {
      if (!started || !Module.ccall) return '{"ok":false,"error":"the game is not running yet"}';
      return Module.ccall('brevalo_command', 'string', ['string'], [String(line)]);
    },
  };
})();
