/*
 * Gives tests scratch directories, whole-file reads and writes, a sorted listing and a way to run
 * a command and collect its output. The two scope guards undo their work in destructors that drop
 * errors into an error_code, because throwing during unwinding would end the test program. Byte
 * and text access share one path each way, ReadBytes through ReadText and WriteText through
 * WriteBytes, in binary mode so that line ends survive. Run sends the child's streams to files in
 * a TempDirectory and reads them back before the directory goes.
 */
#include "support/TestFiles.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TestSupport {
namespace fs = std::filesystem;

TempDirectory::TempDirectory() {
    std::string pattern = (fs::temp_directory_path() / "touchline-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string and path_
    // is taken from it afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// If the switch throws, the destructor does not run, and the working directory is still the old
// one.
WorkingDirectory::WorkingDirectory(const fs::path& directory) : previous_(fs::current_path()) {
    fs::current_path(directory);
}

WorkingDirectory::~WorkingDirectory() {
    std::error_code ec;
    fs::current_path(previous_, ec);
}

std::vector<std::byte> ReadBytes(const fs::path& file) {
    const std::string text = ReadText(file);
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    return {data, data + text.size()};
}

void WriteBytes(const fs::path& file, std::span<const std::byte> bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    // For an empty file this sets failbit on `text`, not on `in`, and str() still returns "".
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    WriteBytes(file, {data, text.size()});
}

std::vector<std::string> ListTree(const fs::path& directory) {
    std::vector<std::string> out;
    for (const auto& entry : fs::recursive_directory_iterator(directory)) {
        out.push_back(fs::relative(entry.path(), directory).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

std::string Quote(const std::string& text) {
    std::string out = "'";
    // Nothing can be escaped inside single quotes, so a quote closes the string, adds \' and
    // reopens it: it's becomes 'it'\''s'.
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace

ProcessResult Run(const std::vector<std::string>& arguments, const fs::path& workingDirectory) {
    const TempDirectory capture;
    std::string command = "cd " + Quote(workingDirectory.string()) + " &&";
    for (const std::string& argument : arguments) command += " " + Quote(argument);
    command += " >" + Quote((capture / "out").string()) + " 2>" + Quote((capture / "err").string()) + " </dev/null";
    const int status = std::system(command.c_str());
    ProcessResult result;
    // WEXITSTATUS has a meaning just after a normal exit; otherwise the result is -1.
    result.exitCode = (status != -1 && WIFEXITED(status)) ? WEXITSTATUS(status) : -1;
    result.out = ReadText(capture / "out");
    result.err = ReadText(capture / "err");
    return result;
}

}  // namespace TestSupport
