// The browser version's figures, side by side with the desktop's in one run (scripts/web-bench.sh):
// the simulation cost of the busiest mission and of 1,000 wolves (WebAssembly under node against
// native), the frame time in headless Chromium's software WebGL against the native window under
// Xvfb, the download size and the time from loading the page to the menu.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { run, root, webBuild, nativeBuild, node, nodeFlags } from '../../tests/web/common.mjs';
import { serve, launch, openGame, waitFor } from '../../tests/web/browser.mjs';

const rows = [];
const row = (what, figure) => { rows.push([what, figure]); console.error(`${what}: ${figure}`); };

// "frame time over N frames: median 0.08 ms, 90th ..., 99th 0.18 ms, max ..."
function frameTimes(text) {
  const m = /frame time over (\d+) frames: median ([\d.]+) ms, 90th [\d.]+ ms, 99th ([\d.]+) ms/.exec(text);
  if (!m) throw new Error(`no frame times in:\n${text}`);
  return { median: Number(m[2]), p99: Number(m[3]) };
}
const ratio = (web, native) => (web.median / native.median).toFixed(2);
const pair = (web, native) => `${web.median} ms (99th ${web.p99}) against ${native.median} ms (99th ${native.p99}): ${ratio(web, native)} times`;

async function headless(args) {
  const dirs = ['native', 'web'].map((name) => fs.mkdtempSync(path.join(os.tmpdir(), `wildclan-measure-${name}-`)));
  try {
    const native = await run(path.join(nativeBuild, 'wildclan'), [...args, '--data-dir', dirs[0]]);
    const web = await run(node, [...nodeFlags, path.join(webBuild, 'wildclan.js'), ...args, '--data-dir', dirs[1]]);
    return { native: frameTimes(native.stdout), web: frameTimes(web.stdout) };
  } finally {
    for (const dir of dirs) fs.rmSync(dir, { recursive: true, force: true });
  }
}

// The play scene with 1,000 more wolves on the terrain, 25 to 140 m from the animal.
function thousandWolvesScene() {
  const scene = JSON.parse(fs.readFileSync(path.join(root, 'content/scenes/Play.json'), 'utf8'));
  const world = scene.objects ? scene.objects.find((o) => o.name === 'World') : scene.find((o) => o.name === 'World');
  let seed = 1;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  world.children = world.children || [];
  for (let i = 0; i < 1000;) {
    const x = random() * 280 - 140, z = random() * 280 - 140;
    if (Math.hypot(x, z) < 25) continue;
    world.children.push({ name: `BenchWolf${i++}`, prefab: 'creature_wolf', position: [x, 20, z] });
  }
  const file = path.join(os.tmpdir(), `wildclan-thousand-wolves-${process.pid}.json`);
  fs.writeFileSync(file, JSON.stringify(scene));
  return file;
}

const busiest = await headless(['--headless', '--scene', 'Play', '--mission', '5', '--seconds', '30', '--fps-log']);
row('a play frame, simulation only, the busiest mission (5), WebAssembly under node against native', pair(busiest.web, busiest.native));
const wolvesFile = thousandWolvesScene();
try {
  const wolves = await headless(['--headless', '--scene', wolvesFile, '--seconds', '20', '--fps-log']);
  row('the same with 1,000 wolves added to the play world', pair(wolves.web, wolves.native));
} finally {
  fs.rmSync(wolvesFile, { force: true });
}

// What a browser downloads, gzip-compressed as the server sends it.
const files = ['index.html', 'wildclan.js', 'wildclan.worker.js', 'wildclan.wasm', 'wildclan.data'];
const sizes = files.map((f) => {
  const body = fs.readFileSync(path.join(webBuild, f));
  return [body.length, zlib.gzipSync(body, { level: 6 }).length];
});
const mb = (n) => (n / 1e6).toFixed(2);
row('download: page, code (wasm and JavaScript) and data, gzip-compressed (raw)',
  `${mb(sizes.reduce((s, x) => s + x[1], 0))} MB (${mb(sizes.reduce((s, x) => s + x[0], 0))} MB)`);

const [width, height] = [960, 540];
const server = await serve();
let browserFrame;
try {
  const chromium = await launch({ width, height });
  try {
    const { page, readySeconds } = await openGame(chromium.browser, server.url);
    row('from loading the page to the menu, headless Chromium', `${readySeconds.toFixed(2)} s`);
    await page.close();
    const played = await openGame(chromium.browser, `${server.url}?scene=Play&mission=5&frames=900&fps-log`);
    // Read while the game runs: its end gives the canvas back at no size.
    const size = await played.page.evaluate(() => `${Module.canvas.width} x ${Module.canvas.height}`);
    await waitFor('the 900 frames', async () => played.lines.some((l) => /frame time over/.test(l)), 240000);
    browserFrame = frameTimes(played.lines.join('\n'));
    browserFrame.size = size;
  } finally {
    await chromium.close();
  }
} finally {
  server.stop();
}

// The native window on a screen of the same size; its picture tells the size it drew at.
const picture = path.join(os.tmpdir(), `wildclan-measure-${process.pid}.png`);
const xvfb = await run('xvfb-run', ['-a', '-s', `-screen 0 ${width}x${height}x24`, path.join(nativeBuild, 'wildclan'),
  '--scene', 'Play', '--mission', '5', '--frames', '900', '--fps-log', '--screenshot', picture]);
const window = frameTimes(xvfb.stdout);
const png = fs.readFileSync(picture);
fs.rmSync(picture, { force: true });
window.size = `${png.readUInt32BE(16)} x ${png.readUInt32BE(20)}`;
row('a frame, mission 5: headless Chromium (software WebGL) against the native window under Xvfb (software OpenGL)',
  `${browserFrame.size}: median ${browserFrame.median} ms (99th ${browserFrame.p99}) against ${window.size}: median ${window.median} ms (99th ${window.p99}): ${ratio(browserFrame, window)} times`);

console.log('| what | figure |\n|---|---|');
for (const [what, figure] of rows) console.log(`| ${what} | ${figure} |`);
