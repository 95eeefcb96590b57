// The review and the hint, loaded only when first asked for. The search
// library runs in a Web Worker, a fresh one for each task, so Cancel ends it
// at once and the page never waits on a search. The worker hands every text
// (the table's columns and cells, the summary, the hint, the squares' names)
// and says what changed since its last message; this script lays them out
// and changes only those cells. Its colours are in style.css.

const panel = document.getElementById("analysis");
let worker = null;

// Its look comes with it, kept out of the page's first view.
const look = document.createElement("link");
look.rel = "stylesheet";
look.href = "review.css";
document.head.append(look);

function cancel(text) {
  if (!worker)
    return;
  worker.terminate();
  worker = null;
  panel.querySelector("#progress").textContent = text;
  panel.querySelector("#settled").textContent = text;
  panel.querySelector("#cancel").hidden = true;
}

function setUp(title) {
  panel.hidden = false;
  // The progress changes many times a second: it is read, not announced;
  // the settled region below announces only an answer once it is proven.
  panel.innerHTML = `<h2>${title}</h2>
<p><span id="progress">Starting…</span> <button id="cancel" type="button">Cancel</button></p>
<p id="settled" class="hidden-title" role="status"></p>
<p id="summary"></p>
<table id="review-table" aria-label="The moves reviewed"></table>
<p id="pending" hidden>… : whether a better move exists is not settled yet; the proof goes on.</p>
<p id="key" hidden>On the field: <span class="key-played">▲ the stone moved, ● where it landed,
✕ the stones it jumped</span>; <span class="key-better">△ ○ a better move</span>.</p>
<table id="position" aria-label="Position before the move"></table>`;
  panel.querySelector("#cancel").addEventListener("click", () => cancel("Cancelled."));
}

// A cell of text, as the page's own elements are made: never parsed as HTML.
function element(tag, text, className) {
  const e = document.createElement(tag);
  e.textContent = text;
  if (className)
    e.className = className;
  return e;
}

// A position, with the squares the worker marks (the move played, a better move).
function showPosition(field, stones, marks) {
  const table = panel.querySelector("#position");
  const classes = new Map();
  const mark = (square, name) => {
    if (square !== null && square !== undefined)
      classes.set(square, `${classes.get(square) ?? ""} ${name}`.trim());
  };
  // The squares strictly between a jump's two ends hold the stones it takes.
  const width = field.files.length;
  const jumped = (from, to, name) => {
    if (from === null || from === undefined || to === null || to === undefined)
      return;
    const dc = Math.sign((to % width) - (from % width));
    const dr = Math.sign(Math.floor(to / width) - Math.floor(from / width));
    for (let at = from + dr * width + dc; at !== to; at += dr * width + dc)
      mark(at, name);
  };
  if (marks) {
    mark(marks.from, "from");
    mark(marks.to, "to");
    jumped(marks.from, marks.to, "jumped");
    mark(marks.better_from, "better-from");
    mark(marks.better_to, "better-to");
    jumped(marks.better_from, marks.better_to, "better-jumped");
  }
  const head = document.createElement("tr");
  const corner = element("th", "");
  corner.append(element("span", "Row", "hidden-title"));
  head.append(corner, ...field.files.map((f) => element("th", f)));
  const rows = [head];
  field.ranks.forEach((rank, row) => {
    const tr = document.createElement("tr");
    tr.append(element("th", rank));
    for (let col = 0; col < field.files.length; ++col) {
      const i = row * field.files.length + col;
      const td = element("td", stones[i] ? String(stones[i]) : "", classes.get(i));
      td.title = field.squares[i];
      td.setAttribute("aria-label", `${field.squares[i]}, ${stones[i] || "empty"}`
        + (classes.has(i) ? `, ${classes.get(i).replace(/better-/g, "better ").split(" ").join(", ")}` : ""));
      tr.append(td);
    }
    rows.push(tr);
  });
  table.replaceChildren(...rows);
  panel.querySelector("#key").hidden = !marks;
}

let review = null; // the worker's last message
let shownRow = -1;

function showRow(i) {
  shownRow = i;
  const rows = [...panel.querySelector("#review-table").tBodies[0].rows];
  rows.forEach((tr, r) => {
    tr.classList.toggle("shown", r === i);
    tr.setAttribute("aria-current", String(r === i));
  });
  showPosition(review.field, review.moves[i].board, review.moves[i].marks);
}

function markRow(tr, move) {
  tr.classList.toggle("lost-points", move.lost_points);
  tr.classList.toggle("proven", move.proven);
}

// The whole table, laid out from the worker's columns and cells.
function layOutTable() {
  const table = panel.querySelector("#review-table");
  const alignment = review.columns.map((c) => `align-${c.align}`);
  const head = document.createElement("tr");
  head.append(...review.columns.map((c, col) => {
    const th = element("th", c.title, alignment[col]);
    th.dataset.key = c.key;
    return th;
  }));
  const body = document.createElement("tbody");
  review.moves.forEach((move, i) => {
    const tr = document.createElement("tr");
    tr.tabIndex = 0;
    tr.append(...move.cells.map((cell, col) => element("td", cell, alignment[col])));
    markRow(tr, move);
    tr.addEventListener("click", () => showRow(i));
    tr.addEventListener("keydown", (e) => e.key === "Enter" && showRow(i));
    body.append(tr);
  });
  const thead = document.createElement("thead");
  thead.append(head);
  table.replaceChildren(thead, body);
}

// Only what the worker says changed: cells, rows' marks, summary items.
function updateTable(changed) {
  const rows = panel.querySelector("#review-table").tBodies[0].rows;
  for (const [row, col] of changed.cells)
    rows[row].cells[col].textContent = review.moves[row].cells[col];
  for (const row of changed.marks)
    markRow(rows[row], review.moves[row]);
}

function showSummary(changed) {
  const summary = panel.querySelector("#summary");
  const items = review.summary.items;
  const anew = !changed || summary.children.length !== items.length;
  if (anew) {
    const spans = items.map((item) => {
      const span = element("span", "");
      span.dataset.key = item.key;
      return span;
    });
    summary.replaceChildren(...spans.flatMap((span, i) => (i ? ["; ", span] : [span])));
  }
  items.forEach((item, i) => {
    if (anew || changed.summary.includes(item.key)) {
      summary.children[i].textContent = `${item.label}: ${item.text}`;
      summary.children[i].dataset.figure = item.text;
    }
  });
}

function drawReview(message, started) {
  const first = review === null;
  review = message;
  if (first || message.changed.rows) {
    layOutTable();
    showSummary(null);
  } else {
    updateTable(message.changed);
    showSummary(message.changed);
  }
  if (shownRow >= 0 && shownRow < review.moves.length)
    showRow(shownRow);
  else if (first)
    showPosition(review.field, review.summary.board, null);
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  const settled = review.moves.filter((m) => m.proven).length;
  panel.dataset.firstTableMs ??= String(Math.round(performance.now() - started));
  panel.querySelector("#pending").hidden = !review.moves.some((m) => m.cells.includes("…"));
  if (review.done) {
    panel.querySelector("#progress").textContent = `Review proven in ${seconds} s${onThreads()}.`;
    panel.querySelector("#settled").textContent = `Review proven. ${panel.querySelector("#summary").textContent}`;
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
  panel.querySelector("#summary").textContent = hint.text;
  if (hint.done) {
    panel.querySelector("#progress").textContent = `Proven in ${seconds} s${onThreads()}.`;
    panel.querySelector("#settled").textContent = hint.text;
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
  review = null;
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
