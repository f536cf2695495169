#pragma once
// The touchline program, run as a user would run it, in a fresh and empty working directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/TestFiles.h"

namespace TestSupport {

class TouchlineProgram : public ::testing::Test {
protected:
    ProcessResult Touchline(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), TOUCHLINE_BINARY);
        return TestSupport::Run(arguments, dir.Path());
    }
    // A command that must be refused: exit status 2 and one line on stderr, from the program,
    // giving the reason.
    void ExpectRefused(const std::vector<std::string>& arguments, const std::string& reason) const;

    TempDirectory dir;
};

inline int LineCount(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

inline void TouchlineProgram::ExpectRefused(const std::vector<std::string>& arguments,
                                            const std::string& reason) const {
    std::string shown;
    for (const auto& a : arguments) shown += a + " ";
    SCOPED_TRACE(shown);
    const ProcessResult r = Touchline(arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    EXPECT_EQ(r.err.rfind("touchline", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(reason), std::string::npos) << r.err;
}

}  // namespace TestSupport
