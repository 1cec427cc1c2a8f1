// Runs before the game: mounts the data directory on IndexedDB and loads what an earlier
// visit stored there, and gives the game Module.flingkeepStore() to copy it back.
Module.arguments = ['--content', '/content', '--data-dir', '/data'];
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('flingkeep-data');
  FS.syncfs(true, function (error) {
    if (error) console.warn('flingkeep: stored progress could not be read: ' + error);
    removeRunDependency('flingkeep-data');
  });
});

(function () {
  // One copy at a time; a change during a copy is copied right after it.
  var storing = false;
  var again = false;
  Module.flingkeepStore = function () {
    if (storing) { again = true; return; }
    storing = true;
    FS.syncfs(false, function (error) {
      storing = false;
      if (error) console.warn('flingkeep: progress could not be stored: ' + error);
      if (Module.onFlingkeepStored) Module.onFlingkeepStored(error);
      if (again) { again = false; Module.flingkeepStore(); }
    });
  };
  // A tab that is hidden may be closed without notice: store what there is.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.calledRun) Module.flingkeepStore();
  });
})();

// Frame times of the game, for the page's own checks (window.flingkeepFrames).
window.flingkeepFrames = { count: 0, totalMs: 0, maxMs: 0, firstAt: 0, recent: [] };
Module.flingkeepFrame = function (ms) {
  var f = window.flingkeepFrames;
  if (f.count === 0) f.firstAt = performance.now();
  f.count += 1;
  f.totalMs += ms;
  if (ms > f.maxMs) f.maxMs = ms;
  f.recent.push(ms);
  if (f.recent.length > 600) f.recent.shift();
};
