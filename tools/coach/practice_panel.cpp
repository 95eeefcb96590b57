/*
 * Runs practice: a position is set up by replaying moves from the starting board, the squares
 * selected go through the game's own rule, and a jump the game accepts is judged on a worker
 * thread. Results return as queued calls on the panel's thread, where takeJudgement() shows them
 * and, for a deck position, records a proven one and saves the deck. The game and the field are
 * rebuilt from moves_, whose first setUp_ entries belong to the set-up. The worker uses judge_
 * while it runs, so it must be joined before judge_ learns a position or moves_ is replaced.
 */
#include "practice_panel.h"

#include "field_panel.h"
#include "game_status.h"
#include "memory_game.h"
#include "names.h"
#include "result_file.h"
#include "string_grid.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>

namespace brammelot::coach {
namespace {

const QString kDeckKey = QStringLiteral("practice/deck");

QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

// Members are built in the order the header declares them, so solver_ has to stay above judge_
// there, which is constructed from it. The widgets get the panel as parent and are deleted by Qt
// with it.
PracticePanel::PracticePanel(QSettings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings),
      deck_(analysis::PracticeDeck::fromText(settings.value(kDeckKey).toString().toStdString())),
      solver_(solve::tableMegabytesFor(kMovesPerGame)), judge_(solver_), field_(new FieldPanel(this)),
      prompt_(new QLabel(this)), verdict_(new QLabel(this)), hint_(new QLabel(this)),
      hintButton_(new QPushButton(tr("&Hint"), this)), nextButton_(new QPushButton(tr("&Next position"), this)),
      backButton_(new QPushButton(tr("&Back"), this)), saveButton_(new QPushButton(tr("&Save…"), this)),
      status_(new GameStatus(this))
{
    setWindowTitle(tr("Practice"));
    for (QLabel* label : {prompt_, verdict_, hint_}) {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    }
    // What each label is, beside its text, which is its name as the coach's
    // other labels have it: a name set here would hide the text.
    prompt_->setAccessibleDescription(tr("Task"));
    verdict_->setAccessibleDescription(tr("Judgement"));
    hint_->setAccessibleDescription(tr("Hint"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {backButton_, hintButton_, nextButton_, saveButton_})
        buttons->addWidget(button);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt_);
    layout->addWidget(field_, 1);
    layout->addWidget(verdict_);
    layout->addWidget(hint_);
    layout->addLayout(buttons);
    connect(hintButton_, &QPushButton::clicked, this, &PracticePanel::showHint);
    connect(nextButton_, &QPushButton::clicked, this, &PracticePanel::nextPosition);
    connect(backButton_, &QPushButton::clicked, this, &PracticePanel::back);
    connect(saveButton_, &QPushButton::clicked, this, [this] {
        const QString folder = QFileDialog::getExistingDirectory(this, tr("Save the game in"));
        // A cancelled dialog gives an empty folder. The result can be dropped because saveGame()
        // announces the path or the write error itself.
        if (!folder.isEmpty())
            (void)saveGame(folder);
    });
    // The game's own input: every selection of a square picks or targets.
    field_->grid().OnSelectCell = [this](QObject*, const std::int32_t& col, const std::int32_t& row, bool&) {
        select(col, row);
    };
    hintButton_->setEnabled(false);
    nextButton_->setEnabled(false);
    backButton_->setEnabled(false);
    saveButton_->setEnabled(false);
}

PracticePanel::~PracticePanel()
{
    // The worker uses judge_ and stop_, so it must end before the members go; destroying a
    // std::thread that is still joinable would also terminate the program.
    stopJudging();
}

int PracticePanel::addGame(const GameRecord& game, const solve::GameReview& review)
{
    // The deck holds whole games from the starting position.
    if (game.movesPerGame != kMovesPerGame || !(game.start == Board::starting()))
        return 0;
    const int added = deck_.addGame(game.played, review);
    keepDeck();
    return added;
}

bool PracticePanel::startDeck()
{
    showDeckPosition(deck_.nextUnsolved());
    return current_.has_value();
}

void PracticePanel::nextPosition()
{
    showDeckPosition(deck_.nextUnsolved(current_));
}

void PracticePanel::showDeckPosition(std::optional<std::size_t> index)
{
    // Comes before current_ changes and judge_ learns: the worker may still be using judge_, and a
    // late judgement must not be recorded against the new position.
    stopJudging();
    hint_->clear();
    verdict_->clear();
    current_ = index;
    if (!current_) {
        prompt_->setText(tr("Every position of the deck is solved."));
        say(prompt_->text());
        hintButton_->setEnabled(false);
        nextButton_->setEnabled(false);
        return;
    }
    const analysis::PracticePosition& p = deck_.positions()[*current_];
    const auto setup = analysis::setUp(p);
    assert(setup); // the deck keeps only positions that set up
    judge_.learn(setup->board, setup->movesLeft, {setup->bestLine, p.best});
    std::vector<BoardJump> moves = analysis::playMoveText(p.moves).jumps;
    // Set before setPosition(), which compares moves_ with it. With 7 moves set up both are 7, so
    // Back and Save stay off and no move is marked.
    setUp_ = moves.size();
    setPosition(std::move(moves));
    // Hints taken earlier are counted in the deck and shown again, one a line, in the form
    // showHint() gives them.
    for (int step = 1; step <= p.hints; ++step)
        hint_->setText((step > 1 ? hint_->text() + "\n" : QString()) + fromUtf8(analysis::hintText(*setup, step)));
    prompt_->setText(fromUtf8(analysis::promptText(p)));
    say(prompt_->text());
    hintButton_->setEnabled(true);
    // The position now shown is itself unsolved and counted, so Next needs at least a second one.
    nextButton_->setEnabled(deck_.unsolved() > 1);
}

void PracticePanel::tryFrom(const GameRecord& game, int move, const solve::GameReview& review)
{
    stopJudging();
    // Without a deck position takeJudgement() leaves the deck alone and showHint() does nothing.
    current_.reset();
    hint_->clear();
    verdict_->clear();
    judge_.learn(game.start, review, game.movesPerGame);
    // Takes the moves before `move`, which must lie between 0 and the number played: 0 gives an
    // empty list and the starting board, and the prompt then says move 1.
    std::vector<BoardJump> moves(game.played.begin(), game.played.begin() + move);
    setUp_ = moves.size();
    setPosition(std::move(moves));
    prompt_->setText(tr("From move %1: play on, each move is judged.").arg(move + 1));
    say(prompt_->text());
    hintButton_->setEnabled(false);
    nextButton_->setEnabled(false);
}

Board PracticePanel::position() const
{
    Board board = Board::starting();
    for (const BoardJump& jump : moves_)
        board.play(jump);
    return board;
}

// Replaces the whole game instead of adjusting it, so the log and score that saveGame() writes
// cover the set-up moves too. It does not stop a judgement; callers join the worker first.
void PracticePanel::setPosition(std::vector<BoardJump> moves)
{
    moves_ = std::move(moves);
    game_ = std::make_unique<MemoryGame>();
    const analysis::TextMoves played = analysis::playMoveText(*game_, analysis::moveText(moves_));
    assert(!played.refusal && played.jumps.size() == moves_.size());
    backButton_->setEnabled(moves_.size() > setUp_);
    saveButton_->setEnabled(moves_.size() > setUp_);
    showField();
}

void PracticePanel::showField()
{
    FieldTexts texts{};
    for (int row = 0; row < kFieldRows; ++row) {
        for (int col = 0; col < kFieldCols; ++col)
            texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] = game_->field.cell(col, row);
    }
    FieldMarks marks;
    marks.meaning = MarkMeaning::line;
    // Only a move of the player's is marked, and markOf() needs the board it was made on. With 9
    // moves, 7 of them set up, the loop replays 8 and the ninth is marked.
    if (moves_.size() > setUp_) {
        Board before = Board::starting();
        for (std::size_t i = 0; i + 1 < moves_.size(); ++i)
            before.play(moves_[i]);
        marks.played = markOf(before, moves_.back());
    }
    field_->show(texts, marks);
}

void PracticePanel::select(int col, int row)
{
    // Nothing is taken before a position is set up, while a judgement runs, in row or column 0, or
    // once the game has all its moves.
    if (!game_ || judging_ || col < 1 || row < 1 || static_cast<int>(moves_.size()) >= kMovesPerGame)
        return;
    Game& game = game_->game;
    // Read before the game handles the square, since these values tell afterwards what the
    // selection did and where a jump began.
    const bool picked = game.StonePicked;
    const Square from{game.FromCol, game.FromRow};
    const int before = game.MoveNumber;
    game.select(col, row);
    // An unchanged move number means no jump was made: a first selection may have picked a stone,
    // a second one failed as a target. When neither holds, nothing is said.
    if (game.MoveNumber == before) {
        if (picked)
            say(tr("no jump, the stone is put back"));
        else if (game.StonePicked)
            say(tr("%1 picked").arg(fromUtf8(analysis::squareName(squareIndex({col, row})))));
        return;
    }
    // moves_ does not hold the new jump yet, so this is the board the jump was made from, which
    // both legalJump() and the judge need.
    const Board was = position();
    const auto jump = analysis::legalJump(was, squareIndex(from), squareIndex({col, row}));
    assert(jump); // the game made it
    moves_.push_back(*jump);
    backButton_->setEnabled(true);
    saveButton_->setEnabled(true);
    showField();
    // The 1 counts the tried move itself among those left: after the first move of a game moves_
    // holds one, and movesLeft is the full kMovesPerGame.
    startJudging(was, kMovesPerGame - static_cast<int>(moves_.size()) + 1, *jump);
}

void PracticePanel::startJudging(const Board& before, int movesLeft, const BoardJump& tried)
{
    stopJudging();
    // Lowered only after the old worker is joined; any earlier, that search could miss its stop
    // and keep the join waiting.
    stop_.store(false);
    judging_ = true;
    const std::uint64_t generation = ++generation_;
    verdict_->setText(fromUtf8(analysis::jumpName(tried)) + tr(": judging…"));
    solve::SolveSettings settings;
    // hardware_concurrency() may answer 0 when the count is unknown, hence the floor of one
    // thread.
    settings.threads = threads > 0 ? threads : static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
    settings.interrupt = &stop_;
    worker_ = std::thread([this, before, movesLeft, tried, settings, generation] {
        const analysis::Judgement judgement = judge_.judge(
            before, movesLeft, tried, settings, [&](const analysis::Judgement& sofar, const analysis::JudgeProgress&) {
                // Queued with copies, so the inner lambda runs on the panel's thread after the
                // worker has moved on. generation_ is read and changed only there and needs no
                // lock. A result posted under generation 5 is dropped once stopJudging() has made
                // it 6.
                QMetaObject::invokeMethod(
                    this, [this, sofar, generation] {
                        if (generation == generation_)
                            takeJudgement(sofar, false);
                    },
                    Qt::QueuedConnection);
            });
        QMetaObject::invokeMethod(
            this, [this, judgement, generation] {
                if (generation == generation_)
                    takeJudgement(judgement, true);
            },
            Qt::QueuedConnection);
    });
}

// Blocks until the search notices stop_. The worker's posts are queued and never wait for this
// thread, so joining here cannot deadlock. Without a worker it is harmless.
void PracticePanel::stopJudging()
{
    ++generation_; // what the judgement still posts is for nobody
    stop_.store(true);
    if (worker_.joinable())
        worker_.join();
    judging_ = false;
}

void PracticePanel::takeJudgement(const analysis::Judgement& judgement, bool settled)
{
    const QString text = fromUtf8(analysis::jumpName(judgement.tried) + " " + analysis::judgementText(judgement));
    if (!settled) {
        // Progress is shown, never spoken.
        verdict_->setText(text);
        return;
    }
    // Posting the settled judgement is the worker's last step, so this join is short; it must
    // happen before setPosition() or another startJudging().
    if (worker_.joinable())
        worker_.join();
    judging_ = false;
    QString shown = text;
    // A judgement cut short or still open proves nothing about the try, so it is shown but not
    // recorded.
    if (current_ && judgement.proven()) {
        deck_.recordTry(*current_, judgement);
        keepDeck();
        shown += judgement.keepsBest() ? tr(". Solved.") : tr(". Try again.");
        if (!judgement.keepsBest()) {
            // The position again, for the next try.
            std::vector<BoardJump> moves(moves_.begin(), moves_.begin() + static_cast<std::ptrdiff_t>(setUp_));
            setPosition(std::move(moves));
        }
        nextButton_->setEnabled(deck_.unsolved() > 0);
    }
    verdict_->setText(shown);
    say(shown);
    // Sent last, when judging_ is down and any reset of the position is done, so a connected slot
    // finds the panel ready for another move.
    emit judged(text);
}

void PracticePanel::showHint()
{
    if (!current_)
        return;
    const auto setup = analysis::setUp(deck_.positions()[*current_]);
    // The deck counts the hint and answers its step; saving at once keeps that count for the next
    // time the position is shown.
    const int step = deck_.recordHint(*current_);
    keepDeck();
    const QString text = fromUtf8(analysis::hintText(*setup, step));
    hint_->setText(step > 1 ? hint_->text() + "\n" + text : text);
    say(text);
}

void PracticePanel::back()
{
    if (moves_.size() <= setUp_)
        return;
    // The judgement under way is about the move being taken back, so it is ended and its text
    // cleared.
    stopJudging();
    verdict_->clear();
    std::vector<BoardJump> moves = moves_;
    moves.pop_back();
    setPosition(std::move(moves));
    say(tr("move taken back"));
}

// Called after every change to the deck. sync() writes at once instead of leaving it to the
// settings' own later write, so a crash afterwards does not lose the change.
void PracticePanel::keepDeck()
{
    settings_.setValue(kDeckKey, fromUtf8(deck_.text()));
    settings_.sync();
}

void PracticePanel::say(const QString& text)
{
    status_->announce(text);
}

std::optional<QString> PracticePanel::saveGame(const QString& folder)
{
    if (!game_)
        return std::nullopt;
    try {
        const std::string name = saveMoveLog(game_->log, (QDir(folder).absolutePath() + '/').toStdString(), game_->score());
        say(tr("Saved as %1").arg(fromUtf8(name)));
        return fromUtf8(name);
    } catch (const ResultFileError& error) {
        say(fromUtf8(error.what()));
        return std::nullopt;
    }
}

} // namespace brammelot::coach
