// The player's data folder in the browser: /data is kept in IndexedDB. It is read in before the
// game starts, and written back after every file the game saves (each save ends with a rename of
// the finished file over the old one), so a reload or a closed tab finds the last save.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('towerrider: saved progress could not be read: ' + err);
    removeRunDependency('idbfs');
  });
  var syncing = false, again = false;
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('towerrider: progress could not be stored: ' + err);
      Module['savedCount'] = (Module['savedCount'] || 0) + 1;
      if (again) { again = false; sync(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename.call(FS, from, to);
    if (to.startsWith('/data/')) sync();
  };
});
