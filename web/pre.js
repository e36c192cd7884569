// Saves live in the browser's storage (IndexedDB): read into /save before the game starts, and
// written back whenever the game wrote its settings file or the page was hidden.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function (err) {
    if (err) console.error('cannot read the saved progress: ' + err);
    removeRunDependency('saves');
  });
});

Module.savesStored = 0;  // how many copies reached the storage (the browser test waits on it)
(function () {
  var busy = false, again = false;
  Module.syncBusy = function () { return busy || again; };
  Module.syncSaves = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('cannot store the progress: ' + err);
      else Module.savesStored++;
      if (again) { again = false; Module.syncSaves(); }
    });
  };
})();

document.addEventListener('visibilitychange', function () {
  if (runtimeInitialized) Module._tinycare_page_hidden(document.hidden ? 1 : 0);
});
