// What the page needs beside its first view: links that carry a game, the
// first visit's walk-through, and the service worker that keeps the page for
// offline use. page.js loads it once the field is drawn and hands it its own.

export function wire({ call, byId, cellAt, say, replaced, analyse, countMoves, FIELD, LINK_LIMIT, tables, stored, store }) {
  const guide = byId("guide");
  // A first visit walks through one move: the 1 on E7 over the 5 on D8 to C9.
  // The page shows its first step before the core loads (index.html).
  let walk = byId("guide").hidden ? null : {};
  function walkThrough() {
    if (!walk)
      return;
    const moves = call.moves();
    const picked = call.caption(4);
    let text = "";
    let square = "";
    if (moves === "" && picked !== "E7") {
      text = "Try it: pick the 1 on E7.";
      square = "E7";
    } else if (moves === "" && picked === "E7") {
      text = "Now pick C9: the 1 jumps over the one stone between, the 5 on D8.";
      square = "C9";
    } else if (moves === "E7-C9") {
      text = "5 points: the 5 left the field. Nine moves to go.";
    } else {
      walk = null;
    }
    for (const old of tables[FIELD].querySelectorAll("td.guided"))
      old.classList.remove("guided");
    if (square)
      cellAt(FIELD, square.charCodeAt(0) - 64, +square[1]).classList.add("guided");
    guide.textContent = text;
    guide.hidden = !walk;
  }

  // Asks the player a yes or no in a dialog over the page; Escape is a no.
  function ask(question, yesText, onYes, onNo) {
    const dialog = document.createElement("dialog");
    dialog.id = "ask";
    dialog.setAttribute("aria-labelledby", "ask-text");
    dialog.innerHTML = '<p id="ask-text"></p><p class="choices"><button id="ask-yes" type="button"></button>'
      + ' <button id="ask-no" type="button" autofocus>Keep my game</button></p>';
    byId("rules").after(dialog);
    byId("ask-text").textContent = question;
    byId("ask-yes").textContent = yesText;
    for (const id of ["ask-yes", "ask-no"])
      byId(id).addEventListener("click", () => dialog.close(id));
    dialog.addEventListener("close", () => {
      dialog.remove();
      (dialog.returnValue === "ask-yes" ? onYes : onNo)();
    });
    dialog.showModal();
  }

  // A link may carry a game: #moves=D7-I2,H8-H3, and &review to review it.
  // The fragment goes once read. A link that cannot be played changes
  // nothing, and one never replaces a game under way without a yes.
  function openLink() {
    const fragment = location.hash.slice(1);
    if (!fragment)
      return;
    history.replaceState(null, "", location.pathname + location.search);
    if (fragment.length > LINK_LIMIT) {
      say(`The link was not opened: it carries ${fragment.length} characters where a game needs at most ${LINK_LIMIT}.`);
      return;
    }
    const link = new URLSearchParams(fragment);
    const linked = link.get("moves");
    if (linked === null)
      return;
    const fault = call.checkMoves(linked);
    if (fault) {
      say(`The link was not opened: ${fault}.`);
      return;
    }
    const open = () => {
      call.playMoves(linked);
      replaced("Game from the link", "");
      if (link.has("review"))
        analyse("review");
    };
    const kept = call.moves();
    if (!kept || kept === linked)
      return open();
    const n = countMoves(linked);
    const k = countMoves(kept);
    ask(`The link holds a game of ${n} move${n === 1 ? "" : "s"}. Play it in place of your game of`
        + ` ${k} move${k === 1 ? "" : "s"}? Yours is then gone, unless you saved it.`,
    "Play the link's game", open, () => say("The link's game was not opened; your game goes on."));
  }

  // Offline after one visit: the service worker keeps the page, the core and
  // the search. A newer page waits until the player reloads.
  function installable() {
    if (!("serviceWorker" in navigator))
      return;
    const update = byId("update");
    const offer = (waiting) => {
      update.hidden = false;
      byId("reload").onclick = () => waiting.postMessage("take over");
    };
    navigator.serviceWorker.register("service_worker.js").then((registration) => {
      if (registration.waiting && navigator.serviceWorker.controller)
        offer(registration.waiting);
      registration.addEventListener("updatefound", () => {
        const installing = registration.installing;
        installing.addEventListener("statechange", () => {
          if (installing.state === "installed" && navigator.serviceWorker.controller)
            offer(installing);
        });
      });
    }, () => {});
    let reloading = false;
    navigator.serviceWorker.addEventListener("controllerchange", () => {
      if (!update.hidden && !reloading) {
        reloading = true;
        location.reload();
      }
    });
  }

  // Share, once a game is over: a mark for each move by the points it lost,
  // the score against the best game, and the game's link; no moves spelled
  // out. The figures are the review's, so it waits for its proof.
  const MARKS = [[0, "🟩"], [4, "🟨"], [9, "🟧"], [Infinity, "🟥"]];
  async function share() {
    const moves = call.moves();
    const panel = byId("analysis");
    const proven = () => panel.dataset.done === "review" && panel.dataset.moves === moves;
    if (!proven()) {
      if (panel.dataset.kind !== "review" || panel.dataset.moves !== moves || panel.hidden || panel.dataset.done)
        await analyse("review");
      say("Share waits for the review's proof.");
      while (!proven()) {
        await new Promise((wake) => setTimeout(wake, 250));
        if (call.moves() !== moves || panel.dataset.moves !== moves)
          return;
        if (byId("cancel").hidden && !proven())
          return say("Not shared: the review was stopped before its proof.");
      }
    }
    const table = byId("review-table");
    const lostAt = [...table.tHead.rows[0].cells].findIndex((c) => c.dataset.key === "lost");
    const lost = [...table.tBodies[0].rows].map((r) => +r.cells[lostAt].textContent);
    const best = byId("summary").querySelector("[data-key='best_game']").dataset.figure;
    const link = new URL(`index.html#moves=${moves}`, location.href).href;
    const text = `Brammelot ${call.caption(2)} of ${best}\n`
      + lost.map((n) => MARKS.find(([most]) => n <= most)[1]).join("") + `\n${link}`;
    try {
      if (navigator.share)
        await navigator.share({ text });
      else
        await navigator.clipboard.writeText(text);
      say(navigator.share ? "Shared." : "The result is copied: paste it anywhere.");
    } catch (error) {
      say(error.name === "AbortError" ? "" : `Not shared: ${error.message}.`);
    }
  }

  // An answer is about the moves it was asked for: a hint goes once the game
  // moves on, a review says it is of an earlier game.
  function answersFollow() {
    practice?.moved();
    const panel = byId("analysis");
    const note = byId("stale");
    const asked = panel.dataset.moves;
    if (asked === undefined || panel.hidden)
      return;
    if (call.moves() === asked) {
      note.hidden = true;
    } else if (panel.dataset.kind === "hint") {
      panel.hidden = true;
    } else {
      const n = countMoves(asked);
      note.textContent = `This review is of an earlier game of ${n} move${n === 1 ? "" : "s"},`
        + " not of the one on the field: Review again for this one.";
      note.hidden = false;
    }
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
    say(`Saved as ${link.download} in your downloads.`);
  }

  // Only the first bytes matter: the checker refuses anything longer than a
  // result file, and says so.
  async function openFile(file) {
    const bytes = new Uint8Array(await file.slice(0, 101).arrayBuffer());
    const fault = call.open(file.name, bytes, bytes.length);
    if (fault)
      say(`${file.name} was not opened: ${fault}.`);
    else
      replaced(`Opened ${file.name}`, "");
  }

  // Practice, with its own look and worker, loads with the first review that
  // offers it, or at once where a deck is kept from before.
  let practice = null;
  const practise = () => import("./practice.js").then((m) => (practice ??= m.wire({ call, byId, replaced, stored, store })));
  for (const kind of ["reviewed", "review-row"])
    byId("analysis").addEventListener(kind, (e) => practise().then((p) => p.offer(kind, e.detail)));
  if (stored("brammelot.practiceDeck"))
    practise();

  return { walkThrough, openLink, installable, share, answersFollow, save, openFile };
}
