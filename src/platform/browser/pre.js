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

// In the page the data folder (the store, the analytics) lives in memory, copied from the browser's
// IndexedDB before the game starts and back after every write (Module.persistStore, which the
// game calls), when the page is hidden and when it closes. Only one tab of the game saves: the
// first to take the browser's lock; another plays on what was saved and never writes.
// Module.storeAnswer() tells the game which: 0 this tab saves, 1 another tab does, 2 the browser
// keeps nothing here (private browsing, storage switched off).
if (typeof window === 'object' && typeof document === 'object') Module.preRun.push(function () {
  var folder = '/home/web_user/.local/share/wildclan';
  var answer = 0;
  Module.storeAnswer = function () { return answer; };
  FS.mkdirTree(folder);
  try {
    FS.mount(IDBFS, {}, folder);
  } catch (e) {
    answer = 2;
    console.warn('Wildclan: the browser keeps no saves here (' + e + ')');
    return;
  }
  var waiting = 2;
  function ready() { if (--waiting === 0) removeRunDependency('wildclan-store'); }
  addRunDependency('wildclan-store');
  FS.syncfs(true, function (error) {
    if (error) {
      answer = 2;
      console.warn('Wildclan: the browser keeps no saves here (' + (error.name || error) + ')');
    } else {
      owned(folder + '/prefs.db');
    }
    ready();
  });
  // The store notes beside it which file its journal was written for, by the file's number in the
  // file system; copied back into memory the file has a new number. The folder comes back as one
  // copy (one transaction of the browser's), so its journal is the file's own: say so.
  function owned(file) {
    try {
      var number = FS.stat(file).ino;
      if (FS.analyzePath(file + '.lock').exists) FS.writeFile(file + '.lock', 'inode ' + number + '\n');
    } catch (e) { /* no store yet */ }
  }
  if (navigator.locks) {
    navigator.locks.request('wildclan-store', { ifAvailable: true }, function (lock) {
      if (!lock && answer === 0) answer = 1;
      ready();
      // Held for as long as the page lives.
      return lock ? new Promise(function () {}) : undefined;
    });
  } else {
    ready();
  }

  var copying = false, again = false;
  Module.persistStore = function () {
    if (answer !== 0) return;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      var problem = error ? 'the browser did not keep the last save (' + (error.name || error.message || error) + ')' : '';
      if (error) console.warn('Wildclan: ' + problem);
      if (Module.calledRun) Module.ccall('wc_store_persisted', null, ['string'], [problem]);
      if (again) { again = false; Module.persistStore(); }
    });
  };
});
