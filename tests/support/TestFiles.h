#pragma once
// Scratch directories, working-directory switches, byte files and child processes for tests.

#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace TestSupport {

// A fresh, empty directory under the system's temporary directory; removed with its content.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const { return path_ / relative; }

private:
    std::filesystem::path path_;
};

// Makes a directory the working directory while in scope.
class WorkingDirectory {
public:
    explicit WorkingDirectory(const std::filesystem::path& directory);
    ~WorkingDirectory();
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    std::filesystem::path previous_;
};

std::vector<std::byte> ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, std::span<const std::byte> bytes);
std::string ReadText(const std::filesystem::path& file);
void WriteText(const std::filesystem::path& file, const std::string& text);

// Every file and directory below `directory`, relative to it, sorted ("Saves", "Saves/a").
std::vector<std::string> ListTree(const std::filesystem::path& directory);

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs a program with arguments (each quoted for the shell) in `workingDirectory`.
ProcessResult Run(const std::vector<std::string>& arguments, const std::filesystem::path& workingDirectory);

}  // namespace TestSupport
