#pragma once

#include <gtest/gtest.h>

#include <string>

namespace brammelot {

// Names each case of a table by its `name` (letters, digits and _), so that
// GoogleTest and CTest list it as Table/Suite.Test/Name.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return std::string(info.param.name);
    }
};

} // namespace brammelot
