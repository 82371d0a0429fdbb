/*
 * Starts a program with fork and execv, its standard input and output joined to two pipes, and
 * exchanges lines with it. Send writes to one pipe; ReadLine collects chunks from the other in
 * _buffer and cuts lines from it. Terminate, Wait and the destructor share _exitCode, which stays
 * empty until the child has been reaped.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace TavlinTest {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& stderrFile) {
    int toChild[2];
    int fromChild[2];
    if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) {
        throw std::runtime_error("pipe failed");
    }
    // Index 0 of a pipe is its read end and 1 its write end. The child's ends stay local; the
    // parent keeps only _in and _out.
    Engine::FileDescriptor childIn(toChild[0]);
    Engine::FileDescriptor childOut(fromChild[1]);
    _in = Engine::FileDescriptor(toChild[1]);
    _out = Engine::FileDescriptor(fromChild[0]);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // These point into the strings of argv, which must not change until execv; the closing null
    // pointer marks the end of the list.
    std::vector<char*> pointers;
    for (std::string& argument : argv) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    _pid = ::fork();
    if (_pid < 0) {
        throw std::runtime_error("fork failed");
    }
    // Only the child gets here. If execv fails it leaves with 127, which Wait then reports, and
    // _exit keeps it from running the parent's exit handlers.
    if (_pid == 0) {
        const int err = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(childIn.Get(), STDIN_FILENO);
        ::dup2(childOut.Get(), STDOUT_FILENO);
        if (err >= 0) {
            ::dup2(err, STDERR_FILENO);
        }
        ::close(_in.Get());
        ::close(_out.Get());
        ::execv(program.c_str(), pointers.data());
        ::_exit(127);
    }
}

ChildProcess::~ChildProcess() {
    _in.Close();
    // Once _exitCode is set the process is reaped and its id may belong to another, so it must not
    // be signalled.
    if (!_exitCode) {
        ::kill(_pid, SIGKILL);
        int status = 0;
        ::waitpid(_pid, &status, 0);
    }
}

void ChildProcess::Send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take only part of the text, so writing resumes after the bytes already accepted.
    while (written < text.size()) {
        const ssize_t n = ::write(_in.Get(), text.data() + written, text.size() - written);
        if (n <= 0) {
            throw std::runtime_error("the child's input is closed");
        }
        written += static_cast<std::size_t>(n);
    }
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Buffered lines come first, even when no time is left: after a chunk "a\nb\nc", two calls
        // return "a" and "b" without reading, and "c" waits for its newline.
        if (const auto end = _buffer.find('\n'); end != std::string::npos) {
            std::string line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return std::nullopt;
        }
        pollfd fd{_out.Get(), POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the fixed deadline decides.
        if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        char chunk[4096];
        const ssize_t n = ::read(_out.Get(), chunk, sizeof chunk);
        if (n <= 0) {
            return std::nullopt;
        }
        _buffer.append(chunk, static_cast<std::size_t>(n));
    }
}

int ChildProcess::Terminate() {
    if (!_exitCode)
        ::kill(_pid, SIGTERM);
    return Wait();
}

int ChildProcess::Wait() {
    if (!_exitCode) {
        int status = 0;
        ::waitpid(_pid, &status, 0);
        // An exit with 3 gives 3; death by SIGTERM (15) gives 143. The stored value answers later
        // calls.
        _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return *_exitCode;
}

}  // namespace TavlinTest
