/*
 * Ties a saved game, its running review and the panels that show them into one window. openFile
 * reads a game, openGame resets the state and starts runner_, and the snapshots that come back
 * pass through takeReview into review_, from which the table, summary, line and field are drawn.
 * Two numbers say where the player is: move_ runs from 0 to the number of moves played, and step_
 * from 0 to the length of shownLine_. Code that changes move_ must call fillLine before
 * showPosition, because showPosition indexes shownLine_ with step_.
 */
#include "coach_window.h"

#include "best_line_panel.h"
#include "field_panel.h"
#include "game_status.h"
#include "practice_panel.h"
#include "replay.h"
#include "review_report.h"
#include "review_table.h"
#include "string_grid.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace brammelot::coach {

CoachWindow::CoachWindow(QSettings& settings, QWidget* parent)
    : QMainWindow(parent),
      recent_(settings),
      field_(new FieldPanel(this)),
      table_(new ReviewTable(this)),
      summary_(new QLabel(this)),
      announcer_(new GameStatus(this)),
      warning_(new QLabel(this)),
      status_(new QLabel(this)),
      progress_(new QLabel(this)),
      elapsed_(new QLabel(this)),
      cancel_(new QPushButton(tr("Cancel"), this)),
      resume_(new QPushButton(tr("Resume"), this)),
      linePanel_(new BestLinePanel(this)),
      line_(&linePanel_->list())
{
    practice_ = new PracticePanel(settings, this);
    setWindowTitle(tr("Brammelot Coach"));
    setAcceptDrops(true);

    // Moving sideways within a row keeps the same move, and a cleared current cell gives row -1;
    // neither selects anything.
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous)
            selectMove(row);
    });

    // A label reads its text as its name; what it is goes in its description.
    summary_->setAccessibleDescription(tr("Summary"));
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summary_->setFocusPolicy(Qt::StrongFocus);
    warning_->setAccessibleDescription(tr("Warning"));
    warning_->setWordWrap(true);
    warning_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    warning_->setFocusPolicy(Qt::StrongFocus);
    warning_->setStyleSheet(QStringLiteral("QLabel { color: #8a3c00; font-weight: bold; }"));
    warning_->hide();
    status_->setAccessibleDescription(tr("Review status"));
    announcer_->setShownBy({status_});
    // Progress in what is settled, and never announced: a screen reader hears
    // only how the review ends.
    progress_->setAccessibleDescription(tr("Review progress"));
    elapsed_->setAccessibleDescription(tr("Elapsed time"));
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, &CoachWindow::cancelReview);
    resume_->hide();
    connect(resume_, &QPushButton::clicked, this, &CoachWindow::resumeReview);

    // The line is read right after the table it belongs to; a warning about
    // the file right after the summary.
    setTabOrder(table_, line_);
    setTabOrder(summary_, warning_);
    // Reacts to rows the player picks in the list. Rows set through the panel's setCurrent send no
    // signal, so selectLineStep does not come back here.
    connect(line_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != step_)
            selectLineStep(row);
    });
    // Back and forward may ask for one step too few or too many; selectLineStep clamps the
    // request. The last step equals the line's length, not length minus one, because step 0 is the
    // position before the first jump.
    connect(linePanel_, &BestLinePanel::stepRequested, this, [this](BestLinePanel::Step step) {
        switch (step) {
        case BestLinePanel::Step::first: selectLineStep(0); break;
        case BestLinePanel::Step::back: selectLineStep(step_ - 1); break;
        case BestLinePanel::Step::forward: selectLineStep(step_ + 1); break;
        case BestLinePanel::Step::last: selectLineStep(static_cast<int>(shownLine_.size())); break;
        }
    });

    auto* progressRow = new QHBoxLayout;
    progressRow->addWidget(progress_, 1);
    progressRow->addWidget(elapsed_);
    progressRow->addWidget(cancel_);
    progressRow->addWidget(resume_);

    auto* right = new QVBoxLayout;
    right->addWidget(warning_);
    right->addWidget(summary_);
    right->addWidget(table_, 2);
    right->addWidget(status_);
    right->addLayout(progressRow);
    right->addWidget(linePanel_, 1);

    // The field as large as the window's height allows; the table takes the rest.
    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(field_);
    layout->addLayout(right, 1);
    setCentralWidget(central);

    // Comes before the runner can report anything, since the done handler uses the cancel and
    // resume actions made here.
    buildMenus();
    connect(linePanel_, &BestLinePanel::newLineRequested, this, &CoachWindow::showNewLine);
    auto* lineMenu = menuBar()->addMenu(tr("&Line"));
    // These are the panel's own actions, not copies, so the menu entries, buttons and shortcuts
    // share one enabled state.
    lineMenu->addActions(linePanel_->actions());

    // Ten ticks a second match the single decimal that tick shows.
    ticker_.setInterval(100);
    connect(&ticker_, &QTimer::timeout, this, &CoachWindow::tick);

    connect(&runner_, &ReviewRunner::updated, this, [this](const GameReview& review, const ReviewProgress&) {
        takeReview(review);
    });
    // Runs when a review ends, whether by itself or by a stop. The state text is set before
    // takeReview, because the summary filled there contains it.
    connect(&runner_, &ReviewRunner::done, this, [this](const GameReview& review, bool stopped) {
        ticker_.stop();
        // One last tick after the timer has stopped, so the label shows the final time rather than
        // that of the last timeout.
        tick();
        cancel_->setEnabled(false);
        cancelAction_->setEnabled(false);
        // Resuming is offered only after a stop that left something unproven; a stop that comes
        // when everything is already proven counts as proven.
        const bool resumable = stopped && !review.proven();
        resume_->setVisible(resumable);
        resumeAction_->setEnabled(resumable);
        stateText_ = review.proven() ? tr("proven") : stopped ? tr("stopped: the figures are ranges") : tr("not proven");
        takeReview(review);
        announcer_->setStatus(stateText_);
        announcer_->announce(review.proven() ? tr("review proven: best game %1, you lost %2")
                                                   .arg(review.optimum.high)
                                                   .arg(review.lost().high)
                                             : tr("review stopped"));
    });

    showPosition();
    fillSummary();
    // Room for a large field beside the table, within the screen.
    const QSize room = screen()->availableGeometry().size();
    // Nine tenths of the screen is the ceiling: a free area of 1920 by 1080 gives 1100 by 720, one
    // of 1024 by 600 gives 921 by 540.
    resize(std::min(1100, room.width() * 9 / 10), std::min(720, room.height() * 9 / 10));
}

