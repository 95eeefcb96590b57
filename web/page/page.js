// The page around the game: it draws the texts the core holds and hands the
// core the player's clicks and keys. The rule, the log and the score live in
// the core only. The build appends this to the core's loader.

(async () => {
  "use strict";
  const core = await createBrammelot();
  const FIELD = 0;
  const LOG = 1;
  const DRAG_STEP_MS = 60;
  const intoInbox = inboxWriter(core, core._bm_inbox(), core._bm_inbox_size());
  const handedIn = (take) => (text) => take(...intoInbox(text));
  const keyCall = core.cwrap("bm_key", "number", ["number", "number", "number", "number"]);
  const openCall = core.cwrap("bm_open", "string", ["number", "number", "array", "number"]);
  const call = {
    press: core.cwrap("bm_press", null, ["number", "number", "number"]),
    pressCurrent: core.cwrap("bm_press_current", null, ["number"]),
    enter: core.cwrap("bm_enter", null, ["number", "number", "number"]),
    step: core.cwrap("bm_step", null, ["number", "number", "number"]),
    key: (grid, name, ctrl) => keyCall(grid, ...intoInbox(name), ctrl),
    reset: core.cwrap("bm_reset", null, []),
    cols: core.cwrap("bm_cols", "number", ["number"]),
    rows: core.cwrap("bm_rows", "number", ["number"]),
    cell: core.cwrap("bm_cell", "string", ["number", "number", "number"]),
    currentCol: core.cwrap("bm_current_col", "number", ["number"]),
    currentRow: core.cwrap("bm_current_row", "number", ["number"]),
    caption: core.cwrap("bm_caption", "string", ["number"]),
    resultName: core.cwrap("bm_result_name", "string", []),
    resultText: core.cwrap("bm_result_text", "string", []),
    over: core.cwrap("bm_over", "number", []),
    refusal: core.cwrap("bm_refusal", "string", []),
    moves: core.cwrap("bm_moves", "string", []),
    playMoves: handedIn(core.cwrap("bm_play_moves", "string", ["number", "number"])),
    checkMoves: handedIn(core.cwrap("bm_check_moves", "string", ["number", "number"])),
    targets: core.cwrap("bm_targets", "string", []),
    open: (name, bytes, length) => openCall(...intoInbox(name), bytes, length),
  };

  const byId = (id) => document.getElementById(id);
  const tables = [byId("field"), byId("log")];
  const labels = [1, 2, 4, 5].map((n) => [n, byId("label" + n)]);
  const status = byId("status");
  const rules = byId("rules");
  const guide = byId("guide");
  const panel = byId("analysis");
  const staleNote = byId("stale");
  const showTargets = byId("show-targets");
  // The narrow, touch layout of style.css.
  const phone = matchMedia("(max-width: 469px), (pointer: coarse)");

  // The browser may refuse storage (private windows, settings): the game
  // then simply is not kept.
  const MOVES_KEY = "brammelot.moves";
  const RULES_KEY = "brammelot.rulesRead";
  const TARGETS_KEY = "brammelot.hideTargets";
  // A game's link is under 80 characters; anything much longer is not one,
  // and the core is never handed it.
  const LINK_LIMIT = 200;
  const stored = (key) => {
    try {
      return localStorage.getItem(key);
    } catch {
      return null;
    }
  };
  const store = (key, value) => {
    try {
      if (value)
        localStorage.setItem(key, value);
      else
        localStorage.removeItem(key);
    } catch {
      // not kept
    }
  };

  const say = (text) => {
    status.textContent = text;
  };
  const countMoves = (moves) => (moves ? moves.split(",").length : 0);
  const gameOver = () => `Game over — ${call.caption(2)} points.`;

  // Row 0 and column 0 are headers, as in the window's grids.
  function build(grid) {
    const table = tables[grid];
    for (let r = 0; r < call.rows(grid); ++r) {
      const tr = table.insertRow();
      for (let c = 0; c < call.cols(grid); ++c) {
        const header = r === 0 || c === 0;
        const cell = document.createElement(header ? "th" : "td");
        if (header)
          cell.setAttribute("role", r === 0 ? "columnheader" : "rowheader");
        else
          cell.tabIndex = -1;
        // An empty corner still heads the column of row numbers, for those
        // who hear the grid.
        if (!r && !c && !call.cell(grid, 0, 0)) {
          cell.innerHTML = '<span class="hidden-title">Row</span>';
          cell.dataset.corner = "";
        }
        cell.dataset.col = c;
        cell.dataset.row = r;
        tr.appendChild(cell);
      }
    }
  }

  function cellAt(grid, col, row) {
    return tables[grid].rows[row].cells[col];
  }

  // The picked stone's square and its targets, as [col, row] keys "c,r".
  function squareKey(name) {
    return name ? `${name.charCodeAt(0) - 64},${name.slice(1)}` : "";
  }

  function renderGrid(grid) {
    const table = tables[grid];
    const col = call.currentCol(grid);
    const row = call.currentRow(grid);
    const picked = grid === FIELD ? squareKey(call.caption(4)) : "";
    const targets = new Set(grid === FIELD && picked && showTargets.checked
      ? call.targets().split(",").map(squareKey) : []);
    for (const tr of table.rows) {
      for (const cell of tr.cells) {
        if (cell.dataset.corner !== undefined)
          continue;
        const text = call.cell(grid, +cell.dataset.col, +cell.dataset.row);
        if (cell.textContent !== text)
          cell.textContent = text;
        if (grid !== FIELD || cell.tagName !== "TD")
          continue;
        const key = `${cell.dataset.col},${cell.dataset.row}`;
        cell.classList.toggle("picked", key === picked);
        cell.classList.toggle("target", targets.has(key));
        const name = call.cell(FIELD, +cell.dataset.col, 0) + call.cell(FIELD, 0, +cell.dataset.row);
        const label = `${name}, ${text || "empty"}${key === picked ? ", picked" : ""}`
          + `${targets.has(key) ? ", a target" : ""}`;
        if (cell.getAttribute("aria-label") !== label)
          cell.setAttribute("aria-label", label);
      }
    }
    const current = cellAt(grid, col, row);
    for (const old of table.querySelectorAll("td.current")) {
      if (old !== current) {
        old.classList.remove("current");
        old.tabIndex = -1;
        old.removeAttribute("aria-selected");
      }
    }
    current.classList.add("current");
    current.tabIndex = 0;
    current.setAttribute("aria-selected", "true");
    if (table.contains(document.activeElement) && document.activeElement !== current)
      current.focus();
  }

  function render() {
    byId("share").hidden = !call.over();
    renderGrid(FIELD);
    renderGrid(LOG);
    for (const [n, label] of labels) {
      const text = call.caption(n);
      if (label.textContent !== text)
        label.textContent = text;
    }
  }

  // After each input: keep the moves, and say what the input came to.
  let keptMoves = "";
  function settle() {
    render();
    const moves = call.moves();
    const refusal = call.refusal();
    if (moves !== keptMoves) {
      keptMoves = moves;
      store(MOVES_KEY, moves);
      foldRules();
      say(call.over() ? gameOver() : "");
      more?.answersFollow();
    } else if (refusal) {
      say(refusal + ".");
    } else if (call.caption(4)) {
      say("");
    }
    more?.walkThrough();
  }

  function foldRules() {
    rules.open = false;
    store(RULES_KEY, "1");
  }

  // Moves from storage, a link or a file replace the game in one go.
  function replaced(what, fault) {
    keptMoves = call.moves();
    store(MOVES_KEY, keptMoves);
    render();
    more?.answersFollow();
    more?.walkThrough();
    const n = countMoves(keptMoves);
    const made = `${what}: ${n} move${n === 1 ? "" : "s"}.`;
    say(fault ? `${what}: ${fault}; the ${n} move${n === 1 ? "" : "s"} before it played.`
        : call.over() ? `${made} ${gameOver()}` : made);
  }

  // The square under a point, or null off the squares.
  function squareAt(grid, x, y) {
    const cell = document.elementFromPoint(x, y)?.closest("td");
    return cell && tables[grid].contains(cell) ? cell : null;
  }

  // A press on a square selects it; held down, every square the pointer
  // enters is selected in turn, and off the squares the selection steps
  // towards the pointer every 60 ms, as in the window.
  function wireMouse(grid) {
    const table = tables[grid];
    let pointer = null;
    let stepper = 0;

    const stopStepping = () => {
      clearInterval(stepper);
      stepper = 0;
    };
    const stepTowardsPointer = () => {
      const first = cellAt(grid, 1, 1).getBoundingClientRect();
      const last = cellAt(grid, call.cols(grid) - 1, call.rows(grid) - 1).getBoundingClientRect();
      const towards = (p, low, high) => (p < low ? -1 : p > high ? 1 : 0);
      call.step(grid, towards(pointer.x, first.left, last.right), towards(pointer.y, first.top, last.bottom));
      settle();
    };

    // A finger's quick second tap is a tap of its own, not half a double click.
    let pointerType = "mouse";
    table.addEventListener("pointerdown", (e) => {
      pointerType = e.pointerType;
    });
    table.addEventListener("mousedown", (e) => {
      // The window's grid takes the focus on any press, without the browser's
      // text selection; the second press of a double click selects nothing.
      e.preventDefault();
      cellAt(grid, call.currentCol(grid), call.currentRow(grid)).focus();
      const cell = e.target.closest("td");
      if (e.button !== 0 || (pointerType === "mouse" && e.detail % 2 === 0) || !cell || cell.dataset.row === "0")
        return;
      pointer = { x: e.clientX, y: e.clientY };
      const wasOver = call.over();
      call.press(grid, +cell.dataset.col, +cell.dataset.row);
      settle();
      if (grid === FIELD && wasOver)
        say(`${gameOver()} Reset starts a new game.`);
    });
    document.addEventListener("mousemove", (e) => {
      if (!pointer)
        return;
      pointer = { x: e.clientX, y: e.clientY };
      const cell = squareAt(grid, e.clientX, e.clientY);
      if (cell) {
        stopStepping();
        call.enter(grid, +cell.dataset.col, +cell.dataset.row);
        settle();
      } else if (!stepper) {
        stepper = setInterval(stepTowardsPointer, DRAG_STEP_MS);
      }
    });
    document.addEventListener("mouseup", (e) => {
      if (e.button !== 0 || !pointer)
        return;
      pointer = null;
      stopStepping();
      const cell = squareAt(grid, e.clientX, e.clientY);
      if (cell) {
        call.enter(grid, +cell.dataset.col, +cell.dataset.row);
        settle();
      }
    });
    table.addEventListener("focusout", (e) => {
      if (!table.contains(e.relatedTarget)) {
        pointer = null;
        stopStepping();
      }
    });
  }

  // Keys move the current cell; Space and Enter select it in the field.
  function wireKeys(grid) {
    tables[grid].addEventListener("keydown", (e) => {
      if (e.altKey || e.metaKey)
        return;
      if (call.key(grid, e.key, e.ctrlKey ? 1 : 0)) {
        e.preventDefault();
        render();
      } else if (e.key === " " || e.key === "Enter") {
        e.preventDefault();
        if (grid === FIELD && !e.repeat) {
          call.pressCurrent(grid);
          settle();
        }
      }
    });
  }

  // Save and opening a file live in page_more.js, loaded by the first use.
  const save = () => loadMore().then(() => more.save());
  const openFile = (file) => loadMore().then(() => more.openFile(file));

  function wireFiles() {
    const picker = byId("file");
    byId("open").addEventListener("click", () => picker.click());
    picker.addEventListener("change", () => {
      if (picker.files.length)
        openFile(picker.files[0]);
      picker.value = "";
    });
    const page = document.body;
    page.addEventListener("dragover", (e) => {
      e.preventDefault();
      page.classList.add("dropping");
    });
    page.addEventListener("dragleave", () => page.classList.remove("dropping"));
    page.addEventListener("drop", (e) => {
      e.preventDefault();
      page.classList.remove("dropping");
      if (e.dataTransfer.files.length)
        openFile(e.dataTransfer.files[0]);
    });
  }

  // The review and the hint, with the search behind them, load only when
  // first asked for; page_more.js follows whether the answer still fits.
  let analysis = null;
  async function analyse(kind) {
    analysis ??= await import("./review.js");
    await loadMore();
    staleNote.hidden = true;
    panel.dataset.moves = call.moves();
    panel.dataset.kind = kind;
    analysis.start(kind, panel.dataset.moves);
    // On a phone the answer would start below the screen: it comes into view.
    const box = panel.getBoundingClientRect();
    if (box.top < 0 || box.top > innerHeight - 120)
      panel.scrollIntoView({ block: "start", behavior: "instant" });
  }

  // Links, the first visit's walk-through and the offline copy: not needed
  // for the first view, so loaded beside it, and waited for only when a
  // link or a first visit needs them at once.
  let more = null;
  const loadMore = () => import("./page_more.js").then((m) => (more ??= m.wire({
    call, byId, cellAt, say, replaced, analyse, countMoves, FIELD, LINK_LIMIT, tables, stored, store,
  })));

  async function restore() {
    const kept = stored(MOVES_KEY);
    if (kept && kept.length <= LINK_LIMIT) {
      replaced("Your game goes on", call.playMoves(kept));
      guide.hidden = true;
    }
    if (location.hash || !guide.hidden) {
      await loadMore();
      more.openLink();
      more.walkThrough();
    }
    addEventListener("hashchange", () => loadMore().then(() => more.openLink()));
  }

  // The Tab order follows the screen's: on a phone the log comes below the
  // buttons and the answers, on a desktop it stands beside the field.
  function arrange() {
    if (phone.matches)
      panel.after(tables[LOG]);
    else
      byId("save").before(tables[LOG]);
  }

  for (const grid of [FIELD, LOG]) {
    build(grid);
    wireMouse(grid);
    wireKeys(grid);
  }
  byId("reset").addEventListener("click", () => {
    call.reset();
    settle();
    say("");
  });
  showTargets.checked = !stored(TARGETS_KEY);
  showTargets.addEventListener("change", () => {
    store(TARGETS_KEY, showTargets.checked ? "" : "1");
    render();
  });
  arrange();
  phone.addEventListener("change", arrange);
  byId("save").addEventListener("click", save);
  byId("review").addEventListener("click", () => analyse("review"));
  byId("hint").addEventListener("click", () => analyse("hint"));
  byId("share").addEventListener("click", () => loadMore().then(() => more.share()));
  wireFiles();
  if (stored(RULES_KEY))
    rules.open = false;
  rules.addEventListener("toggle", () => {
    if (!rules.open)
      store(RULES_KEY, "1");
  });
  render();
  await restore();
  // The window starts with the field's first square holding the focus.
  if (!byId("ask"))
    cellAt(FIELD, 1, 1).focus();
  for (const button of document.querySelectorAll("button[disabled]"))
    button.disabled = false;
  loadMore().then(() => more.installable(), () => {});
  document.body.dataset.state = "playable";
  performance.mark("playable");
})().catch((error) => {
  // Without its core the page cannot play at all; say so instead of an empty field.
  document.body.dataset.state = "failed";
  document.querySelector(".window").textContent = `Brammelot could not start: ${error}`;
});
