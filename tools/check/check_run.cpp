/*
 * Checks the given paths and gathers the results in one CheckRun that the helpers append to.
 * checkPaths sends a folder to checkFolder and a regular file to checkFile; checkFolder runs
 * checkFile on its sorted names and then ranks just the files it added. Whatever can't be read is
 * recorded and the run goes on. The exit code and the places are worked out afterwards from the
 * stored results.
 */
#include "check_run.h"

#include "file_bytes.h"
#include "number_text.h"
#include "result_reader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace brammelot::check {
namespace {

namespace fs = std::filesystem;

void checkFile(const fs::path& path, CheckRun& run)
{
    // One byte past the longest result file tells a long file from a full one.
    const FileBytes file = readAtMost(path, kLongestResultFile + 1);
    // An unreadable file gets no verdict: it's missing from run.files and from rankings, and shows
    // only in run.unreadable.
    if (!file.error.empty()) {
        run.unreadable.push_back({path.string(), file.error});
        return;
    }
    run.files.push_back({path.string(), checkResult(path.filename().string(), file.bytes)});
}

Ranking rank(const fs::path& folder, const std::vector<CheckedFile>& checked)
{
    Ranking ranking{folder.string(), {}};
    for (const CheckedFile& file : checked) {
        if (file.verdict.valid)
            ranking.files.push_back(file);
    }
    // Compared as numbers, since as text "90" would come before "100". The stable sort leaves
    // equal scores in the name order checkFolder set up.
    std::stable_sort(ranking.files.begin(), ranking.files.end(), [](const CheckedFile& a, const CheckedFile& b) {
        return numberValue(a.verdict.score) > numberValue(b.verdict.score);
    });
    return ranking;
}

bool isResultFileName(const fs::path& name)
{
    return name.extension() == ".txt";
}

void checkFolder(const fs::path& folder, CheckRun& run)
{
    std::error_code error;
    std::vector<fs::path> names;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's own error, so an entry whose type can't be told is skipped
        // without ending the walk or failing the folder.
        std::error_code typeError;
        if (it->is_regular_file(typeError) && isResultFileName(it->path().filename()))
            names.push_back(it->path().filename());
    }
    // A walk that breaks off drops the names found so far; the folder gets neither verdicts nor a
    // ranking.
    if (error) {
        run.unreadable.push_back({folder.string(), error.message()});
        return;
    }
    // A directory is walked in no specified order; sorting makes the output repeatable.
    std::sort(names.begin(), names.end());
    // Marks where this folder's files begin. If 3 files were checked before, first is 3 and the
    // ranking takes entries from index 3 on.
    const std::size_t first = run.files.size();
    for (const fs::path& name : names)
        checkFile(folder / name, run);
    run.rankings.push_back(rank(folder, {run.files.begin() + static_cast<std::ptrdiff_t>(first), run.files.end()}));
}

} // namespace

CheckRun checkPaths(const std::vector<std::string>& paths)
{
    CheckRun run;
    for (const std::string& text : paths) {
        const fs::path path(text);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (error)
            run.unreadable.push_back({text, error.message()});
        else if (fs::is_directory(status))
            checkFolder(path, run);
        else if (fs::is_regular_file(status))
            checkFile(path, run);
        else
            // A pipe or a device could block or never end.
            run.unreadable.push_back({text, "not a regular file or folder"});
    }
    return run;
}

int exitCode(const CheckRun& run)
{
    // Comes first, so an unreadable path outranks an invalid file. With no files at all, as for a
    // folder without .txt files, all_of holds and the code is 0.
    if (!run.unreadable.empty())
        return 2;
    const bool allValid = std::all_of(run.files.begin(), run.files.end(),
                                      [](const CheckedFile& f) { return f.verdict.valid; });
    return allValid ? 0 : 1;
}

std::vector<int> places(const Ranking& ranking)
{
    std::vector<int> result;
    for (std::size_t i = 0; i < ranking.files.size(); ++i) {
        // Relies on equal scores being neighbours. Scores 100, 90, 90, 80 give 1, 2, 2, 4: a tie
        // copies the place before it, and the next one counts from its index.
        const bool tie = i > 0 && ranking.files[i].verdict.score == ranking.files[i - 1].verdict.score;
        result.push_back(tie ? result.back() : static_cast<int>(i) + 1);
    }
    return result;
}

} // namespace brammelot::check