CoachWindow::~CoachWindow()
{
    // Stopped before the widgets its handlers write to go.
    runner_.disconnect(this);
    // The handlers are already disconnected, so a signal sent while stopping does not reach the
    // window being destroyed.
    runner_.stop();
}

// Fills the File, Edit and Review menus and keeps the actions whose enabled state changes later.
// Called once from the constructor, after the panels its handlers use have been made.
void CoachWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* open = file->addAction(tr("&Open…"), this, &CoachWindow::chooseFile);
    open->setShortcut(QKeySequence::Open);
    recentMenu_ = file->addMenu(tr("Open &Recent"));
    fillRecentMenu();
    file->addSeparator();
    QAction* quit = file->addAction(tr("&Quit"), this, &QWidget::close);
    quit->setShortcut(QKeySequence::Quit);

    // Copies through the shared layer, as the command line prints them.
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    QAction* copyText = edit->addAction(tr("&Copy the table as text"), this, [this] { copyReview(false); });
    copyText->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction* copyJson = edit->addAction(tr("Copy the review as &JSON"), this, [this] { copyReview(true); });
    copyJson->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
    copyActions_ = {copyText, copyJson};
    // Nothing can be copied yet; takeReview enables these with the first snapshot and openGame
    // disables them again for a new game.
    for (QAction* copy : copyActions_)
        copy->setEnabled(false);

    QMenu* review = menuBar()->addMenu(tr("&Review"));
    cancelAction_ = review->addAction(tr("&Cancel review"), this, &CoachWindow::cancelReview);
    cancelAction_->setShortcut(Qt::Key_Escape);
    cancelAction_->setEnabled(false);
    resumeAction_ = review->addAction(tr("&Resume review"), this, &CoachWindow::resumeReview);
    resumeAction_->setShortcut(Qt::Key_F6);
    resumeAction_->setEnabled(false);
    review->addSeparator();
    // After the last move there is no played move to try again, so that position is left out along
    // with the case of no game.
    review->addAction(tr("&Try again from here"), this, [this] {
        if (!game_ || move_ >= static_cast<int>(game_->played.size()))
            return;
        practice_->tryFrom(*game_, move_, review_);
        practice_->show();
        practice_->raise();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    // The open game joins the practice deck only while no review is running. The deck starts
    // either way, so this also works without a game.
    review->addAction(tr("Practice my &mistakes"), this, [this] {
        if (game_ && !runner_.running())
            practice_->addGame(*game_, review_);
        practice_->startDeck();
        practice_->show();
        practice_->raise();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    review->addSeparator();
    // Needs no check at the first move, as selectMove clamps -1 to 0; the next action relies on
    // the same clamp at the other end.
    QAction* previous = review->addAction(tr("&Previous move"), this, [this] { selectMove(move_ - 1); });
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Up));
    QAction* next = review->addAction(tr("&Next move"), this, [this] { selectMove(move_ + 1); });
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Down));
    // The number of moves played is one past the last table row and stands for the final position,
    // whose line is review_.finish.
    QAction* end = review->addAction(tr("&After the last move"), this, [this] {
        if (game_)
            selectMove(static_cast<int>(game_->played.size()));
    });
    end->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
    QAction* mistakes = review->addAction(tr("&Mistakes only"));
    mistakes->setCheckable(true);
    mistakes->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(mistakes, &QAction::toggled, table_, &ReviewTable::setMistakesOnly);
    review->addSeparator();
    review->addAction(tr("Go to the &table"), this, [this] { table_->setFocus(); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_1));
    review->addAction(tr("Go to the &field"), this, [this] { field_->grid().setFocus(); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_2));
    review->addAction(tr("Go to the &best line"), this, [this] { line_->setFocus(); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_3));
    review->addAction(tr("Go to the &summary"), this, [this] { summary_->setFocus(); })->setShortcut(QKeySequence(Qt::ALT | Qt::Key_4));
}

