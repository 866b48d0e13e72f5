#pragma once
// Readable names for the cases of parameterised tests: a case's description ("negative
// spacing overlaps") becomes its name ("NegativeSpacingOverlaps"), so test lists and ctest
// show what each case is instead of the bytes of its parameter.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

inline std::string ParamName(std::string_view what) {
    std::string name;
    bool upper = true;
    for (char c : what) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        upper = false;
    }
    return name.empty() ? "Unnamed" : name;
}

// Name generator for INSTANTIATE_TEST_SUITE_P over structs with a `what` description.
struct NameFromWhat {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return ParamName(info.param.what);
    }
};
