// The worker's side: one task per worker, sent by the page once the search
// library is ready. The library posts its figures itself as they firm up.
// Threads need a cross-origin isolated page; elsewhere the one-thread build.
"use strict";
const build = self.crossOriginIsolated ? "solver-threads.js" : "solver.js";
importScripts(build);
// The threads' own workers load the build itself, not this script.
createSolver({ mainScriptUrlOrBlob: build }).then((solver) => {
  const tasks = {
    review: solver.cwrap("br_review", null, ["string"]),
    hint: solver.cwrap("br_hint", null, ["string"]),
  };
  onmessage = (e) => tasks[e.data.kind](e.data.moves);
  postMessage({ kind: "ready", threads: solver._br_threads() });
});
