#pragma once
// Programs a test runs in the background: `touchline serve --port 0` on loopback, and peers that a
// test may kill in mid-match. Every wait is bounded.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/TestFiles.h"

extern char** environ;

namespace TestSupport {

// A program in `dir`, its standard output and error in one file, until it ends or is stopped.
class BackgroundProcess {
public:
    BackgroundProcess(std::vector<std::string> args, const std::filesystem::path& dir, const std::filesystem::path& out)
        : out_(out) {
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addchdir_np(&files, dir.c_str());
        const int spawned = posix_spawn(&pid_, args[0].c_str(), &files, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&files);
        if (spawned != 0) pid_ = 0;
    }
    ~BackgroundProcess() { Kill(); }
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    pid_t Pid() const { return pid_; }
    std::string Output() const { return std::filesystem::exists(out_) ? ReadText(out_) : ""; }
    bool Running() const { return pid_ && waitpid(pid_, nullptr, WNOHANG) == 0; }
    // At once, as a crash would.
    void Kill() {
        if (!pid_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }
    // Sends `signal` (none: only waits); the exit status, or -1 if it did not end within `seconds`.
    int Stop(int signal, double seconds) {
        if (!pid_) return -1;
        if (signal) kill(pid_, signal);
        for (int i = 0; i < static_cast<int>(seconds * 40); ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        return -1;
    }

private:
    std::filesystem::path out_;
    pid_t pid_ = 0;
};

// `touchline serve --port 0` in the background, keeping its rooms' logs in dir/relay, until Stop().
class ServedRelay {
public:
    explicit ServedRelay(const std::filesystem::path& dir, std::vector<std::string> extra = {})
        : process_(Arguments(dir, std::move(extra)), dir, dir / "serve.out") {
        for (int i = 0; i < 200 && process_.Pid() && port_ == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
            const std::string text = Output();
            const auto at = text.find("ws://127.0.0.1:");
            if (at != std::string::npos) port_ = std::atoi(text.c_str() + at + 15);
        }
    }
    int Port() const { return port_; }
    pid_t Pid() const { return process_.Pid(); }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port_); }
    std::string Output() const { return process_.Output(); }
    bool Running() const { return process_.Running(); }
    // Ctrl-C; the exit status, or -1 if it did not end within ten seconds.
    int Stop() { return process_.Stop(SIGINT, 10.0); }

private:
    static std::vector<std::string> Arguments(const std::filesystem::path& dir, std::vector<std::string> extra) {
        std::vector<std::string> args = {TOUCHLINE_BINARY, "serve", "--port", "0", "--logs", (dir / "relay").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    BackgroundProcess process_;
    int port_ = 0;
};

}  // namespace TestSupport
