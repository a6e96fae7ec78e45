// Plays a driver script in the browser build under headless Chromium, over the DevTools protocol
// on a pipe. Taps are real input events (the first one a touch, the rest the mouse) sent between
// frames the script steps itself, so they land on the same simulated frames as in a native
// headless run; every other line runs in the page's own script driver. A `screenshot` line
// compares the canvas with the native picture of the same moment. The plan (a JSON file that
// tests/web/run.sh writes) lists the runs: each an address query, a script, the native picture and
// optionally a preference a reload must find.
//
//   node drive.mjs WEB_DIR PLAN.json [--measure]
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { extname, join, resolve, sep } from 'node:path';

const [webDir, planFile, ...flags] = process.argv.slice(2);
const plan = JSON.parse(readFileSync(planFile, 'utf8'));
const measure = flags.includes('--measure');
const kWidth = 720, kHeight = 1280;
// The native run starts the same way (tests/web/run.sh): seed, clock and 1/60 s frames.
const kRun = '?seed=1&fixed=1&now=2026-03-02T10:00:00';
// The session's page runs no frame until the script steps it.
const kDriven = kRun + '&driven=1';
// A pixel differs when a channel is off by more than this; the picture passes with at most
// kMaxDifferent of its pixels differing (font hinting and filtering differ a little).
const kChannelTolerance = 24, kMaxDifferent = 0.01;

function fail(message) {
  console.error(`web test: ${message}`);
  process.exitCode = 1;
  throw new Error(message);
}

// The build folder, and run i's native picture at /native/i.png, on 127.0.0.1.
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png' };
const root = resolve(webDir);
const server = createServer((req, res) => {
  const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
  const native = /^\/native\/([0-9]+)\.png$/.exec(path);
  const file = native ? plan.runs[Number(native[1])]?.native : resolve(join(root, path));
  if (!file || (!native && !file.startsWith(root + sep))) { res.writeHead(404); res.end(); return; }
  try {
    const body = readFileSync(file);
    res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    res.end(body);
  } catch { res.writeHead(404); res.end(); }
});
await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
const origin = `http://127.0.0.1:${server.address().port}`;

