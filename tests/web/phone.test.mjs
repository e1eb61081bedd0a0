// The browser build on a phone, in the system's Chromium with a phone's screen emulated through
// its DevTools protocol (size, pixel ratio 3, orientation, a touch screen of five fingers):
// several fingers at once, the screen as the phone holds it, and saves that outlive the tab.
//   node --test tests/web/phone.test.mjs     (pictures go to $WC_WEB_SHOTS/phone)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { webBuild } from './common.mjs';
import { serve, launch, openGame, ask, placeOf, positionOf, activeInHierarchy, waitFor, screenshot, emulatePhone, touchScreen, touchTap } from './browser.mjs';

const shots = path.join(process.env.WC_WEB_SHOTS || path.join(webBuild, 'shots'), 'phone');
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
let server;

before(async () => { server = await serve(); });
after(() => server?.stop());

function assertPicture(stats, what) {
  assert.ok(stats.colours > 200 && stats.varied > 0.2, `${what} looks blank: ${JSON.stringify(stats)}`);
}

// A phone-sized page of its own Chromium (a profile of its own, so its stored games are its own).
async function phonePage(chromium, size, query = '') {
  let cdp;
  const game = await openGame(chromium.browser, `${server.url}?ad-fill-rate=0${query}`, {
    prepare: async (page) => { cdp = await emulatePhone(page, size); },
  });
  return { ...game, cdp, touch: touchScreen(cdp) };
}

// Chromium's note on a touch that came while the page was busy (loading a scene) is no script error.
const scriptErrors = (errors) => errors.filter((e) => !/Ignored attempt to cancel a touch/.test(e));

const field = (dump, name) => Number(new RegExp(`\\n\\s+${name} = ([-\\d.e]+)`).exec(dump)?.[1]);
const flag = (dump, name) => new RegExp(`\\n\\s+${name} = true`).test(dump);

async function toMissionOne(page, touch) {
  await waitFor('the menu', async () => (await ask(page, 'scene')) === 'Menu');
  await touchTap(page, touch, '/Canvas/Panels/Title/Play');
  await touchTap(page, touch, '/Canvas/Panels/Skins/Next');
  await touchTap(page, touch, '/Canvas/Panels/Missions/Mission1');
  await touchTap(page, touch, '/Canvas/Panels/Missions/Start');
  await waitFor('the play scene', async () => (await ask(page, 'scene')) === 'Play', 60000);
  await placeOf(page, '/World/Player/HUD/Stick', 60000);
  await touchTap(page, touch, '/World/levels/Level1/SkipCanvas/Skip');
  await waitFor('the intro to end', async () => (await ask(page, 'where /World/levels/Level1/SkipCanvas/Skip')) === 'none');
}

