#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace brammelot::fuzzing {

// What a fuzz target holds of every input. A broken one ends the run, which
// keeps the input, and says what broke.
inline void expect(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "fuzz: broken: %s\n", what);
        std::abort();
    }
}

// A refusal quotes at most a short excerpt of what it was given.
inline constexpr std::size_t kLongestRefusal = 200;

inline void expectRefusal(std::string_view reason)
{
    expect(!reason.empty(), "a refusal says why");
    expect(reason.size() <= kLongestRefusal, "a refusal is short");
    expect(reason.front() != ' ', "a refusal starts with a word");
}

} // namespace brammelot::fuzzing
