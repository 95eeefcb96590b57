// Practice on the page's own field: a position of a reviewed game is set up
// there and played on with the game's own taps and keys, each move judged by
// proof in a Web Worker of its own. Either the game from one of its moves on
// ("Try again from here"), or the deck of the positions where the player's
// games lost points, kept in this browser from one day to the next. The
// worker writes every text; this lays them out, and announces a judgement
// only once it is settled. page_more.js loads it when first needed.

const DECK_KEY = "brammelot.practiceDeck";
// The player's own game while practice holds the field, back when it ends.
const OWN_KEY = "brammelot.practiceOwn";
const STEPS = ["Show which stone", "Show where it lands", "Show the best line"];

const look = document.createElement("link");
look.rel = "stylesheet";
look.href = "practice.css";
document.head.append(look);

let page = null; // call, byId, replaced, stored, store: handed over by page_more.js
let worker = null;
let ready = null;
let section = null;
let deck = null; // the worker's last deck message
let mode = null; // { index, id, tried, done } on a deck's position; { from, entries } trying again
let nextId = 1;
let latest = null; // the review's last message, for its rows' buttons

const stored = (key) => page.stored(key) ?? "";
const store = (key, value) => page.store(key, value);
const $ = (id) => page.byId(id);
const plural = (n, word) => `${n} ${word}${n === 1 ? "" : "s"}`;
const seconds = (ms) => (ms / 1000).toFixed(1);

function send(message) {
  if (!worker) {
    worker = new Worker("practice_worker.js");
    ready = new Promise((resolve) => {
      worker.onmessage = ({ data }) => {
        if (data.kind === "ready") {
          section.dataset.threads = data.threads;
          resolve();
        } else {
          take(data);
        }
      };
    });
    worker.onerror = (e) => settle(`The search stopped: ${e.message}.`);
  }
  ready.then(() => worker.postMessage(message));
}

function take(message) {
  if (message.kind === "deck")
    takeDeck(message);
  else if (message.kind === "judgement")
    takeJudgement(message);
  else
    settle(`Not judged: ${message.reason}.`);
}

// Said once, by the live region: a settled judgement or a step of the answer.
function settle(text) {
  $("practice-progress").textContent = "";
  $("practice-said").textContent = text;
}

function open(title) {
  if (!section) {
    section = document.createElement("section");
    section.id = "practice";
    section.setAttribute("aria-labelledby", "practice-title");
    section.innerHTML = `<h2 id="practice-title"></h2>
<p id="practice-prompt"></p>
<ol id="practice-moves"></ol>
<p id="practice-progress"></p>
<p id="practice-said" role="status"></p>
<ol id="practice-hints"></ol>
<p class="practice-actions"><button id="practice-hint" type="button"></button>
<button id="practice-back" type="button">Back</button>
<button id="practice-next" type="button">Next position</button>
<button id="practice-end" type="button">Back to my game</button></p>
<p id="practice-count"></p>`;
    $("stale").before(section);
    $("practice-hint").addEventListener("click", () => {
      mode.asked = true;
      send({ kind: "hint", index: mode.index });
    });
    $("practice-back").addEventListener("click", back);
    $("practice-next").addEventListener("click", nextPosition);
    $("practice-end").addEventListener("click", end);
  }
  section.hidden = false;
  $("practice-title").textContent = title;
  $("practice-moves").replaceChildren();
  $("practice-hints").replaceChildren();
  $("practice-prompt").textContent = "";
  $("practice-count").textContent = "";
  settle("");
  if (!stored(OWN_KEY))
    store(OWN_KEY, page.call.moves() || " ");
  // On a phone the field comes into view, the practice right under it.
  scrollTo({ top: 0, behavior: "instant" });
}

function setField(moves, what) {
  page.call.playMoves(moves);
  page.replaced(what, "");
}

// The deck: the kept one, with a reviewed game's positions (or none) added.
function practiseDeck(add) {
  open("Practise my mistakes");
  mode = { index: null, add };
  $("practice-prompt").textContent = "Setting up the deck…";
  send({ kind: "deck", kept: stored(DECK_KEY), add });
}

function takeDeck(message) {
  deck = message;
  if (message.refused)
    return refuseKept(message.refused);
  store(DECK_KEY, message.positions.length || message.solved_at_first_try ? message.text : "");
  offerKept();
  if (mode?.index === null)
    showPosition(firstUnsolved(-1));
  else if (mode?.index !== undefined)
    showDeckState();
}

