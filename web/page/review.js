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
<p id="key" hidden></p>
<table id="position" aria-label="Position"></table>
<div id="line" hidden>
<p id="line-said" role="status"></p>
<div id="line-steps" role="group" aria-label="Step through the best line">
<button id="line-first" type="button">Start</button>
<button id="line-back" type="button">◀ Back</button>
<button id="line-forward" type="button">Forward ▶</button>
<button id="line-last" type="button">End</button>
</div>
<p id="line-note" hidden>The proof has since found a better line: Start shows it.</p>
</div>`;
  panel.querySelector("#cancel").addEventListener("click", () => cancel("Cancelled."));
  wireSteps();
}

// A cell of text, as the page's own elements are made: never parsed as HTML.
function element(tag, text, className) {
  const e = document.createElement(tag);
  e.textContent = text;
  if (className)
    e.className = className;
  return e;
}

// The field's squares, laid out once and then only filled, like the table.
function layOutPosition(field) {
  const head = document.createElement("tr");
  const corner = element("th", "");
  corner.append(element("span", "Row", "hidden-title"));
  head.append(corner, ...field.files.map((f) => element("th", f)));
  const rows = [head];
  field.ranks.forEach((rank) => {
    const tr = document.createElement("tr");
    tr.append(element("th", rank), ...field.files.map(() => element("td", "")));
    rows.push(tr);
  });
  panel.querySelector("#position").replaceChildren(...rows);
}

// What the marks mean: at a move of the game, the move played and a better
// one; on the best line, the jump just made and the next one. Drawn solid and
// dashed with their own shapes, and said in each square's name.
const MEANINGS = {
  game: {
    key: "On the field: ▲ the stone moved, ● where it landed, ✕ the stones it jumped;"
      + " △ ○ ✕ dashed, a better move.",
    words: { from: "moved from", to: "landed", jumped: "jumped", "better-from": "better move from",
      "better-to": "better move to", "better-jumped": "jumped by the better move" },
  },
  line: {
    key: "On the field: ▲ ● ✕ the jump just made; △ ○ ✕ dashed, the line's next jump.",
    words: { from: "jumped from", to: "landed", jumped: "taken", "better-from": "next jump from",
      "better-to": "next jump to", "better-jumped": "taken by the next jump" },
  },
};

// A position, with the squares the worker marks: from, to and jumped, and
// better_from, better_to and better_jumped.
function showPosition(field, stones, marks, meaning, title) {
  const table = panel.querySelector("#position");
  if (!table.rows.length)
    layOutPosition(field);
  table.setAttribute("aria-label", title);
  const classes = new Map();
  const mark = (square, name) => {
    if (square !== null && square !== undefined)
      classes.set(square, [...(classes.get(square) ?? []), name]);
  };
  for (const name of ["from", "to", "better-from", "better-to"])
    mark(marks?.[name.replace("-", "_")], name);
  for (const name of ["jumped", "better-jumped"])
    for (const square of marks?.[name.replace("-", "_")] ?? [])
      mark(square, name);
  const words = MEANINGS[meaning].words;
  const width = field.files.length;
  field.squares.forEach((name, i) => {
    const td = table.rows[Math.floor(i / width) + 1].cells[(i % width) + 1];
    const marked = classes.get(i) ?? [];
    td.textContent = stones[i] ? String(stones[i]) : "";
    td.className = marked.join(" ");
    td.title = name;
    td.setAttribute("aria-label", [name, stones[i] || "empty", ...marked.map((m) => words[m])].join(", "));
  });
  panel.querySelector("#key").textContent = MEANINGS[meaning].key;
  panel.querySelector("#key").hidden = !marks;
}

let review = null; // the worker's last message
let shownRow = -1;
// The best line being stepped through: its steps as they were when the row
// was chosen, kept while the player is on them, and the step shown (0 for the
// position before the move).
let line = { steps: [], step: 0 };

const moveName = (i) => `move ${i + 1}, ${review.moves[i].cells[1]}`;
const sameLine = (a, b) => a.length === b.length && a.every((s, k) => s.move === b[k].move);

// The position of the step shown, its marks, and the steppers' state.
function drawLineStep() {
  const move = review.moves[shownRow];
  const { steps, step } = line;
  if (step === 0)
    showPosition(review.field, move.board, move.marks, "game", `Position before ${moveName(shownRow)}`);
  else {
    const made = steps[step - 1];
    const next = steps[step];
    showPosition(review.field, made.board, {
      from: made.from, to: made.to, jumped: made.jumped,
      better_from: next?.from, better_to: next?.to, better_jumped: next?.jumped,
    }, "line", `Best line from before ${moveName(shownRow)}, after jump ${step} of ${steps.length}`);
  }
  const off = { "line-first": step === 0, "line-back": step === 0,
    "line-forward": step === steps.length, "line-last": step === steps.length };
  // Kept focusable at either end, so the keys never lose their place.
  for (const [id, disabled] of Object.entries(off))
    panel.querySelector(`#${id}`).setAttribute("aria-disabled", String(disabled));
  panel.querySelector("#line").hidden = false;
  panel.querySelector("#line-note").hidden = step === 0 || sameLine(steps, move.line_steps);
}

