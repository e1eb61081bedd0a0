// Starting the served page in the system's Chromium (headless, software WebGL), driven through its
// DevTools protocol with puppeteer-core, and asking the running game about itself.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { root, webBuild } from './common.mjs';

// The browser on PATH (or $WC_CHROMIUM): never one a package downloads for itself.
export function findChromium() {
  if (process.env.WC_CHROMIUM) return process.env.WC_CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch { /* not this one */ }
  }
  throw new Error('no Chromium on PATH (set WC_CHROMIUM to one)');
}

// The build served as scripts/web.sh serves it; resolves to {url, stop}.
export function serve() {
  return new Promise((resolve, reject) => {
    const server = spawn(process.execPath, [path.join(root, 'scripts/web-server.mjs'), webBuild], { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /on (http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
      if (m) resolve({ url: m[1], stop: () => server.kill() });
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the server ended (code ${code}) before listening`)));
  });
}

export async function launch({ width = 960, height = 540 } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wildclan-chromium-'));
  const args = [
    `--user-data-dir=${profile}`, `--window-size=${width},${height}`,
    // WebGL2 on the CPU: this machine has no GPU.
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
    // Nothing of the browser's own talks to the network (which is closed here).
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--disable-quic', '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium will not start as root with its sandbox; as any other user it keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(), headless: true, args, defaultViewport: { width, height },
  });
  const close = async () => {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}

// A page of the game with every script error and console line kept; `prepare(page)` runs before
// it loads (to emulate a phone, say).
export async function openGame(browser, url, { prepare } = {}) {
  const page = await browser.newPage();
  if (prepare) await prepare(page);
  const errors = [], lines = [];
  page.on('pageerror', (error) => errors.push(String(error)));
  page.on('console', (message) => {
    lines.push(message.text());
    if (message.type() === 'error') errors.push(message.text());
  });
  const started = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => ['running', 'failed'].includes(document.body.dataset.state), { timeout: 120000 });
  const state = await page.evaluate(() => ({ state: document.body.dataset.state, message: document.getElementById('message').textContent }));
  if (state.state !== 'running') throw new Error(`the page did not start the game: ${state.message}\n${lines.join('\n')}`);
  return { page, errors, lines, readySeconds: (Date.now() - started) / 1000 };
}

// Counts the threads started after now that found no ready worker in the page's pool (and so
// wait for the page to give control back before they run); resolves to a function that reads it.
export async function watchThreads(page) {
  await page.evaluate(() => {
    const take = PThread.getNewWorker;
    window.wcThreads = { startedOnDemand: 0 };
    PThread.getNewWorker = function () {
      if (PThread.unusedWorkers.length === 0) ++window.wcThreads.startedOnDemand;
      return take.apply(this, arguments);
    };
  });
  return () => page.evaluate(() => window.wcThreads);
}

export const ask = (page, question) => page.evaluate((q) => Module.ask(q), question);

// Where an object is on the screen, in CSS pixels; waits until it shows.
export async function placeOf(page, objectPath, timeout = 30000) {
  const until = Date.now() + timeout;
  for (;;) {
    const answer = await ask(page, `where ${objectPath}`);
    if (answer !== 'none') return toPage(page, answer.split(' ').map(Number));
    if (Date.now() > until) throw new Error(`${objectPath} did not show on the screen`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// Canvas pixels to the page's CSS pixels (the canvas keeps to the screen's safe area).
async function toPage(page, [x, y]) {
  const canvas = await page.evaluate(() => {
    const box = Module.canvas.getBoundingClientRect();
    return { ratio: Module.canvas.width / box.width, left: box.left, top: box.top };
  });
  return { x: canvas.left + x / canvas.ratio, y: canvas.top + y / canvas.ratio };
}

// Closes a full-screen ad through its close control, as a player does before going on; true if
// one showed.
export async function closeAd(page) {
  const answer = await ask(page, 'ad');
  if (answer === 'none') return false;
  const { x, y } = await toPage(page, answer.split(' ').map(Number));
  await page.mouse.click(x, y, { delay: 50 });
  await waitFor('the ad to close', async () => (await ask(page, 'ad')) === 'none');
  return true;
}

// A tap on an object's place, once any full-screen ad over it is closed.
export async function tap(page, objectPath) {
  await closeAd(page);
  const { x, y } = await placeOf(page, objectPath);
  await page.mouse.click(x, y, { delay: 50 });
}

// An object's world position from the game's own state.
export async function positionOf(page, objectPath) {
  const dump = await ask(page, `dump ${objectPath}`);
  const m = /at \(([-\d.]+), ([-\d.]+), ([-\d.]+)\)/.exec(dump);
  if (!m) throw new Error(`no position for ${objectPath}: ${dump}`);
  return m.slice(1, 4).map(Number);
}

export async function activeInHierarchy(page, objectPath) {
  return /active \w+\/hierarchy/.test(await ask(page, `dump ${objectPath}`));
}

export async function waitFor(what, check, timeout = 30000) {
  const until = Date.now() + timeout;
  while (!(await check())) {
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

// A screenshot saved to `file`, with how much it varies: the share of pixels that differ from
// the most common colour, and the number of distinct colours (decoded by the page itself).
export async function screenshot(page, file) {
  const png = await page.screenshot({ type: 'png' });
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, png);
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const counts = new Map();
    for (let i = 0; i < pixels.length; i += 4) {
      const key = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const most = Math.max(...counts.values());
    return { colours: counts.size, varied: 1 - most / (pixels.length / 4) };
  }, png.toString('base64'));
}

// A phone's screen in the page (before it loads): its size in CSS pixels, its pixel ratio, held
// sideways or upright, and a touch screen of five fingers. Returns the DevTools session that
// touches it.
export async function emulatePhone(page, { width, height, ratio = 3 }) {
  const cdp = await page.createCDPSession();
  const landscape = width > height;
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: ratio, mobile: true,
    screenOrientation: landscape ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 },
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  return cdp;
}

// The fingers on the screen now, by number: {1: {x, y}, 2: ...} in CSS pixels. Each call says
// where every finger is; a finger left out has lifted.
export function touchScreen(cdp) {
  let down = {};
  const points = (fingers) => Object.entries(fingers).map(([id, p]) => ({ x: p.x, y: p.y, id: Number(id), radiusX: 8, radiusY: 8, force: 1 }));
  return async (fingers) => {
    const now = points(fingers);
    const lifted = Object.keys(down).filter((id) => !(id in fingers));
    const added = Object.keys(fingers).filter((id) => !(id in down));
    // This Chromium lifts the fingers a touchEnd names (and all of them when it names none).
    if (lifted.length) {
      const up = Object.fromEntries(Object.entries(down).filter(([id]) => !(id in fingers)));
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: now.length ? points(up) : [] });
    }
    if (added.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: now });
    else if (now.length) await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: now });
    down = { ...fingers };
  };
}

// A tap of one finger on an object of the screen.
export async function touchTap(page, touch, objectPath) {
  const at = await placeOf(page, objectPath);
  await touch({ 9: at });
  await new Promise((r) => setTimeout(r, 80));
  await touch({});
  await new Promise((r) => setTimeout(r, 80));
}
