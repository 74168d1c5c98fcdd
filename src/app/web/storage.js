// The player's data folder in the browser: /data is kept in IndexedDB. It is read in before the
// game starts. Each save ends with a rename of the finished file over the old one (a damaged
// file set aside is renamed too); after a frame with such a rename the folder is written back,
// so a reload or a closed tab finds the last save. Written after the frame, not at the rename,
// because the save's temporary files must be gone by the time the folder is read.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('idbfs');
  FS.syncfs(true, function (err) {
    if (err) console.warn('towerrider: saved progress could not be read: ' + err);
    removeRunDependency('idbfs');
  });
  var syncing = false, wanted = false, failures = 0;
  function sync() {
    syncing = true;
    wanted = false;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        // Most likely a file that went away while it was being read (a worker's save): again
        // a little later, and said once it keeps failing.
        if (++failures === 5) console.warn('towerrider: progress could not be stored: ' + err);
        wanted = true;
      } else {
        failures = 0;
      }
      if (wanted) setTimeout(sync, err ? 100 : 0);
    });
  }
  function request() {
    if (wanted) return;
    wanted = true;
    if (!syncing) setTimeout(sync, 0);
  }
  // For the page's tests: true until everything saved so far is in IndexedDB.
  Module['storagePending'] = function () { return wanted || syncing; };
  var rename = FS.rename;
  FS.rename = function (from, to) {
    rename.call(FS, from, to);
    if (to.startsWith('/data/')) request();
  };
});
