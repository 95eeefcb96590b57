// The worker's side: one task per worker, sent by the page once the search
// library is ready. The library posts its figures itself as they firm up.
createSolver().then((solver) => {
  "use strict";
  const tasks = {
    review: solver.cwrap("br_review", null, ["string"]),
    hint: solver.cwrap("br_hint", null, ["string"]),
  };
  onmessage = (e) => tasks[e.data.kind](e.data.moves);
  postMessage({ kind: "ready" });
});
