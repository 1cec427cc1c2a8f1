// Runs before the game: mounts the data directory on IndexedDB and loads what an earlier
// visit stored there, and gives the game Module.flingkeepStore() to copy it back; turns
// the page's visibility into the game's pause and resume; starts the sound and full
// screen on the gestures that allow them; reports the game's frames to the page.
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
  // A hidden page is the application in the background, at the moment it is hidden: a
  // hidden tab runs no frame, so the game could not see it at its next one. The game
  // pauses (and ends its session then), the sound holds, and what there is is stored, as
  // a hidden tab may be closed without notice; shown again, the game resumes.
  var soundHeld = false;
  document.addEventListener('visibilitychange', function () {
    if (!Module.calledRun) return;
    var hidden = document.visibilityState === 'hidden';
    if (Module._flingkeep_application_pause) Module._flingkeep_application_pause(hidden ? 1 : 0);
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (hidden && context && context.state === 'running') { soundHeld = true; context.suspend(); }
    if (!hidden && soundHeld && context) { soundHeld = false; context.resume(); }
    if (hidden) Module.flingkeepStore();
  });
})();

(function () {
  // Sound: browsers start it only after a gesture that counts as one. SDL asks for it on
  // the first touchstart, mousedown or keydown, which a phone's Chrome does not count (it
  // counts touchend): so every such gesture asks again until the sound runs.
  function unlockSound() {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === 'suspended') context.resume();
  }
  // A phone plays full screen, upright, from the first touch on.
  var askedFullScreen = false;
  function fullScreen() {
    if (askedFullScreen) return;
    askedFullScreen = true;
    var page = document.documentElement;
    var request = page.requestFullscreen || page.webkitRequestFullscreen;
    if (!request || !window.matchMedia('(pointer: coarse)').matches || document.fullscreenElement ||
        window.matchMedia('(display-mode: fullscreen)').matches) return;
    Promise.resolve(request.call(page, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('portrait');
    }).catch(function () {});
  }
  ['touchend', 'pointerup', 'mouseup', 'keydown', 'click'].forEach(function (type) {
    document.addEventListener(type, unlockSound, true);
  });
  document.addEventListener('touchend', fullScreen, true);
})();

// Frame times of the game, for the page's own checks (window.flingkeepFrames).
window.flingkeepFrames = { count: 0, totalMs: 0, maxMs: 0, firstAt: 0, recent: [] };
Module.flingkeepFrame = function (ms) {
  var f = window.flingkeepFrames;
  if (f.count === 0) {
    f.firstAt = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
  f.count += 1;
  f.totalMs += ms;
  if (ms > f.maxMs) f.maxMs = ms;
  f.recent.push(ms);
  if (f.recent.length > 600) f.recent.shift();
};
