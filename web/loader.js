// Fetches the game (its script, WebAssembly and data) with a progress bar, keeps what it fetched in the offline
// copy of this version, and starts it. The service worker, registered once the first frame is drawn, then finds
// the big files already there and fetches only the small ones: a first visit downloads the game once.
// index.html names the files (their names carry their content's hash) and their sizes in SITE.
(function () {
  'use strict';
  const site = window.brevaloSite;
  const page = window.brevaloPage;
  const bar = document.getElementById('bar');
  const files = [site.js, site.wasm, site.data];
  const loaded = new Map(files.map((f) => [f.name, 0]));
  const total = files.reduce((n, f) => n + f.size, 0);

  function showProgress() {
    let got = 0;
    for (const n of loaded.values()) got += n;
    const share = Math.min(1, got / Math.max(1, total));
    bar.firstElementChild.style.width = (share * 100).toFixed(1) + '%';
    bar.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  }

  // The whole file, counting its bytes as they arrive (decoded: sizes are the files' own, whatever the host's
  // compression).
  async function fetchCounted(file) {
    const response = await fetch(file.name);
    if (!response.ok) throw new Error(file.name + ': ' + response.status + ' ' + response.statusText);
    const chunks = [];
    let got = 0;
    if (response.body && response.body.getReader) {
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        chunks.push(value);
        got += value.length;
        loaded.set(file.name, got);
        showProgress();
      }
    } else {
      chunks.push(new Uint8Array(await response.arrayBuffer()));
    }
    const bytes = new Uint8Array(chunks.reduce((n, c) => n + c.length, 0));
    let at = 0;
    for (const c of chunks) { bytes.set(c, at); at += c.length; }
    loaded.set(file.name, file.size);
    showProgress();
    return bytes;
  }

  // What was fetched goes into this version's offline copy, as the service worker would have stored it.
  async function keep(file, bytes) {
    if (!('caches' in window) || !window.isSecureContext || navigator.serviceWorker?.controller) return;
    try {
      const cache = await caches.open(site.cache);
      await cache.put(new URL(file.name, window.location.href).href,
        new Response(bytes, { headers: { 'Content-Type': file.type, 'Content-Length': String(bytes.length) } }));
    } catch (e) {
      console.warn('no offline copy of ' + file.name + ': ' + e);
    }
  }

  function start([js, wasm, data]) {
    Module.getPreloadedPackage = () => data.buffer;
    Module.instantiateWasm = (imports, ready) => {
      WebAssembly.instantiate(wasm, imports).then((r) => ready(r.instance, r.module),
        (e) => page.say('The game could not start: ' + e, 'error', true));
      return {};
    };
    const script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([js], { type: 'text/javascript' }));
    document.body.appendChild(script);
  }

  window.Module = window.Module || {};
  if (page.cannotRun) return;
  showProgress();
  Promise.all(files.map((f) => fetchCounted(f).then((bytes) => { keep(f, bytes); return bytes; })))
    .then(start, (e) => page.say('The game could not be loaded (' + e.message + '). Check the connection and reload the page.',
      'error', true));
})();
