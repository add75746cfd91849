// The running test's name as one folder name for its scratch files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// "<suite>.<test>", with the '/' of parameterised suites and tests turned
// into '.': a name with '/' would make nested folders, and removing the
// scratch folder would leave the outer ones behind.
inline std::string TestFolderName() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '.');
    return name;
}
