// Runs inside the game's module, before main: the page's address picks the options, and the
// data folder (the player's progress) lives in the browser's IndexedDB.

// ?scene=NAME opens a scene directly. ?scene=NAME&bench=FRAMES instead runs that level's
// recorded solution headless for FRAMES frames, as fast as it goes, with throw-away progress
// (tests/web/bench.mjs times it). ?feed=URL reads the promotion feed from a server on this
// machine (http://127.0.0.1:PORT/... only, for trying a feed locally). #level=CODE opens a
// shared level. No other option comes from the address.
(function () {
  var args = ['--data-dir', '/data'];
  var query = typeof location !== 'undefined' ? new URLSearchParams(location.search) : null;
  var scene = query && query.get('scene');
  var bench = query && query.get('bench');
  if (scene && /^[A-Za-z0-9_-]{1,64}$/.test(scene)) {
    if (bench && /^[0-9]{1,6}$/.test(bench)) {
      args = ['--data-dir', '/tmp/bench', '--headless', '--scene', scene,
        '--replay', '/content/solutions/' + scene + '.replay', '--frames', bench];
    } else {
      args.push('--scene', scene);
    }
  }
  var feed = query && query.get('feed');
  if (feed && /^http:\/\/127\.0\.0\.1:[0-9]{1,5}\/[A-Za-z0-9_.\/-]{0,200}$/.test(feed)) args.push('--feed', feed);
  // #level=CODE opens a shared level (added to the player's levels first).
  var hash = typeof location !== 'undefined' ? location.hash : '';
  var code = /^#level=([A-Za-z0-9_-]{1,65536})$/.exec(hash || '');
  if (code && !bench) args.push('--open-code', code[1]);
  Module['arguments'] = args;
  var initialized = Module['onRuntimeInitialized'];
  Module['onRuntimeInitialized'] = function () {
    Module['inkfallMainStart'] = performance.now();
    if (initialized) initialized();
  };
  Module['postRun'] = [function () { Module['inkfallMainEnd'] = performance.now(); }];
})();

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  // main waits until the saved files are back in the folder.
  addRunDependency('inkfall-data');
  FS.syncfs(true, function (err) {
    if (err) console.error('inkfall: saved progress could not be read: ' + err);
    removeRunDependency('inkfall-data');
  });
});

// Copies the data folder to IndexedDB; the store calls it after every committed write. One copy
// at a time: writes that land during a copy get one more copy after it.
(function () {
  var busy = false, again = false;
  Module['inkfallPersisted'] = 0;
  Module['inkfallPersistIdle'] = function () { return !busy && !again; };
  Module['inkfallPersist'] = function () {
    if (busy) { again = true; return; }
    busy = true;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.error('inkfall: progress could not be saved: ' + err);
      else Module['inkfallPersisted']++;
      if (again) { again = false; Module['inkfallPersist'](); }
    });
  };
  // A tab going away gets one last copy (the store already copied after each write).
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && Module['calledRun']) Module['inkfallPersist']();
    });
  }
})();

// Back: while the game is not on its first screen the page keeps one history entry of its own,
// so the browser's back (an installed app's back gesture) comes here instead of leaving: the
// game takes its own back step (the one of Escape and a phone's back key). At the first screen
// there is no entry, and back leaves the page as usual.
(function () {
  if (typeof window === 'undefined' || !window.history || !history.pushState) return;
  var held = false, home = true, dropping = false;
  function hold() {
    if (!home && !held) {
      history.pushState({ inkfall: true }, '');
      held = true;
    }
  }
  Module['inkfallScreen'] = function (name, isHome) {
    Module['inkfallScreenName'] = name;
    home = isHome;
    if (home && held) {
      held = false;
      dropping = true;  // the game went home by a button: take the entry back
      history.back();
    }
    hold();
  };
  window.addEventListener('popstate', function () {
    if (dropping) { dropping = false; return; }
    held = false;
    if (Module['_inkfall_back']) Module['_inkfall_back']();
    // A step that closed a panel stays on this screen: hold an entry for the next back.
    setTimeout(hold, 250);
  });
})();

// A hidden page runs no frames and plays no sound. SDL tells the game the window went away, and
// it opens its pause when the page shows again: the player resumes with a tap.
(function () {
  if (typeof document === 'undefined') return;
  document.addEventListener('visibilitychange', function () {
    if (!Module['calledRun'] || !Module['pauseMainLoop']) return;
    if (document.visibilityState === 'hidden') {
      Module['pauseMainLoop']();
      // The sound stops with the frames; a tap brings it back (web/shell.html).
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'running') sdl.audioContext.suspend();
    } else {
      Module['resumeMainLoop']();
    }
  });
})();
