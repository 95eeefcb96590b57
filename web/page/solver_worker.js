// The worker's side: one task per worker, sent by the page once the search
// library is ready. The library posts its figures itself as they firm up.
// Threads need a cross-origin isolated page; elsewhere the one-thread build.
"use strict";
const build = self.crossOriginIsolated ? "solver-threads.js" : "solver.js";
importScripts(build);
// The threads' own workers load the build itself, not this script.
createSolver({ mainScriptUrlOrBlob: build }).then((solver) => {
  // The game's moves through the library's inbox 0 (inbox.js).
  const moves = inboxWriter(solver, solver._br_inbox(0), solver._br_inbox_size(0));
  const tasks = {
    review: solver.cwrap("br_review", null, ["number", "number"]),
    hint: solver.cwrap("br_hint", null, ["number", "number"]),
  };
  onmessage = (e) => tasks[e.data.kind](...moves(e.data.moves));
  postMessage({ kind: "ready", threads: solver._br_threads() });
});
