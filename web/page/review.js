// The review and the hint, loaded only when first asked for. The search
// library runs in a Web Worker, a fresh one for each task, so Cancel ends it
// at once and the page never waits on a search. Every figure the worker posts
// is a range that already holds; a single number is a proven one.

const panel = document.getElementById("analysis");
let worker = null;

const style = document.createElement("style");
style.textContent = `
#analysis { font: 15px sans-serif; grid-column: 1 / -1; }
#analysis table { border-collapse: collapse; margin: 6px 0; }
#review-table { width: 100%; font-size: 14px; }
#review-table th, #review-table td { padding: 4px 5px; border-bottom: 1px solid var(--line); text-align: right; }
#review-table tbody tr { cursor: pointer; }
#review-table tr.shown { background: var(--highlight); color: var(--highlighted-text); }
#position td, #position th { width: 26px; height: 26px; text-align: center; border: 1px solid var(--line); }
#position td { background: var(--base); font: bold 16px var(--serif); }
#position .from { outline: 3px solid #d08a00; outline-offset: -3px; }
#position .to { background: #f3d28a; color: #000; }
#position .better-from { outline: 3px solid #1f9a4a; outline-offset: -3px; }
#position .better-to { background: #9fd9b0; color: #000; }
.key-played { color: #b57400; } .key-better { color: #1f7a3a; }
#analysis button { min-height: 32px; }
`;
document.head.appendChild(style);

const range = ([low, high]) => (low === high ? `${low}` : `${low}–${high}`);
const percent = (value) => `${(100 * value).toFixed(1)}%`;

function cancel(text) {
  if (!worker)
    return;
  worker.terminate();
  worker = null;
  panel.querySelector("#progress").textContent = text;
  panel.querySelector("#cancel").hidden = true;
}

function setUp(title) {
  panel.hidden = false;
  panel.innerHTML = `<h2>${title}</h2>
<p role="status"><span id="progress">Starting…</span> <button id="cancel" type="button">Cancel</button></p>
<p id="summary"></p>
<table id="review-table"></table>
<p id="key" hidden>On the field: <span class="key-played">the move played</span>,
<span class="key-better">a better move</span>.</p>
<table id="position" aria-label="Position before the move"></table>`;
  panel.querySelector("#cancel").addEventListener("click", () => cancel("Cancelled."));
}

function name(index) {
  return String.fromCharCode(65 + (index % 9)) + (Math.floor(index / 9) + 1);
}

function indexOf(square) {
  return (+square[1] - 1) * 9 + (square.charCodeAt(0) - 65);
}

// The position before a move, its played move and any better one marked.
function showPosition(stones, played, better) {
  const table = panel.querySelector("#position");
  const marks = new Map();
  const mark = (jump, from, to) => {
    if (!jump)
      return;
    const [a, b] = jump.split("-");
    marks.set(indexOf(a), (marks.get(indexOf(a)) ?? "") + " " + from);
    marks.set(indexOf(b), (marks.get(indexOf(b)) ?? "") + " " + to);
  };
  mark(played, "from", "to");
  mark(better, "better-from", "better-to");
  let html = "<tr><th></th>" + [..."ABCDEFGHI"].map((c) => `<th>${c}</th>`).join("") + "</tr>";
  for (let row = 0; row < 9; ++row) {
    html += `<tr><th>${row + 1}</th>`;
    for (let col = 0; col < 9; ++col) {
      const i = row * 9 + col;
      html += `<td class="${marks.get(i) ?? ""}" title="${name(i)}">${stones[i] || ""}</td>`;
    }
    html += "</tr>";
  }
  table.innerHTML = html;
  panel.querySelector("#key").hidden = !played;
}

