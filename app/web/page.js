// The page's side of the game (added before Emscripten's own code): the data folder in the browser's
// storage and the wake-ups of the frame loop. (Sound starts at the first touch: SDL resumes the
// browser's audio context then.)

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.GIN_ASSETS_DIR = '/assets';
  var language = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  ENV.LANG = language.replace('-', '_') + '.UTF-8';
  // The data folder is loaded from IndexedDB before main() runs.
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('gin-storage');
  FS.syncfs(true, function (error) {
    if (error) {
      Module.ginStorageLoadError = ginErrorText(error);
      ginSyncFailed = true; // told once at start (BrowserStorage::LoadFailure), not again at each save
    }
    removeRunDependency('gin-storage');
  });
});

function ginErrorText(error) {
  if (!error) return 'unknown error';
  return String(error.name || '') + (error.message ? ': ' + error.message : '') || String(error);
}

// One copy into IndexedDB at a time; a save during a copy is copied right after it. A refusal is told
// once, when copies begin to fail, and again only after one has succeeded.
var ginSyncing = false;
var ginSyncAgain = false;
var ginSyncFailed = false;
// Returns false while the copies fail: what was just written is not stored.
Module.ginPersist = function () {
  if (ginSyncing) { ginSyncAgain = true; return !ginSyncFailed; }
  ginSyncing = true;
  FS.syncfs(false, function (error) {
    ginSyncing = false;
    if (error && !ginSyncFailed) Module.ccall('gin_storage_failed', null, ['string'], [ginErrorText(error)]);
    ginSyncFailed = !!error;
    if (ginSyncAgain) {
      ginSyncAgain = false;
      Module.ginPersist();
    } else {
      Module.ginPersisted = (Module.ginPersisted || 0) + 1;
    }
  });
  return !ginSyncFailed;
};

// The table is laid out for a landscape screen: a viewport narrower than 4:3 (a phone held upright)
// gets the canvas at 4:3 across its width, centred, so the whole table shows at the largest size that
// fits. The game follows the canvas's size (SDL reads it at every resize).
var ginNarrowestAspect = 4 / 3;
function ginFitCanvas() {
  var canvas = Module.canvas;
  if (!canvas) return;
  var width = window.innerWidth;
  var height = window.innerHeight;
  var fitted = width / height < ginNarrowestAspect ? Math.round(width / ginNarrowestAspect) : height;
  canvas.style.width = width + 'px';
  canvas.style.height = fitted + 'px';
  canvas.style.top = Math.round((height - fitted) / 2) + 'px';
}
ginFitCanvas();
window.addEventListener('resize', ginFitCanvas, { capture: true });

(function () {
  function wake() {
    if (runtimeInitialized && Module._gin_wake) Module._gin_wake();
  }
  ['pointerdown', 'pointermove', 'pointerup', 'pointercancel', 'touchstart', 'touchmove', 'touchend',
   'touchcancel', 'mousedown', 'mousemove', 'mouseup', 'wheel', 'keydown', 'keyup', 'resize',
   'orientationchange', 'focus', 'blur', 'visibilitychange'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
  // Analytics and the deal journal are written without a preference commit: copy them on leaving.
  window.addEventListener('pagehide', function () { if (runtimeInitialized) Module.ginPersist(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && runtimeInitialized) Module.ginPersist();
  });
})();
