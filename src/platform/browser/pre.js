// Runs before the program starts, in the page and under node.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof process !== 'object' || typeof require !== 'function' || typeof window === 'object') return;
  // Under node the program sees the host's folders at their own paths, and its environment, as a
  // native program would. The program's own data package (content, font) stays its own.
  var fs = require('fs');
  var own = { dev: 1, proc: 1, sys: 1, usr: 1, content: 1 };
  fs.readdirSync('/').forEach(function (name) {
    if (own[name]) return;
    var stat;
    try { stat = fs.statSync('/' + name); } catch (e) { return; }
    if (!stat.isDirectory()) return;
    try { FS.mkdir('/' + name); } catch (e) { /* already there (tmp, home) */ }
    FS.mount(NODEFS, { root: '/' + name }, '/' + name);
  });
  FS.chdir(process.cwd());
  ['HOME', 'XDG_DATA_HOME', 'TMPDIR'].forEach(function (name) {
    if (process.env[name]) ENV[name] = process.env[name];
  });
});
