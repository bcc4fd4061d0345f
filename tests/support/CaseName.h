#pragma once

#include <gtest/gtest.h>

#include <string>

namespace morvane::test
{

/** Names a parameterised test after the case's own name member. */
struct CaseName
{
    template <typename Case>
    std::string operator() (const testing::TestParamInfo<Case>& testCase) const
    {
        return testCase.param.name;
    }
};

} // namespace morvane::test
