#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// A parameterised test's name from its case's `name`: letters and digits
// kept, the rest written as "_".
template <typename Case>
std::string ParamName(const testing::TestParamInfo<Case>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}
