#pragma once

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

#include "framework/Writer.h"

namespace Corvane {

// Writes every accepted log message to log.txt in the persistent data directory. The file is emptied
// when the writer opens it, so it always holds exactly this run's log. Each record is written whole
// and flushed, also when several threads log at once.
class FileWriter : public Writer {
public:
    // Opens log.txt in Engine::DataDirectory::Get(); throws std::runtime_error if it cannot be opened.
    explicit FileWriter(LogLevel logLevel);
    // The same with an explicit file (tools and tests).
    FileWriter(LogLevel logLevel, const std::filesystem::path& file);
    ~FileWriter() override;

    // The file being written.
    const std::filesystem::path& GetPath() const { return _path; }

protected:
    void WriteLogMessage(const std::string& tag, const std::string& description,
                         const std::string& stacktrace, Engine::LogKind type) override;
    void OnDispose() override;

private:
    std::filesystem::path _path;
    std::mutex _mutex;
    std::ofstream _mFileStream;
};

}  // namespace Corvane