// What the step shown is, in words: said when the player moves to it.
function lineStepText() {
  const { steps, step } = line;
  if (step === 0)
    return `Before ${moveName(shownRow)}. `
      + (steps.length ? `The best line found from here has ${steps.length} jumps: Forward steps through it.`
        : "No line is found from here yet.");
  const points = steps.slice(0, step).reduce((sum, s) => sum + s.points, 0);
  return `Best line, jump ${step} of ${steps.length}: ${steps[step - 1].move}, ${steps[step - 1].points} points,`
    + ` ${points} in all${step === steps.length ? ": the line's end" : ""}.`;
}

function stepTo(step) {
  if (shownRow < 0)
    return;
  if (line.step === 0 && step > 0)
    line.steps = review.moves[shownRow].line_steps;
  line.step = Math.max(0, Math.min(step, line.steps.length));
  if (line.step === 0)
    line.steps = review.moves[shownRow].line_steps;
  drawLineStep();
  panel.querySelector("#line-said").textContent = lineStepText();
}

// The steppers, and the keys that step while they or the row have the focus.
const STEP_KEYS = { Home: () => 0, ArrowLeft: () => line.step - 1, ArrowRight: () => line.step + 1, End: () => Infinity };

function stepKey(e) {
  if (!STEP_KEYS[e.key])
    return;
  e.preventDefault();
  stepTo(STEP_KEYS[e.key]());
}

function wireSteps() {
  const steps = { "line-first": () => 0, "line-back": () => line.step - 1,
    "line-forward": () => line.step + 1, "line-last": () => Infinity };
  for (const [id, to] of Object.entries(steps))
    panel.querySelector(`#${id}`).addEventListener("click", () => stepTo(to()));
  panel.querySelector("#line-steps").addEventListener("keydown", stepKey);
}

// The row the player chose: its position, the start of its best line.
function showRow(i) {
  shownRow = i;
  [...panel.querySelector("#review-table").tBodies[0].rows].forEach((tr, r) => {
    tr.classList.toggle("shown", r === i);
    tr.setAttribute("aria-current", String(r === i));
  });
  line = { steps: review.moves[i].line_steps, step: 0 };
  stepTo(0);
  panel.dispatchEvent(new CustomEvent("review-row", { detail: { row: i, review } }));
}

// A new message under the row shown: the position's marks firm up; a line
// being stepped through stays as it was, with a note once a better one is found.
function refreshRow() {
  if (line.step === 0)
    line.steps = review.moves[shownRow].line_steps;
  drawLineStep();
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
    tr.addEventListener("keydown", (e) => {
      if (e.key === "Enter")
        showRow(i);
      else if (shownRow === i && e.key.startsWith("Arrow"))
        stepKey(e);
    });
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
    refreshRow();
  else if (first)
    showPosition(review.field, review.summary.board, null, "game", "Position after the last move");
  const seconds = ((performance.now() - started) / 1000).toFixed(1);
  const settled = review.moves.filter((m) => m.proven).length;
  panel.dataset.firstTableMs ??= String(Math.round(performance.now() - started));
  panel.querySelector("#pending").hidden = !review.moves.some((m) => m.cells.includes("…"));
  if (review.done) {
    panel.querySelector("#progress").textContent = `Review proven in ${seconds} s${onThreads()}.`;
    panel.querySelector("#settled").textContent = `Review proven. ${panel.querySelector("#summary").textContent}`;
    panel.querySelector("#cancel").hidden = true;
    panel.dataset.done = "review";
    panel.dispatchEvent(new CustomEvent("reviewed", { detail: review }));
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
  line = { steps: [], step: 0 };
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