// A kept deck too long to be one stays as it is until the player says to
// forget it; then the deck starts afresh, with what was to be added.
function refuseKept(reason) {
  const add = mode?.add ?? null;
  mode = { index: -1, done: true };
  $("practice-prompt").textContent = `${reason}.`;
  settle(`${reason}.`);
  const forget = Object.assign(document.createElement("button"), { id: "practice-forget", type: "button" });
  forget.textContent = "Forget the kept deck";
  forget.addEventListener("click", () => {
    store(DECK_KEY, "");
    forget.remove();
    practiseDeck(add);
  });
  $("practice-count").replaceChildren(forget);
  $("practice-hint").hidden = true;
  $("practice-next").hidden = true;
  $("practice-back").hidden = true;
}

// The first position not yet solved after `index`, going round; -1 for none.
function firstUnsolved(index) {
  const n = deck.positions.length;
  for (let i = 1; i <= n; ++i) {
    const at = (index + i + n) % n;
    if (!deck.positions[at].solved)
      return at;
  }
  return -1;
}

function showPosition(index) {
  mode = { index, id: 0, tried: "", done: index < 0 };
  settle("");
  $("practice-moves").replaceChildren();
  if (index < 0) {
    $("practice-prompt").textContent = deck.positions.length ? "Every position of the deck is solved."
      : "The deck is empty: review a game that lost points, then Practise my mistakes.";
  } else {
    const position = deck.positions[index];
    setField(position.moves, `Practice, position ${index + 1} of ${deck.positions.length}`);
    $("practice-prompt").textContent = `${position.prompt} The game played ${position.played} here.`;
  }
  showDeckState();
}

function showDeckState() {
  const position = deck.positions[mode.index];
  const hints = position?.hints ?? [];
  const shown = $("practice-hints");
  const before = shown.children.length;
  shown.replaceChildren(...hints.map((text) => Object.assign(document.createElement("li"), { textContent: text })));
  if (hints.length > before && mode.asked)
    settle(hints[hints.length - 1]);
  mode.asked = false;
  const button = $("practice-hint");
  button.hidden = !position || position.solved || hints.length >= STEPS.length;
  button.textContent = STEPS[hints.length] ?? "";
  $("practice-back").hidden = true;
  $("practice-next").hidden = !deck.positions.some((p, i) => !p.solved && i !== mode.index);
  $("practice-count").textContent = `${plural(deck.unsolved, "position")} to practise;`
    + ` ${deck.solved_at_first_try} solved at the first try.`;
}

function nextPosition() {
  showPosition(firstUnsolved(mode.index ?? -1));
}

// A move made on the field, as page_more.js hears of every change.
export function moved() {
  if (!mode)
    return;
  const moves = page.call.moves();
  if (mode.from !== undefined)
    playedOn(moves);
  else if (mode.index !== null && mode.index >= 0)
    tried(moves);
}

function tried(moves) {
  const position = deck.positions[mode.index];
  const prefix = position.moves ? `${position.moves},` : "";
  if (moves === position.moves || moves === prefix + mode.tried || mode.done)
    return;
  if (!moves.startsWith(prefix))
    return leave();
  const made = moves.slice(prefix.length).split(",");
  // One move at a time: the field keeps the one being judged.
  if (mode.tried || made.length > 1) {
    mode.tried ||= made[0];
    setField(prefix + mode.tried, `${mode.tried} is being judged`);
    return;
  }
  mode.tried = made[0];
  mode.id = nextId++;
  $("practice-progress").textContent = `${mode.tried}: judging…`;
  send({ kind: "judge", id: mode.id, moves: position.moves, tried: mode.tried, index: mode.index });
}

function takeJudgement(m) {
  section.dataset.lastMs = m.done ? String(Math.round(m.ms)) : section.dataset.lastMs ?? "";
  if (mode?.from !== undefined)
    return judgedOn(m);
  if (!mode || m.id !== mode.id)
    return;
  if (!m.done) {
    $("practice-progress").textContent = `${m.tried}: proving… ${m.text}.`;
    return;
  }
  const position = deck.positions[mode.index];
  const took = `Proven in ${seconds(m.ms)} s.`;
  if (m.keeps_best) {
    mode.done = true;
    settle(`${m.tried} ${m.text}. Solved.`);
  } else {
    mode.tried = "";
    settle(`${m.tried} ${m.text} points. Try again.`);
    setField(position.moves, "The position is back");
  }
  $("practice-progress").textContent = took;
}

