// The player's data folder in the browser: /data is kept in IndexedDB. One tab at a time has
// it, as one game at a time has a data folder on the desktop: the page takes the store's lock
// before it opens the store, and a second tab says the game is open elsewhere until the player
// tries again with the first one closed (two tabs would each write back their whole copy over
// the other's). The folder is read in before the game starts. Each save ends with a rename of
// the finished file over the old one (a damaged file set aside is renamed too); after a frame
// with such a rename the folder is written back, so a reload or a closed tab finds the last
// save. Written after the frame, not at the rename, because the save's temporary files must be
// gone by the time the folder is read.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('idbfs');
  takeStore(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('towerrider: saved progress could not be read: ' + err);
      removeRunDependency('idbfs');
    });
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

// Calls `open` once this tab holds the store's lock, for the page's whole life. Until then the
// page shows that the game is open in another tab, with a button to try again.
function takeStore(open) {
  var name = 'towerrider-store';
  var note = document.getElementById('elsewhere');
  var again = document.getElementById('again');
  var trying = false;
  function answer(granted) {
    trying = false;
    again.disabled = false;
    note.hidden = granted;
    if (granted) open();
  }
  function attempt() {
    if (trying) return;
    trying = true;
    again.disabled = true;
    if (navigator.locks) {
      navigator.locks.request(name, {ifAvailable: true}, function (lock) {
        answer(lock !== null);
        // Held until the page goes.
        return lock ? new Promise(function () {}) : undefined;
      });
    } else {
      holdByVersion(name, answer);
    }
  }
  again.addEventListener('click', attempt);
  attempt();
}

// Without the Web Locks API: every tab opens a small database of its own one version up and
// keeps it open. An upgrade waits ("blocked") while another tab holds an older connection, so a
// blocked upgrade means the game is open there; the upgrade goes through once that tab is gone,
// and the next try finds this tab holding it.
var heldVersion = null, waitingVersion = false;
function holdByVersion(name, answer) {
  if (heldVersion) return answer(true);
  if (waitingVersion) return answer(false);
  // No IndexedDB at all: nothing is kept, so nothing can be written over either.
  if (!self.indexedDB) return answer(true);
  var probe = indexedDB.open(name);
  // IndexedDB refused (as in some browsers' private windows): the store cannot be kept either.
  probe.onerror = function () { answer(true); };
  probe.onsuccess = function () {
    var version = probe.result.version;
    probe.result.close();
    var told = false;
    var upgrade = indexedDB.open(name, version + 1);
    upgrade.onblocked = function () {
      waitingVersion = true;
      if (!told) told = true, answer(false);
    };
    upgrade.onsuccess = function () {
      waitingVersion = false;
      heldVersion = upgrade.result;
      // Kept open when a newer tab asks: that tab is then told the game is open here.
      heldVersion.onversionchange = function () {};
      if (!told) told = true, answer(true);
    };
    upgrade.onerror = function () {
      waitingVersion = false;
      if (told) return;
      told = true;
      // Another tab went one version up first: again from its version.
      if (upgrade.error && upgrade.error.name === 'VersionError') holdByVersion(name, answer);
      else answer(true);
    };
  };
}
