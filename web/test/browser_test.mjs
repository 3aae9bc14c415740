// Plays the first steps of the browser build in headless Chromium with real input events (the
// DevTools protocol over a pipe: no packages needed), then reloads the page and checks that the
// saved game came back from the browser's storage. Fails on any console error.
//
//   node web/test/browser_test.mjs SITE_DIR OUT_DIR
//
// Prints the download size and the time to the first frame the player can act in.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const siteDir = path.resolve(process.argv[2] || 'build/web/site');
const outDir = path.resolve(process.argv[3] || 'build/web/test');
const chromiumBin = process.env.CHROMIUM || 'chromium';
const width = 1280;
const height = 720;
const storeFolder = '/home/web_user/.local/share/orvik';
const storeFile = storeFolder + '/prefs.json';
fs.mkdirSync(outDir, { recursive: true });

const failures = [];
const fail = (what) => { failures.push(what); console.log('FAIL ' + what); };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// --- a static server on the loopback address ------------------------------------------------
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };
const requests = [];
const server = http.createServer((req, res) => {
  const name = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '');
  const file = path.join(siteDir, name || 'orvik.html');
  requests.push(name);
  if (!file.startsWith(siteDir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
    res.writeHead(404);
    res.end();
    return;
  }
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                       'Cache-Control': 'no-store' });
  fs.createReadStream(file).pipe(res);
});
await new Promise((r) => server.listen(0, '127.0.0.1', r));
const origin = `http://127.0.0.1:${server.address().port}`;