test('two thumbs on a phone held sideways: the stick walks, the view turns and Bite bites, at once', async () => {
  const chromium = await launch({ width: 844, height: 390 });
  try {
    const { page, errors, touch } = await phonePage(chromium, { width: 844, height: 390, ratio: 3 });
    // The canvas follows the page's size and the pixel ratio: sharp text on the phone's own pixels.
    const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
    assert.deepEqual(canvas, [844 * 3, 390 * 3]);
    await toMissionOne(page, touch);

    const stick = await placeOf(page, '/World/Player/HUD/Stick');
    const bite = await placeOf(page, '/World/Player/HUD/BiteButton');
    const look = { x: 844 * 0.62, y: 390 * 0.4 };  // on the 3D view, right of the screen's middle
    const start = await positionOf(page, '/World/Player');
    const pitch = field(await ask(page, 'dump /World/Player/Camera'), 'pitch');
    const heading = async () => {
      const [c, p] = [await positionOf(page, '/World/Player/Camera'), await positionOf(page, '/World/Player')];
      return Math.atan2(c[0] - p[0], c[2] - p[2]) * 180 / Math.PI;
    };
    const headingBefore = await heading();

    // The left thumb on the stick pushes it forward; the right thumb drags the view meanwhile.
    await touch({ 1: stick });
    await pause(100);
    for (let step = 1; step <= 8; ++step) {
      await touch({ 1: { x: stick.x, y: stick.y - 6 * step } });
      await pause(30);
    }
    const up = { x: stick.x, y: stick.y - 48 };
    await touch({ 1: up, 2: look });
    await pause(100);
    for (let step = 1; step <= 10; ++step) {
      await touch({ 1: up, 2: { x: look.x + 12 * step, y: look.y + 4 * step } });
      await pause(40);
    }
    const turned = Math.abs(((await heading()) - headingBefore + 540) % 360 - 180);
    const pitched = field(await ask(page, 'dump /World/Player/Camera'), 'pitch');
    // The right thumb lets go of the view and holds Bite, the left one still on the stick.
    await touch({ 1: up });
    await pause(60);
    await touch({ 1: up, 3: bite });
    const bites = async () => flag(await ask(page, 'dump /World/Player'), 'attack2');
    // Frames come slowly on a software renderer at three pixels to the point: wait for them.
    await waitFor('Bite held by a third finger while the stick is held', bites, 10000);
    await touch({ 1: up });
    await waitFor('Bite let go when its finger lifted', async () => !(await bites()), 10000);
    await pause(1200);
    const now = await positionOf(page, '/World/Player');
    const walked = Math.hypot(now[0] - start[0], now[2] - start[2]);
    assertPicture(await screenshot(page, path.join(shots, 'play-844x390.png')), 'play at 844x390');
    await touch({});
    console.log(`walked ${walked.toFixed(2)} m, the view turned ${turned.toFixed(1)} degrees and its pitch ${pitch} -> ${pitched}`);
    // The page going out of sight (here: the browser says it is being left) pauses the game as
    // its pause panel does.
    await page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
    await waitFor('the pause panel once the page is out of sight', () => activeInHierarchy(page, '/PausePanel/PauseCanvas/PauseScreen'), 10000);
    assert.ok(walked > 1, `the animal walked ${walked.toFixed(2)} m with the stick held forward`);
    assert.ok(turned > 10, `the view turned ${turned.toFixed(1)} degrees under the dragging finger`);
    assert.ok(pitched > pitch, `the view's pitch went from ${pitch} to ${pitched} under a drag down (it looks down from higher)`);
    assert.deepEqual(scriptErrors(errors), []);
  } finally {
    await chromium.close();
  }
});

// The last answers of a running game to `questions`, asked until it ends.
async function watchUntilEnd(page, questions, until) {
  let last = {};
  for (;;) {
    const state = await page.evaluate(() => document.body.dataset.state);
    if (state !== 'running') return { last, exitCode: await page.evaluate(() => document.body.dataset.exitCode) };
    const answers = {};
    for (const q of questions) answers[q] = await ask(page, q);
    if (!Object.values(answers).includes('not running')) last = answers;
    if (Date.now() > until) throw new Error(`the game did not end in time; last: ${JSON.stringify(last)}`);
    await pause(250);
  }
}

