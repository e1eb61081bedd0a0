// What the browser build's tests share: where the builds are, and running a program to its end.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const webBuild = path.resolve(root, process.env.WC_WEB_BUILD_DIR || 'build-web');
export const nativeBuild = path.resolve(root, process.env.WC_BUILD_DIR || 'build');

// Node runs the WebAssembly build; its own fetch would try to load the data package over the network.
export const node = process.execPath;
export const nodeFlags = ['--no-experimental-fetch'];

// Runs a program and collects its output: {code, stdout, stderr}.
export function run(program, args, options = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { cwd: root, ...options });
    let stdout = '', stderr = '';
    child.stdout.on('data', (chunk) => { stdout += chunk; });
    child.stderr.on('data', (chunk) => { stderr += chunk; });
    child.on('error', reject);
    child.on('close', (code, signal) => resolve({ code: signal ? `signal ${signal}` : code, stdout, stderr }));
  });
}
