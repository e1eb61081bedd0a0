// The browser build's WebAssembly under node: every scenario script, and the autoplay of the nine
// missions with the same results per mission as the native build of the same sources.
//   node --test tests/web/node.test.mjs     (WC_BUILD_DIR, WC_WEB_BUILD_DIR as for the build scripts)
import { test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { run, root, webBuild, nativeBuild, node, nodeFlags } from './common.mjs';

function scenarioScripts(dir) {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const file = path.join(dir, entry.name);
    if (entry.isDirectory()) return scenarioScripts(file);
    return entry.name.endsWith('.scn') ? [file] : [];
  }).sort();
}

test('every scenario script passes on the WebAssembly build', async () => {
  const scripts = scenarioScripts(path.join(root, 'tests/scenarios'));
  assert.ok(scripts.length > 0, 'no scenario scripts found');
  // A few node processes side by side, each running its share of the scripts one after another.
  const shards = Math.max(1, Math.min(8, os.availableParallelism() - 1));
  const shares = Array.from({ length: shards }, (_, i) => scripts.filter((_, j) => j % shards === i));
  const results = await Promise.all(shares.filter((share) => share.length).map((share) =>
    run(node, [...nodeFlags, path.join(webBuild, 'scenario_runner.js'), '--scenario', ...share])));
  let passed = 0;
  const problems = [];
  for (const result of results) {
    const closing = /^(\d+) passed, (\d+) failed$/m.exec(result.stdout);
    if (result.code !== 0 || !closing || closing[2] !== '0')
      problems.push(`exit code ${result.code}\n${result.stderr}`);
    if (closing) passed += Number(closing[1]);
  }
  assert.deepEqual(problems, []);
  assert.equal(passed, scripts.length, 'every script ran');
});

// "autoplay: mission 3 (...) cleared after 41.3 s simulated, 0 retries, coins 240" and the clan's
// line under it; the closing line's wall time differs by nature.
function missionLines(stdout) {
  return stdout.split('\n').filter((line) => /^autoplay: (mission |  )/.test(line));
}

test('the autoplay clears the nine missions with the native build\'s results', async () => {
  const dirs = ['native', 'web'].map((name) => fs.mkdtempSync(path.join(os.tmpdir(), `wildclan-autoplay-${name}-`)));
  try {
    const args = ['--headless', '--autoplay'];
    const [native, web] = await Promise.all([
      run(path.join(nativeBuild, 'wildclan'), [...args, '--data-dir', dirs[0]]),
      run(node, [...nodeFlags, path.join(webBuild, 'wildclan.js'), ...args, '--data-dir', dirs[1]]),
    ]);
    assert.equal(native.code, 0, `native autoplay failed:\n${native.stdout}\n${native.stderr}`);
    assert.equal(web.code, 0, `WebAssembly autoplay failed:\n${web.stdout}\n${web.stderr}`);
    const expected = missionLines(native.stdout);
    assert.equal(expected.filter((line) => / cleared after /.test(line)).length, 9, native.stdout);
    // Which missions, with what outcome, simulated time, retries, coins and clan commands, exactly:
    // the same simulation, step for step.
    const actual = missionLines(web.stdout);
    actual.forEach((line, i) => { if (line !== expected[i]) console.log(`native: ${expected[i]}\nweb:    ${line}`); });
    assert.deepEqual(actual, expected);
  } finally {
    for (const dir of dirs) fs.rmSync(dir, { recursive: true, force: true });
  }
});