// Trying again from row `row` of the review: the game's moves before it,
// then the player's, each judged; the review's proven lines answer at once.
function tryFrom(row) {
  const review = latest;
  const game = page.byId("analysis").dataset.moves.split(",");
  const before = game.slice(0, row).join(",");
  open(`Try again from move ${row + 1}`);
  const known = review.moves.flatMap((m, j) => (j >= row && m.best_before !== null
    ? [{ moves: game.slice(0, j).join(","), line: m.best_line, best: m.best_before }] : []));
  send({ kind: "learn", known });
  mode = { from: before, entries: [] };
  setField(before, `Try again from move ${row + 1}`);
  $("practice-prompt").textContent = `Play on from move ${row + 1}: each move is judged against the best`
    + " play from where it is made. Save keeps the new game.";
  $("practice-hint").hidden = true;
  $("practice-next").hidden = true;
  $("practice-back").hidden = true;
}

function playedOn(moves) {
  const prefix = mode.from ? `${mode.from},` : "";
  if (moves !== mode.from && !moves.startsWith(prefix))
    return leave();
  const mine = moves === mode.from ? [] : moves.slice(prefix.length).split(",");
  const first = mode.from ? mode.from.split(",").length : 0;
  let same = 0;
  while (same < mode.entries.length && same < mine.length && mode.entries[same].tried === mine[same])
    ++same;
  for (const gone of mode.entries.splice(same))
    gone.item.remove();
  for (let i = same; i < mine.length; ++i) {
    const entry = { id: nextId++, tried: mine[i], move: first + i + 1, item: document.createElement("li") };
    entry.item.textContent = `Move ${entry.move}, ${entry.tried}: judging…`;
    $("practice-moves").append(entry.item);
    mode.entries.push(entry);
    send({ kind: "judge", id: entry.id, moves: [mode.from, ...mine.slice(0, i)].filter(Boolean).join(","),
      tried: entry.tried });
  }
  $("practice-back").hidden = mine.length === 0;
}

function judgedOn(m) {
  const entry = mode.entries.find((e) => e.id === m.id);
  if (!entry)
    return;
  entry.item.textContent = `Move ${entry.move}, ${m.tried}: ${m.text}${m.done ? "" : " (proving)"}.`;
  entry.item.classList.toggle("lost-points", m.done && !m.keeps_best);
  if (m.done)
    settle(`Move ${entry.move}, ${m.tried} ${m.text}.`);
}

// Takes the player's last move back, never past the position set up.
function back() {
  const moves = page.call.moves();
  if (mode?.from === undefined || moves === mode.from)
    return;
  setField(moves.split(",").slice(0, -1).join(","), "A move taken back");
}

function close() {
  mode = null;
  worker?.terminate();
  worker = null;
  section.hidden = true;
}

// Practice ends, the player's own game back on the field.
function end() {
  const own = stored(OWN_KEY).trim();
  store(OWN_KEY, "");
  close();
  setField(own, "Your game is back");
}

// Another game on the field (Reset, a link, a file) ends practice, and keeps it.
function leave() {
  store(OWN_KEY, "");
  close();
}

// The deck kept from before, beside the page's own buttons.
function offerKept() {
  let button = page.byId("practise-kept");
  let count = 0;
  try {
    count = JSON.parse(stored(DECK_KEY) || "{}").positions?.length ?? 0;
  } catch {
    count = 0;
  }
  if (!button && count) {
    button = Object.assign(document.createElement("button"), { id: "practise-kept", type: "button" });
    button.addEventListener("click", () => practiseDeck(null));
    $("hint").after(button);
  }
  if (button) {
    button.hidden = !count;
    button.textContent = `Practise (${count})`;
  }
}

// What the review offers: its mistakes once proven, and any row to try again from.
export function offer(kind, detail) {
  const panel = page.byId("analysis");
  if (kind === "reviewed") {
    latest = detail;
    const n = detail.practice?.positions?.length ?? 0;
    if (!n || page.byId("practise-mistakes"))
      return;
    const button = Object.assign(document.createElement("button"), { id: "practise-mistakes", type: "button" });
    button.textContent = `Practise my mistakes (${n})`;
    button.addEventListener("click", () => practiseDeck(latest.practice));
    panel.querySelector("#summary").after(button);
  } else {
    latest = detail.review;
    let button = page.byId("try-again");
    if (!button) {
      button = Object.assign(document.createElement("button"), { id: "try-again", type: "button" });
      button.addEventListener("click", () => tryFrom(+button.dataset.row));
      panel.querySelector("#position").after(button);
    }
    button.dataset.row = detail.row;
    button.textContent = `Try again from move ${detail.row + 1}`;
  }
}

export function wire(handed) {
  page = handed;
  offerKept();
  return { offer, moved };
}
