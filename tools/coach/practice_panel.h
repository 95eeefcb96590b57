#pragma once

#include "game_record.h"
#include "judgement.h"
#include "practice_deck.h"
#include "review.h"

#include <QWidget>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

class QLabel;
class QPushButton;
class QSettings;

namespace brammelot {
class GameStatus;
struct MemoryGame;
} // namespace brammelot

namespace brammelot::coach {

class FieldPanel;

// Practice in a window of its own: a position set up on the field, played on
// with the game's own pick and target (mouse, keys, the squares' press
// action), each move judged by proof and the judgement spoken as the game
// speaks. Either a reviewed game from some move on ("Try again from here"),
// or the deck of the positions where the player's games lost points, kept in
// the settings from one day to the next.
class PracticePanel : public QWidget {
    Q_OBJECT

public:
    // `settings` keeps the deck; it must outlive the panel.
    explicit PracticePanel(QSettings& settings, QWidget* parent = nullptr);
    ~PracticePanel() override;

    // Adds the positions before the moves of a reviewed game proven to lose
    // points to the deck, and keeps it; answers how many came.
    int addGame(const GameRecord& game, const solve::GameReview& review);
    // Practises the deck from its first position not yet solved; false when there is none.
    bool startDeck();
    // The position before move `move` (0 for the first) of a game from the
    // starting position, to play on from; the review's proven totals answer at once.
    void tryFrom(const GameRecord& game, int move, const solve::GameReview& review);

    // A square selected, as a click, a key or the press action selects it.
    void select(int col, int row);
    void showHint();
    void nextPosition();
    // Takes the last move back, never past the position set up.
    void back();
    // The game on the field (the moves before the position set up, then the
    // player's) as a result file in `folder`, written as the game writes
    // one; its path, or nothing with the reason said.
    std::optional<QString> saveGame(const QString& folder);

    [[nodiscard]] const analysis::PracticeDeck& deck() const { return deck_; }
    [[nodiscard]] std::optional<std::size_t> deckPosition() const { return current_; }
    [[nodiscard]] bool judging() const { return judging_; }
    [[nodiscard]] const std::vector<BoardJump>& moves() const { return moves_; }
    [[nodiscard]] FieldPanel& field() const { return *field_; }
    [[nodiscard]] QLabel& prompt() const { return *prompt_; }
    [[nodiscard]] QLabel& verdict() const { return *verdict_; }
    [[nodiscard]] QLabel& hint() const { return *hint_; }
    [[nodiscard]] GameStatus& status() const { return *status_; }
    // Threads a judgement's search uses; 0 for one a core.
    int threads = 0;

signals:
    // A judgement once proven, or stopped: its text as spoken.
    void judged(const QString& text);

private:
    void showDeckPosition(std::optional<std::size_t> index);
    void setPosition(std::vector<BoardJump> moves);
    void showField();
    void startJudging(const Board& before, int movesLeft, const BoardJump& tried);
    void stopJudging();
    void takeJudgement(const analysis::Judgement& judgement, bool settled);
    void keepDeck();
    void say(const QString& text);
    [[nodiscard]] Board position() const;

    QSettings& settings_;
    analysis::PracticeDeck deck_;
    std::optional<std::size_t> current_; // the deck's position practised; nothing when trying again
    std::vector<BoardJump> moves_;       // from the starting position to the position shown
    std::size_t setUp_ = 0;              // of moves_, those of the position set up
    std::unique_ptr<MemoryGame> game_;   // the position shown, played through the game's rule
    solve::Solver solver_;
    analysis::Judge judge_;
    std::thread worker_;
    std::atomic<bool> stop_{false};
    std::uint64_t generation_ = 0;
    bool judging_ = false;

    FieldPanel* field_;
    QLabel* prompt_;
    QLabel* verdict_;
    QLabel* hint_;
    QPushButton* hintButton_;
    QPushButton* nextButton_;
    QPushButton* backButton_;
    QPushButton* saveButton_;
    GameStatus* status_;
};

} // namespace brammelot::coach
