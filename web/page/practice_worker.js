// Practice's worker: the search library with one judge for the worker's
// life, so a total proven once answers at once the next time. The library
// posts the deck and each judgement itself; this hands it the page's
// messages, which wait for "ready". Threads as in solver_worker.js.
"use strict";
const build = self.crossOriginIsolated ? "solver-threads.js" : "solver.js";
importScripts(build);
createSolver({ mainScriptUrlOrBlob: build }).then((solver) => {
  const deck = solver.cwrap("br_practice_deck", null, ["string", "string"]);
  const learn = solver.cwrap("br_practice_learn", null, ["string"]);
  const judge = solver.cwrap("br_practice_judge", null, ["number", "string", "string", "number"]);
  const hint = solver.cwrap("br_practice_hint", null, ["number"]);
  const tasks = {
    deck: (m) => deck(m.kept ?? "", m.add ? JSON.stringify(m.add) : ""),
    learn: (m) => learn(JSON.stringify(m.known)),
    judge: (m) => judge(m.id, m.moves, m.tried, m.index ?? -1),
    hint: (m) => hint(m.index),
  };
  onmessage = (e) => tasks[e.data.kind](e.data);
  postMessage({ kind: "ready", threads: solver._br_threads() });
});