const profile = mkdtempSync(join(tmpdir(), 'lumenhaus-chromium-'));
const browser = spawn(process.env.CHROMIUM || 'chromium', [
  '--headless=new', '--remote-debugging-pipe', '--no-sandbox', '--no-first-run', '--mute-audio',
  '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  `--window-size=${kWidth},${kHeight}`, `--user-data-dir=${profile}`, 'about:blank',
], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
let browserLog = '';
browser.stderr.on('data', (d) => { browserLog = (browserLog + d).slice(-4000); });

// The protocol: NUL-terminated JSON messages on fds 3 (to the browser) and 4 (from it).
let nextId = 1, inbox = '';
const pending = new Map(), listeners = [];
browser.stdio[4].on('data', (chunk) => {
  inbox += chunk;
  for (let end; (end = inbox.indexOf('\0')) >= 0;) {
    const msg = JSON.parse(inbox.slice(0, end));
    inbox = inbox.slice(end + 1);
    if (msg.id && pending.has(msg.id)) {
      const { ok, no } = pending.get(msg.id);
      pending.delete(msg.id);
      msg.error ? no(new Error(JSON.stringify(msg.error))) : ok(msg.result);
    } else for (const l of listeners) l(msg);
  }
});
function send(method, params = {}, sessionId) {
  const id = nextId++;
  browser.stdio[3].write(JSON.stringify({ id, method, params, sessionId }) + '\0');
  return new Promise((ok, no) => pending.set(id, { ok, no }));
}

const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
const page = (method, params) => send(method, params, sessionId);
const consoleLines = [];
listeners.push((m) => {
  if (m.sessionId !== sessionId) return;
  if (m.method === 'Runtime.consoleAPICalled') consoleLines.push(m.params.args.map((a) => a.value ?? '').join(' '));
  if (m.method === 'Runtime.exceptionThrown') consoleLines.push('exception: ' + JSON.stringify(m.params.exceptionDetails).slice(0, 600));
});
await page('Runtime.enable');
await page('Page.enable');
await page('Emulation.setDeviceMetricsOverride', { width: kWidth, height: kHeight, deviceScaleFactor: 1, mobile: false });

async function evaluate(expression) {
  const r = await page('Runtime.evaluate', { expression, awaitPromise: true, returnByValue: true });
  if (r.exceptionDetails) fail(`page: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
  return r.result.value;
}
// Polls the page in real time: only loading waits like this, never the game.
async function waitFor(expression, seconds, what) {
  for (const until = Date.now() + seconds * 1000; Date.now() < until;) {
    if (await evaluate(expression)) return;
    await new Promise((ok) => setTimeout(ok, 50));
  }
  fail(`${what} did not happen within ${seconds} s\n${consoleLines.slice(-20).join('\n')}`);
}
// Opens the page; returns when the game's loop runs (driven: when it waits for the script), with
// the milliseconds from the navigation to the first frame (driven: to the loop's start).
async function open(query) {
  await page('Page.navigate', { url: `${origin}/lumenhaus.html${query}` });
  const ready = query.includes('driven=1') ? 'Module.lumenStartedAt' : 'Module.lumenFirstFrameAt';
  await waitFor(`typeof Module !== "undefined" && ${ready} !== undefined`, 60, 'the game starting');
  return evaluate(ready);
}
const frames = (n) => evaluate(`Module._lumen_web_frames(${n})`);
async function runLine(line) {
  const rc = await evaluate(`Module.ccall('lumen_web_script', 'number', ['string'], [${JSON.stringify(line)}])`);
  if (rc !== 0) fail(`"${line}" ended with ${rc}\n${consoleLines.slice(-15).join('\n')}`);
}
// The canvas' point for a screen point of the game (its pixels, from the top left).
async function locate(selector) {
  const at = await evaluate(`(() => {
    const p = Module.ccall('lumen_web_locate', 'string', ['string'], [${JSON.stringify(selector)}]);
    if (p.startsWith('error')) return p;
    const [x, y] = p.split(' ').map(Number), r = Module.canvas.getBoundingClientRect();
    return [r.left + x * r.width / Module.canvas.width, r.top + y * r.height / Module.canvas.height];
  })()`);
  if (typeof at === 'string') fail(`tap ${selector}: ${at}`);
  return at;
}
// The frames a script ran may still be drawing (a software GPU lags far behind): waits until the
// page draws again, so that what is timed next is the game's own.
const settle = () => evaluate('new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok)))');
let taps = 0;
async function tap(selector) {
  const [x, y] = await locate(selector);
  if (taps++ === 0) {
    const points = [{ x, y, id: 1 }];
    await page('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points });
    await frames(1);
    await page('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await frames(1);
    return;
  }
  // As the native driver taps: the pointer moves there and goes down in one frame, up the next.
  await page('Input.dispatchMouseEvent', { type: 'mouseMoved', x, y });
  await page('Input.dispatchMouseEvent', { type: 'mousePressed', x, y, button: 'left', buttons: 1, clickCount: 1 });
  await frames(1);
  await page('Input.dispatchMouseEvent', { type: 'mouseReleased', x, y, button: 'left', buttons: 0, clickCount: 1 });
  await frames(1);
}
// Runs one frame (the native run does too) and compares its picture with the native one, in the page.
async function compare(run) {
  const r = await evaluate(`(async () => {
    Module._lumen_web_frames(1);
    const w = Module.canvas.width, h = Module.canvas.height, shot = document.createElement('canvas');
    shot.width = w; shot.height = h;
    const g = shot.getContext('2d');
    g.drawImage(Module.canvas, 0, 0);
    const web = g.getImageData(0, 0, w, h).data, picture = shot.toDataURL('image/png');
    const img = new Image();
    img.src = '/native/${run}.png';
    await img.decode();
    if (img.width !== w || img.height !== h) return { error: 'sizes differ: native ' + img.width + 'x' + img.height + ', page ' + w + 'x' + h };
    g.clearRect(0, 0, w, h);
    g.drawImage(img, 0, 0);
    const native = g.getImageData(0, 0, w, h).data;
    let different = 0, sum = 0;
    for (let i = 0; i < web.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) { const d = Math.abs(web[i + c] - native[i + c]); sum += d; worst = Math.max(worst, d); }
      if (worst > ${kChannelTolerance}) ++different;
    }
    return { different: different / (w * h), mean: sum / (w * h * 3), picture };
  })()`);
  if (r.error) fail(r.error);
  // LUMEN_WEB_SHOTS=DIR keeps the page's pictures (run_N.png) to look at.
  if (process.env.LUMEN_WEB_SHOTS)
    writeFileSync(join(process.env.LUMEN_WEB_SHOTS, `run_${run}.png`), Buffer.from(r.picture.split(',')[1], 'base64'));
  console.log(`web test: ${plan.runs[run].name}: the page's picture against the native one: ${(r.different * 100).toFixed(2)} % of pixels differ, mean difference ${r.mean.toFixed(2)}`);
  if (r.different > kMaxDifferent) fail(`the page's picture differs from the native one in ${(r.different * 100).toFixed(2)} % of its pixels`);
}

let code = 0;
try {
  for (const [i, run] of plan.runs.entries()) {
    // Each run starts as a first start, as its native run does.
    await page('Page.navigate', { url: 'about:blank' });
    await page('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    await open(kDriven + run.query);
    for (const raw of readFileSync(run.script, 'utf8').split('\n')) {
      const line = raw.trim(), words = line.split(/\s+/);
      if (!line || line.startsWith('#')) continue;
      if (words[0] === 'tap') await tap(line.slice(4).trim());
      else if (words[0] === 'screenshot') await compare(i);
      else await runLine(line);
    }
    if (!run.reloadKeeps) continue;
    // The saves are written back to the browser's storage after the frame that made them.
    await waitFor('Module.lumenSaved()', 10, 'the saves reaching the browser storage');
    await settle();
    const firstFrame = await open(kRun + run.query), started = await evaluate('Module.lumenStartedAt');
    console.log(`web test: after the page was asked for, the game's loop started at ${(started / 1000).toFixed(2)} s, ` +
                `its first frame was drawn at ${(firstFrame / 1000).toFixed(2)} s`);
    await frames(0);  // the script steps the frames from here
    await runLine('wait 3');
    await runLine(`expect pref ${run.reloadKeeps}`);
    console.log(`web test: a reload keeps the progress (${run.reloadKeeps})`);
  }
  if (measure) {
    // Frames the page runs at its own pace, in the house and in a busy level.
    const fps = () => evaluate(`new Promise((ok) => { const f = Module._lumen_web_frame_count(), t = performance.now();
      setTimeout(() => ok((Module._lumen_web_frame_count() - f) / ((performance.now() - t) / 1000)), 5000); })`);
    await page('Page.navigate', { url: 'about:blank' });
    await page('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
    const firstFrame = await open(kRun), started = await evaluate('Module.lumenStartedAt');
    console.log(`web test: a first start: the game's loop started at ${(started / 1000).toFixed(2)} s, ` +
                `its first frame was drawn at ${(firstFrame / 1000).toFixed(2)} s`);
    await frames(0);
    await runLine('wait 2.7');
    await tap('/PrivacyPolicyPopupCanvas/PrivacyPolicyPopup/AcceptButton');
    await tap('@ViewMainMenu.playButton');
    await runLine('wait-until scene Meta 10');
    await runLine('wait 3');
    await frames(-1);
    await settle();
    console.log(`web test: the house: ${(await fps()).toFixed(1)} frames per second`);
    await open('?scene=Level_17');
    console.log(`web test: Level_17: ${(await fps()).toFixed(1)} frames per second`);
  }
  console.log(`web test: ${plan.runs.length} passed, 0 failed`);
} catch (e) {
  if (!process.exitCode) console.error(`web test: ${e.message}`);
  console.error(consoleLines.slice(-30).join('\n'));
  if (browserLog) console.error(browserLog.slice(-1500));
  console.log('web test: 0 passed, 1 failed');  // the runs stop at the first failure
  code = 1;
} finally {
  // LUMEN_WEB_LOG=FILE keeps the page's whole console.
  if (process.env.LUMEN_WEB_LOG) writeFileSync(process.env.LUMEN_WEB_LOG, consoleLines.join('\n') + '\n');
  browser.kill();
  server.close();
  try { rmSync(profile, { recursive: true, force: true }); } catch {}
}
process.exit(code);
