#pragma once
// The .NET side of the interoperability tests: tests/interop/SettingsInterop.cs, compiled with
// mcs (Debian package mono-mcs) and run with mono (mono-runtime). The tests install nothing.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestFiles.h"

namespace TestSupport {

// Compiles the program once per test process. Fails the calling test, naming the install script,
// when the compiler or the runtime is missing or the build fails.
class DotNetTest : public ::testing::Test {
protected:
    void SetUp() override;

    // Runs the program with these arguments in the test's scratch directory.
    ProcessResult DotNet(const std::vector<std::string>& arguments) const;

    TempDirectory scratch;
};

}  // namespace TestSupport
