#pragma once

#include "case_name.h"
#include "result_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace brammelot::testing {

namespace fs = std::filesystem;

inline std::set<std::string> entriesOf(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

inline std::string bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void put(const std::string& file, const std::string& text)
{
    std::ofstream(file, std::ios::binary) << text;
}

inline const std::string kTenUnplayedLines = resultFileText(MoveRows{});

// A save about to fail: "bm0.txt" in a folder, with an earlier file of that
// name when asked, and what the folder held before. Whatever failed, the
// folder must be as it was.
struct SaveThatFails {
    SaveThatFails(const fs::path& into, bool withEarlierFile)
        : folder(into), name((into / "bm0.txt").string()), earlierFile(withEarlierFile)
    {
        fs::create_directories(folder);
        if (earlierFile)
            put(name, kEarlier);
        before = entriesOf(folder);
    }

    void expectFolderAsItWas() const
    {
        EXPECT_EQ(entriesOf(folder), before);
        if (earlierFile) {
            EXPECT_EQ(bytes(name), kEarlier);
        }
    }

    static constexpr const char* kEarlier = "D3 A3 7 \r\n";
    fs::path folder;
    std::string name;
    bool earlierFile;
    std::set<std::string> before;
};

// Every test saves into a folder of its own, which is also the current folder,
// so relative save paths (the default one, the empty one) land there too.
class ResultFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "brammelot-results-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        previous_ = fs::current_path();
        fs::current_path(folder_);
    }

    void TearDown() override
    {
        fs::current_path(previous_);
        fs::remove_all(folder_);
    }

    [[nodiscard]] std::string path(const std::string& name) const { return (folder_ / name).string(); }

    [[nodiscard]] std::set<std::string> entries() const { return entriesOf(folder_); }

    fs::path folder_;
    fs::path previous_;
};

} // namespace brammelot::testing
