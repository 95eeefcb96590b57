// Practice's worker: the search library with one judge for the worker's
// life, so a total proven once answers at once the next time. The library
// posts the deck and each judgement itself; this hands it the page's
// messages, which wait for "ready". Threads as in solver_worker.js.
"use strict";
const build = self.crossOriginIsolated ? "solver-threads.js" : "solver.js";
importScripts(build);
createSolver({ mainScriptUrlOrBlob: build }).then((solver) => {
  // Texts through the library's inboxes, by br_inbox's numbers (inbox.js).
  const [moves, tried, kept, json] = [0, 1, 2, 3].map((which) =>
    inboxWriter(solver, solver._br_inbox(which), solver._br_inbox_size(which)));
  const deck = solver.cwrap("br_practice_deck", null, ["number", "number", "number", "number"]);
  const learn = solver.cwrap("br_practice_learn", null, ["number", "number"]);
  const judge = solver.cwrap("br_practice_judge", null, ["number", "number", "number", "number", "number", "number"]);
  const hint = solver.cwrap("br_practice_hint", null, ["number"]);
  const tasks = {
    deck: (m) => deck(...kept(m.kept ?? ""), ...json(m.add ? JSON.stringify(m.add) : "")),
    learn: (m) => learn(...json(JSON.stringify(m.known))),
    judge: (m) => judge(m.id, ...moves(m.moves), ...tried(m.tried), m.index ?? -1),
    hint: (m) => hint(m.index),
  };
  onmessage = (e) => tasks[e.data.kind](e.data);
  postMessage({ kind: "ready", threads: solver._br_threads() });
});