// --- Chromium over --remote-debugging-pipe ---------------------------------------------------
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'orvik-chromium-'));
const browser = spawn(chromiumBin, [
  '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
  `--window-size=${width},${height}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--no-first-run', '--no-default-browser-check', '--disable-extensions',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
  '--mute-audio', 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog += d; });
const toBrowser = browser.stdio[3];
const fromBrowser = browser.stdio[4];

let nextId = 1;
const pending = new Map();
const listeners = [];
let buffered = Buffer.alloc(0);
fromBrowser.on('data', (chunk) => {
  buffered = Buffer.concat([buffered, chunk]);
  let end;
  while ((end = buffered.indexOf(0)) >= 0) {
    const msg = JSON.parse(buffered.subarray(0, end).toString('utf8'));
    buffered = buffered.subarray(end + 1);
    if (msg.id && pending.has(msg.id)) {
      const { resolve, reject } = pending.get(msg.id);
      pending.delete(msg.id);
      if (msg.error) reject(new Error(JSON.stringify(msg.error)));
      else resolve(msg.result);
    } else if (msg.method) {
      for (const l of listeners) l(msg);
    }
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  const msg = { id, method, params };
  if (sessionId) msg.sessionId = sessionId;
  toBrowser.write(JSON.stringify(msg) + '\0');
  return new Promise((resolve, reject) => {
    pending.set(id, { resolve, reject });
    setTimeout(() => {
      if (pending.has(id)) { pending.delete(id); reject(new Error(method + ': no answer')); }
    }, 30000);
  });
}

const watchdog = setTimeout(() => { fail('the test took over 4 minutes'); finish(); }, 240000);
let finished = false;
async function finish() {
  if (finished) return;
  finished = true;
  clearTimeout(watchdog);
  const exited = new Promise((r) => browser.once('exit', r));
  try { await send('Browser.close'); } catch { browser.kill(); }
  await Promise.race([exited, sleep(5000)]);
  server.close();
  try { fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 }); } catch { /* left in tmp */ }
  const passed = 1 - Math.min(1, failures.length);
  console.log(failures.length ? `browser test: ${failures.length} failure(s)` : 'browser test: all steps passed');
  console.log(`${passed} passed, ${1 - passed} failed`);
  process.exit(failures.length ? 1 : 0);
}

try {
  const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
  const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
  const page = (method, params) => send(method, params, sessionId);
  const consoleLines = [];
  listeners.push((msg) => {
    if (msg.sessionId !== sessionId) return;
    if (msg.method === 'Runtime.consoleAPICalled') {
      const text = msg.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      consoleLines.push(`${msg.params.type}: ${text}`);
      if (msg.params.type === 'error') fail('console error: ' + text);
    } else if (msg.method === 'Runtime.exceptionThrown') {
      const d = msg.params.exceptionDetails;
      fail('page exception: ' + (d.exception?.description || d.text));
    } else if (msg.method === 'Log.entryAdded' && msg.params.entry.level === 'error') {
      fail('browser error: ' + msg.params.entry.text + ' ' + (msg.params.entry.url || ''));
    }
  });
  await page('Runtime.enable');
  await page('Log.enable');
  await page('Page.enable');
  await page('Emulation.setDeviceMetricsOverride',
             { width, height, deviceScaleFactor: 1, mobile: false });
  await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  // Counts the input the page receives, to tell a lost event from a game that ignored it.
  await page('Page.addScriptToEvaluateOnNewDocument', { source:
    'window.orvikInput = {touchstart: 0, mousedown: 0};' +
    'for (const t of ["touchstart", "mousedown"]) window.addEventListener(t, () => window.orvikInput[t]++, true);' });

  const evaluate = async (expression, awaitPromise = false) => {
    const r = await page('Runtime.evaluate', { expression, awaitPromise, returnByValue: true });
    if (r.exceptionDetails) throw new Error(expression + ': ' + r.exceptionDetails.text);
    return r.result.value;
  };
  const waitFor = async (expression, ms, what) => {
    const until = Date.now() + ms;
    while (Date.now() < until) {
      try { if (await evaluate(expression)) return true; } catch { /* page still loading */ }
      await sleep(50);
    }
    fail(what);
    return false;
  };
  const gameSeconds = async (s) => {
    const start = await evaluate('performance.now()');
    await waitFor(`performance.now() - ${start} >= ${s * 1000}`, s * 1000 + 10000, 'time');
  };
  const screenshot = async (name) => {
    const { data } = await page('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(path.join(outDir, name), Buffer.from(data, 'base64'));
  };
  // Real taps: the touch screen's events, or the mouse's press and release.
  const tap = async (x, y) => {
    await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await sleep(60);
    await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(60);
  };
  const click = async (x, y) => {
    await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
    await page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', clickCount: 1 });
    await sleep(60);
    await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', clickCount: 1 });
    await sleep(60);
  };
  const readStore = () => evaluate(
    `(() => { try { return FS.readFile(${JSON.stringify(storeFile)}, {encoding: 'utf8'}); } catch (e) { return null; } })()`);

  // --- first visit -----------------------------------------------------------------------
  await page('Page.navigate', { url: origin + '/orvik.html' });
  if (await waitFor('typeof Module !== "undefined" && Module.orvikFirstFrame > 0', 60000,
                    'no frame the player can act in within 60 s')) {
    const first = await evaluate('Module.orvikFirstFrame');
    const ready = await evaluate('Module.orvikRuntimeReady || 0');
    console.log(`first frame the player can act in: ${(first / 1000).toFixed(2)} s after the page load began` +
                ` (program downloaded and started: ${(ready / 1000).toFixed(2)} s)`);
  }
  await screenshot('1-logos.png');
  // The first tap also lets the sound start.
  await tap(width / 2, height / 2);
  if (!await waitFor('Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running"',
                     5000, 'the sound did not start after the first tap'))
    console.log('sound: ' + JSON.stringify(await evaluate(
      '[typeof Module.SDL2, Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state]')));
  // Skip (top right) jumps over the intro; the first tutorial room greets Orvik, which the
  // saved game notes.
  const inRoom = `(() => { try { return FS.readFile(${JSON.stringify(storeFile)}, {encoding: 'utf8'}).includes('"txt_game_tutorial_1"'); } catch (e) { return false; } })()`;
  // The waits are the page's own clock: on a loaded machine the game steps fewer frames in it,
  // so the loop allows for a slow start and ends as soon as the room is reached.
  let reached = false;
  for (let i = 0; i < 40 && !reached; ++i) {
    await gameSeconds(1.5);
    if (i === 2) await screenshot('2-intro.png');
    reached = await evaluate(inRoom);
    if (!reached) await click(width - 160, 60);
  }
  if (!reached) fail('the first tutorial room was not reached');
  await gameSeconds(2);
  await screenshot('3-tutorial-room.png');
  // A tap closes the greeting; a tap on the ground to the right walks Orvik towards the door.
  await tap(width / 2, height - 90);
  await gameSeconds(1);
  const before = (await page('Page.captureScreenshot', { format: 'png' })).data;
  await tap(width * 0.75, height * 0.55);
  await gameSeconds(1.5);
  await screenshot('4-walked.png');
  const after = (await page('Page.captureScreenshot', { format: 'png' })).data;
  if (before === after) {
    fail('nothing moved after the tap on the ground');
    console.log('input the page received: ' + JSON.stringify(await evaluate('window.orvikInput')));
  }
  // The browser's back is the game's Escape (the pause panel opens); the page stays.
  await gameSeconds(2);
  const standing = (await page('Page.captureScreenshot', { format: 'png' })).data;
  const history = await page('Page.getNavigationHistory');
  if (history.currentIndex > 0) {
    await page('Page.navigateToHistoryEntry', { entryId: history.entries[history.currentIndex - 1].id });
    await gameSeconds(1.5);
    await screenshot('5-back.png');
    const url = await evaluate('location.pathname');
    if (url !== '/orvik.html') fail('the back key left the page for ' + url);
    const paused = (await page('Page.captureScreenshot', { format: 'png' })).data;
    if (paused === standing) fail('the back key changed nothing in the game');
  } else {
    fail('the page keeps no history entry for the back key');
  }
  const stored = await readStore();
  if (!stored) fail('no saved game was written in the first visit');
  // The store reaches IndexedDB after the frame that wrote it.
  await waitFor('Module.orvikStorage && Module.orvikStorage.flushes > 0 && !Module.orvikStorage.busy',
                10000, 'the saved game was never copied to the browser storage');

  // --- a reload: the saved game comes back from IndexedDB --------------------------------
  await evaluate('window.orvikOldPage = true');
  await page('Page.reload', { ignoreCache: true });
  await waitFor('!window.orvikOldPage && typeof Module !== "undefined" && Module.orvikFirstFrame > 0', 60000,
                'no frame after the reload');
  const again = await readStore();
  if (!again) {
    fail('the saved game did not survive the reload');
    console.log('store folder after the reload: ' + JSON.stringify(await evaluate(
      `(() => { try { return FS.readdir(${JSON.stringify(storeFolder)}); } catch (e) { return String(e); } })()`)));
  }
  else if (stored) {
    const keys = (t) => Object.keys(JSON.parse(t).values || {}).sort().join(',');
    if (!keys(again).includes(keys(stored).split(',')[0]))
      fail('the reloaded store lacks the keys written in the first visit');
    else console.log(`saved game survived the reload (${Object.keys(JSON.parse(again).values || {}).length} keys)`);
  }
  await screenshot('6-after-reload.png');

  // --- only the page's own files were loaded ---------------------------------------------
  const strangers = requests.filter((r) => !/^(orvik\.(html|js|wasm|data)|favicon\.ico)?$/.test(r));
  if (strangers.length) fail('unexpected requests: ' + strangers.join(', '));

  // --- download size ---------------------------------------------------------------------
  let raw = 0;
  let packed = 0;
  for (const f of ['orvik.html', 'orvik.js', 'orvik.wasm', 'orvik.data']) {
    const bytes = fs.readFileSync(path.join(siteDir, f));
    raw += bytes.length;
    packed += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB gzip-compressed`);
  fs.writeFileSync(path.join(outDir, 'console.txt'), consoleLines.join('\n') + '\n');
} catch (e) {
  fail(String(e && e.stack || e));
  if (browserLog) console.log(browserLog.split('\n').filter((l) => !/dbus/.test(l)).slice(-20).join('\n'));
}
await finish();