let shownRow = -1;
function drawReview(review, started) {
  const table = panel.querySelector("#review-table");
  const { summary } = review;
  const share = summary.optimum[0] === summary.optimum[1]
    ? percent(summary.score / summary.optimum[0])
    : `${percent(summary.score / summary.optimum[1])}–${percent(summary.score / summary.optimum[0])}`;
  const rest = summary.finished ? "" : `, ${range(summary.rest)} more still to be had`;
  panel.querySelector("#summary").textContent = `Score ${summary.score} of a best game of ${range(summary.optimum)}`
    + ` (${share})${rest}; lost ${range(summary.lost)} points`
    + (review.done ? ` in ${review.moves.filter((m) => m.lost[0] > 0).length} moves.` : ".");
  table.innerHTML = "<thead><tr><th>Move</th><th>Played</th><th>Points</th><th>Best before</th><th>Lost</th>"
    + "<th>Better move</th></tr></thead><tbody>"
    + review.moves.map((m) => `<tr tabindex="0"><td>${m.move}</td><td>${m.played}</td><td>${m.points}</td>`
      + `<td>${range(m.best_before)}</td><td>${range(m.lost)}</td>`
      + `<td>${m.best_move ? `${m.best_move} (${m.best_points})` : m.lost[1] > 0 ? "…" : ""}</td></tr>`).join("")
    + "</tbody>";
  const rows = [...table.tBodies[0].rows];
  rows.forEach((tr, i) => {
    const show = () => {
      shownRow = i;
      rows.forEach((r) => r.classList.toggle("shown", r === tr));
      showPosition(review.moves[i].board, review.moves[i].played, review.moves[i].best_move);
    };
    tr.addEventListener("click", show);
    tr.addEventListener("keydown", (e) => e.key === "Enter" && show());
  });
  if (shownRow >= 0 && rows[shownRow])
    rows[shownRow].click();
  else if (!table.dataset.shown)
    showPosition(summary.board, null, null);
  table.dataset.shown = "1";
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  const settled = review.moves.filter((m) => m.proven).length;
  panel.dataset.firstTableMs ??= String(Math.round(performance.now() - started));
  if (review.done) {
    panel.querySelector("#progress").textContent = `Review proven in ${seconds} s${onThreads()}.`;
    panel.querySelector("#cancel").hidden = true;
    panel.dataset.done = "review";
    worker.terminate();
    worker = null;
  } else {
    panel.querySelector("#progress").textContent = `Proving… ${settled} of ${review.moves.length} moves settled, ${seconds} s.`;
  }
}

// The worker runs two threads where the page is cross-origin isolated.
const onThreads = () => (panel.dataset.threads > 1 ? ` on ${panel.dataset.threads} threads` : "");

function drawHint(hint, started) {
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  const move = hint.move ? `${hint.move} (${hint.points} points)` : "none: the game is over";
  panel.querySelector("#summary").textContent = `${hint.done ? "Best move" : "Good move so far"}: ${move};`
    + ` the most still to be had: ${range(hint.total)} points.`;
  if (hint.done) {
    panel.querySelector("#progress").textContent = `Proven in ${seconds} s${onThreads()}.`;
    panel.querySelector("#cancel").hidden = true;
    panel.dataset.done = "hint";
    worker.terminate();
    worker = null;
  } else {
    panel.querySelector("#progress").textContent = `Proving… ${seconds} s.`;
  }
}

// Starts a review of the game's moves ("D4-A1,H4-D4"), or a hint from where
// they lead; whatever ran before is cancelled.
export function start(kind, moves) {
  cancel("");
  shownRow = -1;
  delete panel.dataset.done;
  delete panel.dataset.firstTableMs;
  delete panel.dataset.threads;
  setUp(kind === "review" ? "Review" : "Hint");
  const started = performance.now();
  worker = new Worker("solver_worker.js");
  worker.onmessage = ({ data }) => {
    if (data.kind === "ready") {
      panel.dataset.threads = data.threads;
      worker.postMessage({ kind, moves });
    } else if (data.kind === "review")
      drawReview(data, started);
    else if (data.kind === "hint")
      drawHint(data, started);
    else
      cancel(`The search stopped: ${data.reason}.`);
  };
  worker.onerror = (e) => cancel(`The search stopped: ${e.message}.`);
}