QStringList CoachWindow::recentFiles() const
{
    return recent_.files();
}

// Rebuilds the submenu from the stored list, so it has to be called after each change to recent_.
void CoachWindow::fillRecentMenu()
{
    recentMenu_->clear();
    const QStringList files = recent_.files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The first entry reads "&1 name", which makes its digit the mnemonic. The handler
        // captures the path by value because the list it comes from is local.
        recentMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()), this,
                               [this, path] { openFile(path); })
            ->setToolTip(path);
    }
    recentMenu_->setEnabled(!files.isEmpty());
}

void CoachWindow::chooseFile()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Open a saved game"), recent_.folder(),
                                                      tr("Result files (*.txt);;All files (*)"));
    // The dialog returns an empty path when it is cancelled.
    if (!path.isEmpty())
        openFile(path);
}

// Gives true once the game is open and its review started. On failure it returns before recent_ or
// any game state is touched.
bool CoachWindow::openFile(const QString& path)
{
    // The qualified name reaches the free function; inside the class, plain openGame means the
    // member below.
    auto read = coach::openGame(path.toStdString());
    if (const auto* reason = std::get_if<std::string>(&read)) {
        // Window-modal and not waited for: the window behind it keeps its game.
        auto* box = new QMessageBox(QMessageBox::Warning, tr("Brammelot Coach"),
                                    tr("%1 is no game to review:\n%2")
                                        .arg(QFileInfo(path).fileName(), QString::fromStdString(*reason)),
                                    QMessageBox::Ok, this);
        // open returns at once, so the box has to delete itself when the player closes it.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
        return false;
    }
    recent_.remember(path);
    fillRecentMenu();
    openGame(std::get<GameRecord>(read), QFileInfo(path).fileName());
    return true;
}

