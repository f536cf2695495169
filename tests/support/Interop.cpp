/*
 * Compiles a C# program once and runs it under mono for each test that asks. The build's outcome
 * is kept in a static Build, whose failure text stays empty on success and is reported by SetUp.
 */
#include "support/Interop.h"

#include <cstdlib>

namespace TestSupport {
namespace {

// The shell's own lookup decides; its output is discarded and only exit status 0 counts as found.
bool OnPath(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

struct Build {
    TempDirectory directory;
    std::filesystem::path program;
    std::string failure;
};

void Compile(Build& b) {
    for (const char* tool : {"mcs", "mono"}) {
        if (!OnPath(tool)) {
            b.failure = std::string(tool) +
                        " is not installed: run scripts/install-deps.sh (it installs mono-mcs and mono-runtime)";
            return;
        }
    }
    // The assembly must be named Touchline: our files name that library.
    b.program = b.directory / "Touchline.exe";
    const ProcessResult compiled = Run({"mcs", "-nologo", "-out:" + b.program.string(),
                                        std::string(TOUCHLINE_TEST_DIR) + "/interop/SettingsInterop.cs"},
                                       b.directory.Path());
    if (compiled.exitCode != 0) b.failure = "mcs failed: " + compiled.out + compiled.err;
}

const Build& Program() {
    static Build build;
    // A static is initialised once, so the comma expression runs Compile on the first call only;
    // later calls get the same result, failure included.
    static const bool compiled = (Compile(build), true);
    (void)compiled;
    return build;
}

}  // namespace

void DotNetTest::SetUp() {
    const Build& build = Program();
    // A fatal failure in SetUp keeps the test body from running.
    if (!build.failure.empty()) FAIL() << build.failure;
}

ProcessResult DotNetTest::DotNet(const std::vector<std::string>& arguments) const {
    std::vector<std::string> command = {"mono", Program().program.string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return TestSupport::Run(command, scratch.Path());
}

}  // namespace TestSupport
