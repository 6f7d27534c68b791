// The page around the game: its messages, the text input over a field being edited, the live region a screen
// reader reads the game's messages from, the browser's Back, the screen kept on during a match, and the offline
// copy (the service worker, registered once the game has drawn its first frame, and the news of a new version).
(function () {
  'use strict';
  const page = (window.brevaloPage = window.brevaloPage || {});
  const box = document.getElementById('messages');
  const shown = new Set();

  function closeButton(onClose) {
    const close = document.createElement('button');
    close.setAttribute('aria-label', 'Close');
    close.textContent = '×';
    close.onclick = onClose;
    return close;
  }

  // A message on the page, shown as text (never as markup). A fatal one offers a start without the settings.
  page.say = (text, kind, fatal) => {
    if (shown.has(text)) return null;
    shown.add(text);
    page.messages = (page.messages || []).concat([text]);
    const m = document.createElement('div');
    m.className = 'message ' + (kind || '');
    m.textContent = text;
    if (fatal) {
      page.cannotRun = true;
      document.getElementById('loading').style.display = 'none';
      if (window.location.search) {
        const a = document.createElement('a');
        a.href = window.location.pathname;
        a.textContent = 'Start without these settings';
        m.appendChild(document.createElement('br'));
        m.appendChild(a);
      }
    }
    m.appendChild(closeButton(() => { m.remove(); shown.delete(text); }));
    box.appendChild(m);
    return m;
  };

  // The game's own messages, for a screen reader: each replaces the last, so a repeated one is read again.
  const live = document.getElementById('announce');
  page.announce = (text) => {
    page.announced = (page.announced || []).concat([text]);
    live.textContent = '';
    setTimeout(() => { live.textContent = text; }, 30);
  };

  // The text input over the field being edited.
  const field = document.getElementById('field');
  let editing = false;
  page.textField = (f) => {
    if (!f) {
      editing = false;
      field.style.display = 'none';
      if (document.activeElement === field) field.blur();
      return;
    }
    Object.assign(field.style, { left: f.x + 'px', top: f.y + 'px', width: f.width + 'px', height: f.height + 'px',
                                 fontSize: Math.max(16, Math.round(f.height * 0.45)) + 'px', display: 'block' });
    if (f.fresh) {
      field.value = f.text;
      editing = true;
      field.focus();
      field.setSelectionRange(field.value.length, field.value.length);
    }
  };
  const send = (end) => {
    if (!editing) return;
    const kept = page.sendText(field.value, end);
    if (kept !== field.value) field.value = kept;
    if (end) page.textField(null);
  };
  field.addEventListener('input', () => send(false));
  field.addEventListener('keydown', (e) => { if (e.key === 'Enter' || e.key === 'Escape' || e.key === 'Tab') { e.preventDefault(); send(true); } });
  field.addEventListener('blur', () => send(true));

  // The browser's Back (Android's back button) steps back in the game: a history entry of the page's own stands
  // in front of the page, and each Back that takes it is put back after the game went one step back. Where the
  // game has no step left (the menu's first screen) the page asks before it is left. The entry is added with the
  // first touch or key: browsers skip entries a page adds before the player did anything.
  const GUARD = { brevaloBack: true };
  let guarded = false, leaving = false;
  const guard = () => {
    if (guarded || leaving || !page.back) return;
    guarded = true;
    history.pushState(GUARD, '');
  };
  page.guardBack = guard;
  for (const type of ['pointerdown', 'keydown', 'touchstart'])
    window.addEventListener(type, guard, { capture: true, passive: true });
  window.addEventListener('popstate', () => {
    if (leaving || !guarded) return;
    guarded = false;
    const question = page.back();
    guard();
    if (question) ask(JSON.parse(question));
  });
  function ask(q) {
    if (document.getElementById('ask')) return;
    const d = document.createElement('div');
    d.id = 'ask';
    d.className = 'message';
    d.setAttribute('role', 'alertdialog');
    d.setAttribute('aria-label', q.question);
    d.textContent = q.question;
    const row = document.createElement('div');
    row.className = 'choices';
    const choice = (text, act) => {
      const b = document.createElement('button');
      b.textContent = text;
      b.onclick = () => { d.remove(); act(); };
      row.appendChild(b);
      return b;
    };
    choice(q.no, () => {});
    choice(q.yes, () => {
      leaving = true;
      // Past the page's own entry and the one it stands in front of. A page opened first in its tab (an installed
      // app) has nothing before it: it closes where it may, and otherwise the next Back leaves it.
      if (history.length > 2) {
        history.go(-2);
      } else {
        history.back();
        window.close();
      }
    });
    d.appendChild(row);
    box.appendChild(d);
    row.firstChild.focus();
  }

  // The screen stays on while a match is in play, and is let go otherwise; the browser drops the lock whenever
  // the page is hidden, so it is asked for again when the page shows.
  let lock = null, wanted = false;
  page.keepAwake = (on) => {
    wanted = on;
    page.awake = !!lock;
    if (!('wakeLock' in navigator)) return;
    if (on && !lock && document.visibilityState === 'visible') {
      lock = 'asking';
      navigator.wakeLock.request('screen').then((l) => {
        lock = l;
        page.awake = true;
        l.addEventListener('release', () => { if (lock === l) { lock = null; page.awake = false; } });
        if (!wanted) page.keepAwake(false);
      }, () => { lock = null; });
    } else if (!on && lock && lock !== 'asking') {
      const l = lock;
      lock = null;
      page.awake = false;
      l.release().catch(() => {});
    }
  };
  document.addEventListener('visibilitychange', () => { if (wanted) page.keepAwake(true); });

  // The offline copy, set up once the game shows (not beside its first download). A new version found later is
  // taken up at the next visit, and the page says so.
  page.ready = () => {
    document.getElementById('loading').style.display = 'none';
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    const hadOne = !!navigator.serviceWorker.controller;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (!hadOne) return;
      page.updated = true;
      const m = page.say('A new version of Brevalo is ready: it starts the next time the game is opened.', 'note');
      if (m) {
        const a = document.createElement('a');
        a.href = '#';
        a.textContent = 'Start it now';
        a.onclick = (e) => { e.preventDefault(); window.location.reload(); };
        m.insertBefore(document.createElement('br'), m.lastChild);
        m.insertBefore(a, m.lastChild);
      }
    });
    // A visit with a copy asks at once whether a newer version is out (the worker's script is always fetched
    // past the HTTP cache).
    navigator.serviceWorker.register('sw.js').then((r) => (hadOne ? r.update() : null))
      .catch((e) => console.warn('no offline copy: ' + e));
  };

  if (!document.createElement('canvas').getContext('webgl2'))
    page.say('This browser cannot show the game: it needs WebGL 2.', 'error', true);
})();