// Replaces the whole state with that of the new game, draws it from the moves alone and then
// starts the review. The old review is stopped first, because a snapshot of it must not be stored
// in review_ once game_ is another game.
void CoachWindow::openGame(const GameRecord& game, const QString& name)
{
    runner_.stop();
    game_ = game;
    setWindowTitle(tr("%1 — Brammelot Coach").arg(name));
    name_ = name;
    for (QAction* copy : copyActions_)
        copy->setEnabled(false);
    warning_->setVisible(game.nameWarning.has_value());
    warning_->setText(game.nameWarning ? tr("Warning: %1; the moves are reviewed as they were played.")
                                             .arg(QString::fromStdString(*game.nameWarning))
                                       : QString());
    // Nothing is known until the review's first snapshot but the moves played.
    review_ = {};
    // One entry for each move played, with nothing yet known about it. selectedBestLine and
    // showPosition index review_.moves by move_, so the entries must exist before either of them
    // runs.
    for (const BoardJump& jump : game.played) {
        review_.moves.push_back({jump, {}, {}, {}});
        review_.score += jump.points;
    }
    // A game saved before its full number of moves counts as unfinished.
    review_.finished = static_cast<int>(game.played.size()) == game.movesPerGame;
    stateText_ = tr("reviewing");
    known_ = false;
    move_ = 0;
    step_ = 0;
    table_->showReview(analysis::reviewView(review_, known_));
    // The rows exist only after showReview. If row 0 was current already, no signal comes from
    // this, so the position, line and summary are filled explicitly below.
    table_->setCurrentCell(0, 0);
    showPosition();
    fillLine();
    fillSummary();
    startReview(nullptr);
}

// Puts the controls into their running state and starts the runner, from scratch when resumed is
// null. game_ must be set, as it is dereferenced here. The clock starts from zero each time, so
// after a resume it counts the new run only.
void CoachWindow::startReview(const GameReview* resumed)
{
    cancel_->setEnabled(true);
    cancelAction_->setEnabled(true);
    resume_->hide();
    resumeAction_->setEnabled(false);
    clock_.start();
    ticker_.start();
    tick();
    runner_.start(*game_, resumed);
}

// Goes on from what the stopped review found: its lines and bounds are kept,
// so what it proved is not proven again.
void CoachWindow::resumeReview()
{
    // Needs a game with something left to prove and no review already under way.
    if (!game_ || runner_.running() || review_.proven())
        return;
    stateText_ = tr("reviewing");
    fillSummary();
    // A copy, because takeReview overwrites review_ as new snapshots arrive. It lasts only until
    // this method returns.
    const GameReview sofar = review_;
    startReview(&sofar);
}

// Only stops the runner; the buttons and the state text are changed in the handler of done.
void CoachWindow::cancelReview()
{
    runner_.stop();
}

