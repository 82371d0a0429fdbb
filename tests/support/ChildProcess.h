#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/FileDescriptor.h"
#include "support/Patience.h"

namespace TavlinTest {

// A program run with its standard input and output on pipes, talked to line by line: a test plays
// the other side of an interactive protocol. Standard error goes to a file of the test's choice. The
// process is killed and reaped when the object goes, if it has not ended.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& stderrFile);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Writes one line (a newline is added).
    void Send(const std::string& line);

    // The next line of output without its newline; nothing when the output ended or the time ran out
    // (by default a hang guard generous for a loaded machine).
    std::optional<std::string> ReadLine(
        std::chrono::milliseconds timeout = Patience(std::chrono::seconds(120)));

    // Closes the child's input (end of its script).
    void CloseInput() { _in.Close(); }

    // Asks the child to end as a desktop session would (SIGTERM) and waits for it; its exit code.
    int Terminate();

    // Waits for the child to end; its exit code (128 + signal when killed by one).
    int Wait();

private:
    pid_t _pid = -1;
    Engine::FileDescriptor _in;
    Engine::FileDescriptor _out;
    std::string _buffer;
    std::optional<int> _exitCode;
};

}  // namespace TavlinTest
