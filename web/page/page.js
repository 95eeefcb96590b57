// The page around the game: it draws the texts the core holds and hands the
// core the player's clicks and keys. The rule, the log and the score live in
// the core only. The build appends this to the core's loader.

(async () => {
  "use strict";
  const core = await createBrammelot();
  const FIELD = 0;
  const LOG = 1;
  const DRAG_STEP_MS = 60;
  const call = {
    press: core.cwrap("bm_press", null, ["number", "number", "number"]),
    enter: core.cwrap("bm_enter", null, ["number", "number", "number"]),
    step: core.cwrap("bm_step", null, ["number", "number", "number"]),
    key: core.cwrap("bm_key", "number", ["number", "string", "number"]),
    reset: core.cwrap("bm_reset", null, []),
    cols: core.cwrap("bm_cols", "number", ["number"]),
    rows: core.cwrap("bm_rows", "number", ["number"]),
    cell: core.cwrap("bm_cell", "string", ["number", "number", "number"]),
    currentCol: core.cwrap("bm_current_col", "number", ["number"]),
    currentRow: core.cwrap("bm_current_row", "number", ["number"]),
    caption: core.cwrap("bm_caption", "string", ["number"]),
    resultName: core.cwrap("bm_result_name", "string", []),
    resultText: core.cwrap("bm_result_text", "string", []),
  };

  const byId = (id) => document.getElementById(id);
  const tables = [byId("field"), byId("log")];
  const labels = [1, 2, 4, 5].map((n) => [n, byId("label" + n)]);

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
        cell.dataset.col = c;
        cell.dataset.row = r;
        tr.appendChild(cell);
      }
    }
  }

  function cellAt(grid, col, row) {
    return tables[grid].rows[row].cells[col];
  }

  function renderGrid(grid) {
    const table = tables[grid];
    const col = call.currentCol(grid);
    const row = call.currentRow(grid);
    for (const tr of table.rows) {
      for (const cell of tr.cells) {
        const text = call.cell(grid, +cell.dataset.col, +cell.dataset.row);
        if (cell.textContent !== text)
          cell.textContent = text;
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
    renderGrid(FIELD);
    renderGrid(LOG);
    for (const [n, label] of labels) {
      const text = call.caption(n);
      if (label.textContent !== text)
        label.textContent = text;
    }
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
      render();
    };

    table.addEventListener("mousedown", (e) => {
      // The window's grid takes the focus on any press, without the browser's
      // text selection; the second press of a double click selects nothing.
      e.preventDefault();
      cellAt(grid, call.currentCol(grid), call.currentRow(grid)).focus();
      const cell = e.target.closest("td");
      if (e.button !== 0 || e.detail % 2 === 0 || !cell)
        return;
      pointer = { x: e.clientX, y: e.clientY };
      call.press(grid, +cell.dataset.col, +cell.dataset.row);
      render();
    });
    document.addEventListener("mousemove", (e) => {
      if (!pointer)
        return;
      pointer = { x: e.clientX, y: e.clientY };
      const cell = squareAt(grid, e.clientX, e.clientY);
      if (cell) {
        stopStepping();
        call.enter(grid, +cell.dataset.col, +cell.dataset.row);
        render();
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
        render();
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
          call.press(grid, call.currentCol(grid), call.currentRow(grid));
          render();
        }
      }
    });
  }

  let savedUrl = null;
  function save() {
    if (savedUrl)
      URL.revokeObjectURL(savedUrl);
    savedUrl = URL.createObjectURL(new Blob([call.resultText()], { type: "text/plain" }));
    const link = document.createElement("a");
    link.href = savedUrl;
    link.download = call.resultName();
    link.click();
  }

  for (const grid of [FIELD, LOG]) {
    build(grid);
    wireMouse(grid);
    wireKeys(grid);
  }
  byId("reset").addEventListener("click", () => {
    call.reset();
    render();
  });
  byId("save").addEventListener("click", save);
  render();
  // The window starts with the field's first square holding the focus.
  cellAt(FIELD, 1, 1).focus();
  document.body.dataset.state = "playable";
  performance.mark("playable");
})().catch((error) => {
  // Without its core the page cannot play at all; say so instead of an empty field.
  document.body.dataset.state = "failed";
  document.querySelector(".window").textContent = `Brammelot could not start: ${error}`;
});
