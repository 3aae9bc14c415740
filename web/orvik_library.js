// The page side of the browser build: the saved game's storage (IndexedDB through emscripten's
// IDBFS) and the marks the page and its test read.
mergeInto(LibraryManager.library, {
  // SDL's sound reaches these from its own inline JavaScript, which pulls in nothing: the
  // audio context resumes on the first tap or key.
  orvik_storage_mount__deps: ['$FS', '$IDBFS', '$autoResumeAudioContext', '$dynCall'],
  orvik_storage_mount: function(folder) {
    var dir = UTF8ToString(folder);
    var early = Module.orvikStorage;
    if (early && early.folder === dir) {
      // The page mounted and read it before the program started.
      _orvik_storage_loaded(early.ok ? 1 : 0);
      return;
    }
    Module.orvikStorage = { folder: dir, busy: false, again: false, flushes: 0 };
    try {
      FS.mkdirTree(dir);
      FS.mount(IDBFS, {}, dir);
    } catch (e) {
      _orvik_storage_loaded(0);
      return;
    }
    FS.syncfs(true, function(err) { _orvik_storage_loaded(err ? 0 : 1); });
  },

  orvik_storage_flush__deps: ['$FS'],
  orvik_storage_flush: function() {
    var s = Module.orvikStorage;
    if (!s) return;
    if (s.busy) { s.again = true; return; }
    var run = function() {
      s.busy = true;
      s.again = false;
      FS.syncfs(false, function(err) {
        s.busy = false;
        if (err) console.warn('orvik: the saved game could not be copied to the browser storage: ' + err);
        else s.flushes++;
        if (s.again) run();
      });
    };
    run();
  },

  orvik_mark_first_frame: function() {
    Module.orvikFirstFrame = performance.now();
  },
});
