/*
 * Writes log messages to a file that is emptied on construction and closed on disposal. Each
 * record is assembled outside the lock, then written and flushed under it. Closing takes the same
 * lock, so it cannot cut into a write.
 */
#include "framework/FileWriter.h"

#include <stdexcept>

#include "engine/base/DataDirectory.h"

namespace Corvane {

FileWriter::FileWriter(LogLevel logLevel) : FileWriter(logLevel, Engine::DataDirectory::Get() / "log.txt") {}

FileWriter::FileWriter(LogLevel logLevel, const std::filesystem::path& file) : Writer(logLevel), _path(file) {
    // Truncated at open: writing over an older, longer log from its start would leave its tail behind.
    _mFileStream.open(_path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!_mFileStream) {
        throw std::runtime_error("Cannot open the log file " + _path.string());
    }
    StartReceiving();
}

FileWriter::~FileWriter() {
    // Needed here because virtual calls no longer reach this class's OnDispose once its destructor
    // has finished.
    Dispose();
}

void FileWriter::WriteLogMessage(const std::string& tag, const std::string& description,
                                 const std::string& stacktrace, Engine::LogKind /*type*/) {
    std::string record;
    // The 6 counts the fixed characters: "[" is 1, "] " is 2 and the newlines are 3.
    record.reserve(tag.size() + description.size() + stacktrace.size() + 6);
    record += '[';
    record += tag;
    record += "] ";
    record += description;
    record += '\n';
    record += stacktrace;
    record += "\n\n";
    const std::lock_guard lock(_mutex);
    // A message arriving after the close is dropped.
    if (_mFileStream.is_open()) {
        _mFileStream.write(record.data(), static_cast<std::streamsize>(record.size()));
        _mFileStream.flush();
    }
}

void FileWriter::OnDispose() {
    const std::lock_guard lock(_mutex);
    if (_mFileStream.is_open()) {
        _mFileStream.close();
    }
}

}  // namespace Corvane
