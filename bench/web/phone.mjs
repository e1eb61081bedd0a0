// The frame time of play on a phone's screen in headless Chromium (software WebGL): 844 x 390 CSS
// pixels at three device pixels each, the 3D view drawn at every pixel, then with the render scale
// lowering it while frames are slow (the UI at every pixel in both), measured one after the other.
//   scripts/web-build.sh && (cd tests/web && npm ci) && node bench/web/phone.mjs
import { serve, launch, openGame, waitFor, emulatePhone } from '../../tests/web/browser.mjs';

function frameTimes(lines) {
  const text = lines.join('\n');
  const m = /frame time over (\d+) frames: median ([\d.]+) ms, 90th [\d.]+ ms, 99th ([\d.]+) ms/.exec(text);
  if (!m) throw new Error(`no frame times in:\n${text}`);
  return { frames: Number(m[1]), median: Number(m[2]), p99: Number(m[3]) };
}

const server = await serve();
try {
  const size = { width: 844, height: 390, ratio: 3 };
  for (const [what, query] of [['every pixel', '&fixed-render-scale'], ['the render scale on', '']]) {
    const chromium = await launch(size);
    try {
      const game = await openGame(chromium.browser, `${server.url}?scene=Play&mission=0&frames=200&fps-log&ad-fill-rate=0${query}`, {
        prepare: (page) => emulatePhone(page, size),
      });
      await waitFor('the 200 frames', async () => game.lines.some((l) => /frame time over/.test(l)), 600000);
      const t = frameTimes(game.lines);
      const scale = game.lines.find((l) => /the 3D view drawn at/.test(l)) || '';
      console.log(`a frame of play at 844 x 390, pixel ratio 3, ${what}: median ${t.median} ms, 99th ${t.p99} ms over ${t.frames} frames; ${scale}`);
    } finally {
      await chromium.close();
    }
  }
} finally {
  server.stop();
}