// The review so far, ranges and all; nothing before its first snapshot.
void CoachWindow::copyReview(bool json)
{
    if (!game_ || !known_)
        return;
    const std::string name = name_.toStdString();
    const std::string text = json ? solve::reviewJson(name, review_)
                                  : solve::reviewText(name, review_, false, solve::kLinesWhole);
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void CoachWindow::tick()
{
    // The clock is invalid until the first review starts, and the label stays empty until then.
    if (!clock_.isValid())
        return;
    // Milliseconds become seconds with one decimal: 12345 is shown as 12.3 s.
    elapsed_->setText(QStringLiteral("%1 s").arg(static_cast<double>(clock_.elapsed()) / 1000.0, 0, 'f', 1));
}

// Stores a snapshot and redraws what depends on it. Both the updated and the done handler come
// through here.
void CoachWindow::takeReview(const GameReview& review)
{
    // Taken before review_ is overwritten, to tell whether the line for the selected move has
    // changed.
    const solve::Line before = selectedBestLine();
    review_ = review;
    known_ = true;
    for (QAction* copy : copyActions_)
        copy->setEnabled(true);
    table_->showReview(analysis::reviewView(review_, known_));
    fillSummary();
    // New bounds alone leave the line as it is. When the notice is raised instead of a refill,
    // shownLine_ keeps the old jumps, so step_ still fits the rows on screen.
    if (selectedBestLine().jumps != before.jumps) {
        // The line is kept while the player steps through it or reads it.
        if (step_ > 0 || line_->hasFocus())
            linePanel_->setOutdated(true);
        else
            fillLine();
    }
    // Needed even when the line is unchanged, since the better move marked on the field comes from
    // the new snapshot.
    showPosition();
}

// Writes the summary, state and progress from review_, known_ and stateText_, so those are set
// before it is called. Without a game it asks for one and clears the other two labels.
void CoachWindow::fillSummary()
{
    if (!game_) {
        summary_->setText(tr("Open a saved game: File ▸ Open, or drop its file here."));
        status_->clear();
        progress_->clear();
        return;
    }
    summary_->setText(summaryText(analysis::reviewView(review_, known_), stateText_));
    // Heard in one breath when focused: its lines read as a sentence.
    summary_->setAccessibleName(summary_->text().replace(QLatin1Char('\n'), QStringLiteral(", ")));
    status_->setText(stateText_);
    progress_->setText(QString::fromStdString(analysis::provenText(analysis::provenCount(review_))));
}

// The board the selected move was made on, or the starting board without a game. This is where the
// best line begins, whatever step_ is.
Board CoachWindow::selectedPosition() const
{
    return game_ ? game_->positionBefore(static_cast<std::size_t>(move_)) : Board::starting();
}

// The line in the newest snapshot, which may differ from shownLine_ while a notice is up. With 12
// moves reviewed, move_ 0 to 11 picks a move's line and 12 picks review_.finish.
solve::Line CoachWindow::selectedBestLine() const
{
    if (!game_)
        return {};
    if (move_ < static_cast<int>(review_.moves.size()))
        return review_.moves[static_cast<std::size_t>(move_)].bestLine;
    return review_.finish;
}

// The new line from the step the player is on, where it passes through it.
void CoachWindow::showNewLine()
{
    const std::vector<BoardJump> line = selectedBestLine().jumps;
    const auto upTo = static_cast<std::size_t>(step_);
    // The length is tested first, because std::equal reads step_ jumps from the new line. At step
    // 2 of A B C, a new line A B D keeps the step, while A D B sends the player back to step 0. At
    // step 0 the compared range is empty and the step stays.
    if (line.size() < upTo || !std::equal(shownLine_.begin(), shownLine_.begin() + step_, line.begin()))
        step_ = 0;
    fillLine();
    showPosition();
}

// Makes the newest line for the selected move the shown one, and brings step_ into its range. It
// does not draw the field, so callers follow it with showPosition.
void CoachWindow::fillLine()
{
    const solve::Line line = selectedBestLine();
    // Whatever is shown next is the newest line, so an earlier notice no longer holds.
    linePanel_->setOutdated(false);
    shownLine_.clear();
    if (!game_) {
        linePanel_->clear();
        return;
    }
    // Only a line the game itself plays through is shown.
    try {
        // Called only for the exception it throws when a jump cannot be replayed; the resulting
        // field is dropped. shownLine_ is assigned after it, so a line that fails leaves it empty.
        static_cast<void>(fieldAfter(selectedPosition(), line.jumps, line.jumps.size()));
        shownLine_ = line.jumps;
    } catch (const solve::ReplayError& e) {
        linePanel_->showProblem(tr("the line found does not replay: %1").arg(QString::fromUtf8(e.what())));
        // Step 0 is the only valid step when shownLine_ is empty.
        step_ = 0;
        return;
    }
    // The new line may be shorter than the old one: step 5 on a line of 3 jumps becomes step 3.
    step_ = std::min(step_, static_cast<int>(shownLine_.size()));
    // move_ counts from 0 and the heading from 1, so move_ 0 reads "before move 1".
    linePanel_->showLine(move_ < static_cast<int>(game_->played.size()) ? tr("before move %1").arg(move_ + 1)
                                                                        : tr("after the last move"),
                         shownLine_, step_);
}

// The one way to change the move once a game is open, used by the table and the menu alike.
// Numbers out of range are clamped, and the step goes back to 0 only if the move really changes.
void CoachWindow::selectMove(int move)
{
    if (!game_)
        return;
    move = std::clamp(move, 0, static_cast<int>(game_->played.size()));
    const bool changed = move != move_;
    move_ = move;
    if (changed)
        step_ = 0;
    {
        // Setting the cell would otherwise send currentCellChanged and call this method again.
        const QSignalBlocker quiet(table_);
        // The final position has no row, so there the selection is cleared. The current column is
        // -1 when no cell is current, hence the lower bound of 0.
        if (move_ < table_->rowCount())
            table_->setCurrentCell(move_, std::max(0, table_->currentColumn()));
        else
            table_->clearSelection();
    }
    fillLine();
    showPosition();
}

// Moves along the shown line without changing the move. Without a game or a valid line shownLine_
// is empty, and each request ends at step 0.
void CoachWindow::selectLineStep(int step)
{
    step_ = std::clamp(step, 0, static_cast<int>(shownLine_.size()));
    linePanel_->setCurrent(step_);
    showPosition();
}

// Draws the field for the current move_ and step_ and changes neither. It relies on step_ being no
// larger than shownLine_, which fillLine and selectLineStep see to.
void CoachWindow::showPosition()
{
    if (!game_) {
        field_->show(fieldAfter(Board::starting(), {}, 0), {});
        return;
    }
    const Board position = selectedPosition();
    FieldMarks marks;
    FieldTexts texts;
    const bool atMove = move_ < static_cast<int>(game_->played.size());
    // Step 0 is the game itself, replayed from its own start through the first move_ moves. The
    // marks are the jump the player made and, where the review has one, the better jump.
    if (step_ == 0) {
        texts = fieldAfter(game_->start, game_->played, static_cast<std::size_t>(move_));
        if (atMove) {
            const ReviewedMove& m = review_.moves[static_cast<std::size_t>(move_)];
            marks.played = markOf(position, m.played);
            if (const auto better = m.betterMove())
                marks.better = markOf(position, *better);
        } else if (!shownLine_.empty()) {
            // After the last move nothing was played from here, so only the first jump of the line
            // is marked.
            marks.better = markOf(position, shownLine_.front());
        }
    } else {
        // On the line: the position after the step, the jump that led to it
        // marked as just made, and the next one.
        marks.meaning = MarkMeaning::line;
        texts = fieldAfter(position, shownLine_, static_cast<std::size_t>(step_));
        Board board = position;
        // Stops one jump short, because a jump is marked on the board it starts from. At step 3
        // the loop plays jumps 0 and 1, jump 2 is marked as made and then played, and jump 3 is
        // marked as next if the line has one.
        for (int i = 0; i + 1 < step_; ++i)
            board.play(shownLine_[static_cast<std::size_t>(i)]);
        marks.played = markOf(board, shownLine_[static_cast<std::size_t>(step_ - 1)]);
        board.play(shownLine_[static_cast<std::size_t>(step_ - 1)]);
        if (step_ < static_cast<int>(shownLine_.size()))
            marks.better = markOf(board, shownLine_[static_cast<std::size_t>(step_)]);
    }
    field_->show(texts, marks);
}

// Ends the review as soon as the window closes instead of leaving it to the destructor.
void CoachWindow::closeEvent(QCloseEvent* event)
{
    runner_.stop();
    QMainWindow::closeEvent(event);
}

void CoachWindow::dragEnterEvent(QDragEnterEvent* event)
{
    // Only the first item of a drag counts, here and in dropEvent; a web address is not accepted.
    const QList<QUrl> urls = event->mimeData()->urls();
    if (!urls.isEmpty() && urls.front().isLocalFile())
        event->acceptProposedAction();
}

void CoachWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.isEmpty() || !urls.front().isLocalFile())
        return;
    // Accepted before the file is read, so a file that turns out to be no game is still a
    // completed drop, and openFile tells the player why.
    event->acceptProposedAction();
    openFile(urls.front().toLocalFile());
}

} // namespace brammelot::coach
