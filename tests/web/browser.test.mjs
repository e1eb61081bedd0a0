// The browser build in a real browser: the system's Chromium, headless, loads the served page and
// plays the start of mission 1 through the on-screen controls, as a player with a mouse would.
//   node --test tests/web/browser.test.mjs     (pictures go to $WC_WEB_SHOTS, default build-web/shots)
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { webBuild } from './common.mjs';
import { serve, launch, openGame, watchThreads, ask, tap, closeAd, placeOf, positionOf, activeInHierarchy, waitFor, screenshot } from './browser.mjs';

const shots = process.env.WC_WEB_SHOTS || path.join(webBuild, 'shots');
let server, chromium;

before(async () => {
  server = await serve();
  chromium = await launch({ width: 960, height: 540 });
});
after(async () => {
  await chromium?.close();
  server?.stop();
});

function assertPicture(stats, what) {
  // A blank or one-colour frame (no WebGL, a black canvas, only the loading cover) fails here.
  assert.ok(stats.colours > 200 && stats.varied > 0.2, `${what} looks blank: ${JSON.stringify(stats)}`);
}

test('menu, mission 1, the stick walks the animal, Bite, Pause and Resume', async () => {
  const { page, errors, readySeconds } = await openGame(chromium.browser, server.url);
  console.log(`the menu after ${readySeconds.toFixed(1)} s`);
  const threads = await watchThreads(page);
  await waitFor('the menu', async () => (await ask(page, 'scene')) === 'Menu');
  await placeOf(page, '/Canvas/Panels/Title/Play');
  assertPicture(await screenshot(page, path.join(shots, 'menu.png')), 'the menu');

  await tap(page, '/Canvas/Panels/Title/Play');
  await tap(page, '/Canvas/Panels/Skins/Next');
  await tap(page, '/Canvas/Panels/Missions/Mission1');
  await tap(page, '/Canvas/Panels/Missions/Start');
  await waitFor('the play scene', async () => (await ask(page, 'scene')) === 'Play', 60000);
  const stick = await placeOf(page, '/World/Player/HUD/Stick', 60000);
  // The animal takes the player's steering once the mission's intro is skipped. The mission opens
  // with an ad, which may come up just as Skip is tapped: a player closes it and taps again.
  const skip = '/World/levels/Level1/SkipCanvas/Skip';
  await waitFor('the intro to end', async () => {
    if ((await ask(page, `where ${skip}`)) === 'none') return true;
    await tap(page, skip);
    return false;
  }, 60000);

  // Push the stick up (forward) and hold it there.
  await closeAd(page);
  const before = await positionOf(page, '/World/Player');
  // At a player's pace: the press, then the push over a few frames.
  const pause = (ms) => new Promise((r) => setTimeout(r, ms));
  await page.mouse.move(stick.x, stick.y);
  await pause(100);
  await page.mouse.down();
  await pause(100);
  for (let step = 1; step <= 10; ++step) {
    await page.mouse.move(stick.x, stick.y - 8 * step);
    await pause(30);
  }
  await pause(2500);
  const during = await positionOf(page, '/World/Player');
  await page.mouse.up();
  const walked = Math.hypot(during[0] - before[0], during[2] - before[2]);
  assert.ok(walked > 1, `the animal moved ${walked.toFixed(2)} m with the stick held forward`);

  await tap(page, '/World/Player/HUD/BiteButton');
  assertPicture(await screenshot(page, path.join(shots, 'play.png')), 'play');

  await tap(page, '/PausePanel/PauseCanvas/PauseButton');
  await waitFor('the pause panel', () => activeInHierarchy(page, '/PausePanel/PauseCanvas/PauseScreen'));
  await tap(page, '/PausePanel/PauseCanvas/PauseScreen/Resume');
  await waitFor('the pause panel to close', async () => !(await activeInHierarchy(page, '/PausePanel/PauseCanvas/PauseScreen')));

  assert.equal(await page.evaluate(() => document.body.dataset.state), 'running');
  assert.deepEqual(errors, []);
  // A thread the page had to start on demand would only run once the page got control back: one
  // the game waits on would hang it.
  assert.deepEqual(await threads(), { startedOnDemand: 0 });
});
