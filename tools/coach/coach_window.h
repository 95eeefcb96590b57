#pragma once

#include "game_record.h"
#include "recent_files.h"
#include "review_table.h"
#include "review_runner.h"
#include "review_text.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <optional>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QSettings;

namespace brammelot {
class GameStatus;
}

namespace brammelot::coach {

class BestLinePanel;
class FieldPanel;
class PracticePanel;

// The analysis window: a saved game's review table, the field at the selected
// move with the move played and a better one marked, a summary, and the best
// line from the selected position to step through.
class CoachWindow : public QMainWindow {
    Q_OBJECT

public:
    // `settings` keeps the last folder and the recent files; it must outlive the window.
    explicit CoachWindow(QSettings& settings, QWidget* parent = nullptr);
    ~CoachWindow() override;

    // Opens a result file and starts its review; a file that is no genuine
    // game is refused with its reason, and whatever was shown stays.
    bool openFile(const QString& path);

    // The move whose position is shown: 0 for the first; the number of moves
    // played for the position after the last.
    void selectMove(int move);
    // The step of the best line shown: 0 for the selected position itself.
    void selectLineStep(int step);

    [[nodiscard]] ReviewTable& table() const { return *table_; }
    [[nodiscard]] FieldPanel& field() const { return *field_; }
    [[nodiscard]] QListWidget& line() const { return *line_; }
    [[nodiscard]] BestLinePanel& linePanel() const { return *linePanel_; }
    [[nodiscard]] QLabel& summary() const { return *summary_; }
    // What is odd about the file reviewed, such as a name that claims another score; hidden when nothing is.
    [[nodiscard]] QLabel& warning() const { return *warning_; }
    [[nodiscard]] QLabel& status() const { return *status_; }
    [[nodiscard]] GameStatus& announcer() const { return *announcer_; }
    [[nodiscard]] QPushButton& cancelButton() const { return *cancel_; }
    // Shown once a review is stopped before it is proven.
    [[nodiscard]] QPushButton& resumeButton() const { return *resume_; }
    [[nodiscard]] ReviewRunner& runner() { return runner_; }
    [[nodiscard]] PracticePanel& practice() const { return *practice_; }
    [[nodiscard]] const std::optional<GameRecord>& game() const { return game_; }
    [[nodiscard]] const GameReview& review() const { return review_; }
    [[nodiscard]] int selectedMove() const { return move_; }
    [[nodiscard]] int lineStep() const { return step_; }
    [[nodiscard]] QStringList recentFiles() const;
    [[nodiscard]] bool reviewRunning() const { return runner_.running(); }
    // The jumps of the best line from the selected position, replayed by the game.
    [[nodiscard]] const std::vector<BoardJump>& shownLine() const { return shownLine_; }

    // Opens a game in memory, as from a file, for the tests of short games.
    void openGame(const GameRecord& game, const QString& name);
    // Threads the review's search uses; 0 for one a core.
    void setSearchThreads(int threads) { runner_.threads = threads; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void buildMenus();
    void chooseFile();
    void fillRecentMenu();
    void cancelReview();
    void resumeReview();
    void copyReview(bool json);
    void startReview(const GameReview* resumed);
    void takeReview(const GameReview& review);
    void fillSummary();
    void fillLine();
    void showNewLine();
    void showPosition();
    void tick();
    [[nodiscard]] Board selectedPosition() const;
    [[nodiscard]] solve::Line selectedBestLine() const;

    RecentFiles recent_;
    ReviewRunner runner_;
    std::optional<GameRecord> game_;
    GameReview review_;
    QString stateText_;
    QString name_; // the file's name, as copies of the review give it
    bool known_ = false; // a snapshot of the review has come
    int move_ = 0;
    int step_ = 0;
    std::vector<BoardJump> shownLine_;

    FieldPanel* field_;
    ReviewTable* table_;
    QLabel* summary_;
    // Says once, wherever the focus is, how a review ended.
    GameStatus* announcer_;
    QLabel* warning_;
    QLabel* status_;
    QLabel* progress_; // positions proven
    QLabel* elapsed_;
    QPushButton* cancel_;
    QPushButton* resume_;
    // Made after Cancel: its steppers come after Cancel on Tab.
    BestLinePanel* linePanel_;
    QListWidget* line_;
    QMenu* recentMenu_ = nullptr;
    QAction* cancelAction_ = nullptr;
    QAction* resumeAction_ = nullptr;
    QList<QAction*> copyActions_;
    QElapsedTimer clock_;
    QTimer ticker_;
    PracticePanel* practice_ = nullptr; // a window of its own
};

} // namespace brammelot::coach
