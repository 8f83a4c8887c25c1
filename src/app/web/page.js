// The page's side of the browser build, run before the game's main:
// - the player's folder /profile lives on IndexedDB: filled from it before main starts,
//   copied back after each write of the settings store (BrowserPage::syncProfile);
// - sound may start only after a gesture: SDL's audio resumes itself on the first touch,
//   click or key (emscripten's autoResumeAudioContext, linked in by src/app/CMakeLists.txt);
// - page arguments: ghostline.html?arg=--log&arg=--level&arg=1 become the program's.
Module.arguments = new URLSearchParams(location.search).getAll('arg');
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/profile');
  FS.mount(IDBFS, {}, '/profile');
  Module.addRunDependency('ghostline-profile');
  FS.syncfs(true, function (err) {
    if (err) console.error('ghostline: cannot read the saved progress: ' + err);
    Module.removeRunDependency('ghostline-profile');
  });
});

(function () {
  var busy = false, again = false;
  Module.ghostlineSaves = 0; // copies finished: the browser test waits on it
  Module.ghostlineSyncProfile = function sync() {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('ghostline: cannot save the progress: ' + err);
      else Module.ghostlineSaves++;
      if (again) { again = false; sync(); }
    });
  };
})();
