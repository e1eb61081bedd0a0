// Before everything else: under node, the program's files (its data package among them) are found
// beside its script, wherever node was started from.
if (typeof process === 'object' && typeof window !== 'object' && typeof importScripts !== 'function') {
  var Module = typeof Module !== 'undefined' ? Module : {};
  if (!Module.locateFile) Module.locateFile = function (file) { return require('path').join(__dirname, file); };
}
