// Page side of the browser build: the command line from the address's query, the save folder in
// the browser's persistent storage, and writing it back after every save.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  var args = ['--data-dir', '/data'];
  // Only whole numbers and scene names pass: the query is outside input.
  var seed = query.get('seed');
  if (seed !== null && /^[0-9]{1,20}$/.test(seed)) args.push('--seed', seed);
  var now = query.get('now');
  if (now !== null && /^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}$/.test(now)) args.push('--now', now);
  if (query.get('fixed') === '1') args.push('--fixed-step');
  Module.lumenDriven = query.get('driven') === '1';
  var scene = query.get('scene');
  if (scene !== null && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push('--scene', scene);
  Module.arguments = args;

  // Every atomic write asks for a write-back; one runs at a time, after the current frame (so a
  // journal and the files it covers go out together), and the writes asked for meanwhile go in
  // the next one.
  var requested = 0, saved = 0, syncing = false, timer = false;
  function schedule() {
    if (!timer) { timer = true; setTimeout(writeBack, 0); }
  }
  function writeBack() {
    timer = false;
    if (syncing) return;  // its end takes what came meanwhile
    syncing = true;
    var upTo = requested;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('lumenhaus: saving to the browser storage failed: ' + err);
      else saved = upTo;
      // After a failure the next save tries again.
      if (!err && saved < requested) schedule();
    });
  }
  Module.lumenPersist = function () {
    requested++;
    schedule();
  };
  /** True once everything written so far is in the browser storage. */
  Module.lumenSaved = function () { return saved === requested; };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('lumen-saves');
    FS.syncfs(true, function (err) {
      if (err) console.error('lumenhaus: the saved game cannot be read: ' + err);
      removeRunDependency('lumen-saves');
    });
  });
  if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') Module.lumenPersist();
    });
  }
})();