test('saves outlive the tab; a second tab says it does not save and changes nothing stored', async () => {
  const chromium = await launch({ width: 640, height: 360 });
  try {
    // A small phone of one pixel to the point: the bot's minute of play costs less to draw.
    const size = { width: 640, height: 360, ratio: 1 };
    // The first tab: the built-in bot plays mission 1 through the page's controls and clears it.
    const first = await phonePage(chromium, size, '&autoplay&mission=0');
    // A second tab, opened meanwhile, plays on what is saved and says it saves nothing.
    const second = await phonePage(chromium, size);
    await waitFor('the second tab\'s menu', async () => (await ask(second.page, 'scene')) === 'Menu');
    const notices = await ask(second.page, 'notices');
    assert.match(notices, /another tab/, `the second tab's notices: ${notices}`);
    assertPicture(await screenshot(second.page, path.join(shots, 'second-tab.png')), 'the second tab');
    // It moves the sound slider to the end, which a saving game would store.
    await touchTap(second.page, second.touch, '/Canvas/Panels/Title/Settings');
    const slider = await placeOf(second.page, '/Canvas/Panels/Settings/SoundSlider');
    await second.touch({ 1: { x: slider.x - 60, y: slider.y } });
    for (let step = 1; step <= 10; ++step) {
      await second.touch({ 1: { x: slider.x - 60 + 30 * step, y: slider.y } });
      await pause(30);
    }
    await second.touch({});
    await pause(300);
    assert.equal(Number(await ask(second.page, 'pref sound')), 1, 'the second tab plays with its own sound setting');
    await second.page.close();

    const { last, exitCode } = await watchUntilEnd(first.page, ['pref coins', 'pref Lock', 'pref sound'], Date.now() + 240000);
    console.log(`the first tab ended (code ${exitCode}) with ${JSON.stringify(last)}`);
    assert.equal(exitCode, '0', 'the bot cleared mission 1');
    assert.equal(last['pref Lock'], '1');
    assert.ok(Number(last['pref coins']) >= 150, `coins after the clear: ${last['pref coins']}`);

    // A reload: what the first tab stored is there, and nothing of the second's.
    await first.page.goto(`${server.url}?ad-fill-rate=0`);
    await first.page.waitForFunction(() => document.body.dataset.state === 'running', { timeout: 120000 });
    await waitFor('the menu after the reload', async () => (await ask(first.page, 'scene')) === 'Menu');
    assert.equal(await ask(first.page, 'pref coins'), last['pref coins'], 'coins after the reload');
    assert.equal(await ask(first.page, 'pref Lock'), '1', '"Lock" after the reload');
    assert.equal(await ask(first.page, 'pref sound'), last['pref sound'], 'the sound setting is the first tab\'s');
    assert.equal(await ask(first.page, 'notices'), '', 'the reloaded tab saves');
    await touchTap(first.page, first.touch, '/Canvas/Panels/Title/Play');
    await touchTap(first.page, first.touch, '/Canvas/Panels/Skins/Next');
    assertPicture(await screenshot(first.page, path.join(shots, 'missions-after-reload.png')), 'the mission list after the reload');
    assert.deepEqual(scriptErrors(first.errors).filter((e) => !/ended/.test(e)), []);
  } finally {
    await chromium.close();
  }
});

// Pictures of the menu and of play at the phones' sizes and a tablet's (the layout test checks the
// same sizes for overlaps and controls off the screen); upright, the phone is asked to turn.
test('the screen as phones and a tablet hold it', async () => {
  const sizes = [
    { width: 844, height: 390, ratio: 3 }, { width: 932, height: 430, ratio: 3 }, { width: 1024, height: 768, ratio: 2 },
  ];
  for (const size of sizes) {
    const chromium = await launch(size);
    try {
      const { page, errors, touch } = await phonePage(chromium, size);
      const name = `${size.width}x${size.height}`;
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      assert.deepEqual(canvas, [size.width * size.ratio, size.height * size.ratio], `the canvas at ${name}`);
      await waitFor('the menu', async () => (await ask(page, 'scene')) === 'Menu');
      await placeOf(page, '/Canvas/Panels/Title/Play');
      assertPicture(await screenshot(page, path.join(shots, `menu-${name}.png`)), `the menu at ${name}`);
      await toMissionOne(page, touch);
      await pause(1500);
      assertPicture(await screenshot(page, path.join(shots, `play-${name}.png`)), `play at ${name}`);
      assert.deepEqual(scriptErrors(errors), []);
    } finally {
      await chromium.close();
    }
  }

  // Upright: the page asks to turn the phone, and the game waits behind its pause panel.
  const upright = { width: 390, height: 844, ratio: 3 };
  const chromium = await launch(upright);
  try {
    const { page, errors, touch, cdp } = await phonePage(chromium, { width: 844, height: 390, ratio: 3 });
    await toMissionOne(page, touch);
    await cdp.send('Emulation.setDeviceMetricsOverride', {
      width: upright.width, height: upright.height, deviceScaleFactor: upright.ratio, mobile: true,
      screenOrientation: { type: 'portraitPrimary', angle: 0 },
    });
    await waitFor('the request to turn the phone', () => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display === 'flex'));
    await waitFor('the pause panel', () => activeInHierarchy(page, '/PausePanel/PauseCanvas/PauseScreen'));
    assert.equal(await ask(page, 'scene'), 'Play', 'the game waits in play, paused, not ended');
    await screenshot(page, path.join(shots, 'upright-390x844.png'));
    assert.deepEqual(scriptErrors(errors), []);
  } finally {
    await chromium.close();
  }
});
