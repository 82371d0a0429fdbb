/*
 * Tests the path of a log message from the Log facade through the engine logger to the writers,
 * and the collecting of event logs. Writers filter by level, split the tag from the text and, in
 * the case of FileWriter, put whole records into a file. A writer receives from the engine logger
 * until it is disposed, so the tests end its life before they read what it left. Stack trace
 * settings and the data directory override are static state and are put back by the tests that
 * change them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/DataDirectory.h"
#include "framework/EventsLogger.h"
#include "framework/FileWriter.h"
#include "framework/Log.h"
#include "framework/Writer.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Corvane {
namespace {

using Engine::LogKind;
using TavlinTest::LogCapture;

// Keeps what reaches WriteLogMessage.
class RecordingWriter : public Writer {
public:
    // Receiving starts in the constructor, so a test needs no further step before it logs.
    explicit RecordingWriter(LogLevel level) : Writer(level) { StartReceiving(); }
    // Disposing here, not later in the base class, ends the receiving while Records and this
    // WriteLogMessage still exist.
    ~RecordingWriter() override { Dispose(); }

    struct Record {
        std::string Tag;
        std::string Description;
        std::string Stacktrace;
        LogKind Kind;
    };
    std::vector<Record> Records;

protected:
    void WriteLogMessage(const std::string& tag, const std::string& description,
                         const std::string& stacktrace, LogKind type) override {
        Records.push_back({tag, description, stacktrace, type});
    }
};

// Message and tag may be text or numbers. Without a tag no brackets are written, whereas an
// explicitly empty tag gives "[] text".
TEST(LogTest, FacadeWritesEachKindAndFormatsTags) {
    const LogCapture capture;
    Log::Debug("plain");
    Log::Debug(std::string("message"), "Audio");
    Log::Warning(42, std::string_view("Count"));
    Log::Error(1.5, 7);
    const std::vector<std::pair<LogKind, std::string>> expected{{LogKind::Log, "plain"},
                                                                {LogKind::Log, "[Audio] message"},
                                                                {LogKind::Warning, "[Count] 42"},
                                                                {LogKind::Error, "[7] 1.5"}};
    EXPECT_EQ(capture.Messages(), expected);
    EXPECT_EQ(Log::FormatMessage("text", ""), "[] text");
}

// Plain messages carry a stack trace at Warning and Debug but not at Error or None.
TEST(LogTest, StackTracesOfPlainMessagesFollowTheLevel) {
    // The setting is static, so the value found here is restored at the end. A failed EXPECT does
    // not leave the test, so the restoring still runs.
    const bool before = Engine::LogSink::IsStackTraceEnabled(LogKind::Log);
    for (const auto& [level, traced] : {std::pair{LogLevel::Error, false}, std::pair{LogLevel::Warning, true},
                                        std::pair{LogLevel::None, false}, std::pair{LogLevel::Debug, true}}) {
        Log::ApplyStackTraceSetting(level);
        EXPECT_EQ(Engine::LogSink::IsStackTraceEnabled(LogKind::Log), traced) << static_cast<int>(level);
    }
    Engine::LogSink::SetStackTraceEnabled(LogKind::Log, before);
}

TEST(WriterTest, LevelKeepsTheKindsRankedAtOrBelowIt) {
    const std::vector<LogKind> kinds{LogKind::Exception, LogKind::Assertion, LogKind::Error, LogKind::Warning,
                                     LogKind::Log};
    // How many of the kinds above (in rank order) each level keeps.
    const std::map<LogLevel, std::size_t> kept{{LogLevel::None, 0},
                                               {LogLevel::Fatal, 2},
                                               {LogLevel::Error, 3},
                                               {LogLevel::Warning, 4},
                                               {LogLevel::Debug, 5}};
    for (const auto& [level, count] : kept) {
        RecordingWriter writer(level);
        // The kinds stand in rank order, so a level keeps the first count of them. For Warning,
        // count is 4: indexes 0 to 3 pass and Log at index 4 is dropped.
        for (std::size_t index = 0; index < kinds.size(); ++index) {
            EXPECT_EQ(writer.IsLogTypeAllowed(kinds[index]), index < count)
                << static_cast<int>(level) << " " << index;
            // Of these three messages just the first may be recorded: a text starting with "nolog"
            // and an empty text are dropped at any of the levels. Debug thus ends with 5 records,
            // not 15.
            writer.OnLogMessageReceived("message", "", kinds[index]);
            writer.OnLogMessageReceived("nolog message", "", kinds[index]);
            writer.OnLogMessageReceived("", "", kinds[index]);
        }
        EXPECT_EQ(writer.Records.size(), count);
    }
}

// A tag is split off when it is not empty, is followed by "] " and leaves some text behind it.
// Otherwise the whole condition becomes the description. One space is taken with the bracket, so
// "[A]  b" keeps the second one in " b".
TEST(WriterTest, SplitConditionCases) {
    struct Case {
        std::string condition;
        std::string tag;
        std::string description;
    };
    const std::vector<Case> cases{
        {"[Audio] clip missing", "Audio", "clip missing"},
        {"[Audio]clip missing", "", "[Audio]clip missing"},
        {"Audio clip missing", "", "Audio clip missing"},
        {"[] text", "", "[] text"},
        {"[A] [B] c", "A", "[B] c"},
        {"[A] ", "", "[A] "},
        {"[A]  b", "A", " b"},
    };
    for (const Case& testCase : cases) {
        // Starts with a value so that the cases without a tag prove that SplitCondition clears it.
        std::string tag = "stale";
        std::string description;
        Writer::SplitCondition(testCase.condition, tag, description);
        EXPECT_EQ(tag, testCase.tag) << testCase.condition;
        EXPECT_EQ(description, testCase.description) << testCase.condition;
    }
}

// The two top lines go when the first is the logger's own frame and something is left below them.
// A stack of just those two lines stays as it is, as does one that starts with another frame.
TEST(WriterTest, CutLoggerStackCases) {
    const std::string frame = std::string(Engine::LogSink::FrameName) + ":Write";
    struct Case {
        std::string stack;
        std::string expected;
    };
    const std::vector<Case> cases{
        {frame + "\nfacade\ncaller", "caller"},
        {frame + "\nfacade\ncaller\nmain", "caller\nmain"},
        {frame + "\nfacade", frame + "\nfacade"},
        {"other\nfacade\ncaller", "other\nfacade\ncaller"},
        {"", ""},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(Writer::CutLoggerStack(testCase.stack), testCase.expected) << testCase.stack;
    }
}

TEST(WriterTest, ReceivesFromTheEngineLoggerUntilDisposed) {
    const LogCapture quiet;
    RecordingWriter writer(LogLevel::Debug);
    Log::Warning("seen", "Tag");
    // The destructor of RecordingWriter disposes again, so Dispose has to bear a second call.
    writer.Dispose();
    Log::Warning("not seen", "Tag");
    // An ASSERT, because the lines below index the first record.
    ASSERT_EQ(writer.Records.size(), 1U);
    EXPECT_EQ(writer.Records[0].Tag, "Tag");
    EXPECT_EQ(writer.Records[0].Description, "seen");
}

class FileWriterTest : public ::testing::Test {
protected:
    std::string ReadLog() const {
        // Binary mode keeps the bytes as written, so the line ends compared by the tests are those
        // in the file.
        std::ifstream file(_directory / "log.txt", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // Has to stay above _directory, which takes its path from it: members are initialised in the
    // order of declaration.
    TavlinTest::TemporaryFolder _folder;
    const std::filesystem::path _directory = _folder.Path();
};

TEST_F(FileWriterTest, WritesRecordsAndEmptiesAnOlderLogAtOpen) {
    // The temporary stream closes at the end of this statement, so the old content is on disk
    // before the writer opens the file. None of the messages below contains an 'x', which makes
    // any leftover visible.
    std::ofstream(_directory / "log.txt") << std::string(500, 'x');
    const LogCapture quiet;
    {
        // The writer ends with this block, so its file can be read afterwards and the message
        // logged after the block must not reach it.
        FileWriter writer(LogLevel::Warning, _directory / "log.txt");
        Log::Warning("disk low", "Save");
        Log::Debug("filtered");
        Log::Error("plain error");
    }
    Log::Error("after dispose");
    const std::string text = ReadLog();
    EXPECT_TRUE(text.starts_with("[Save] disk low\n")) << text;
    // In the file a record without a tag gets empty brackets, and a blank line stands before it.
    EXPECT_NE(text.find("\n\n[] plain error\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("filtered"), std::string::npos);
    EXPECT_EQ(text.find("after dispose"), std::string::npos);
    EXPECT_EQ(text.find('x'), std::string::npos);

    // Without a path the writer uses the persistent data directory.
    Engine::DataDirectory::SetOverride(_directory);
    EXPECT_EQ(FileWriter(LogLevel::None).GetPath(), _directory / "log.txt");
    // Clears the override so that later tests do not get a folder that is deleted with this
    // fixture.
    Engine::DataDirectory::SetOverride(std::nullopt);
}

TEST_F(FileWriterTest, ConcurrentThreadsKeepRecordsWhole) {
    const LogCapture quiet;
    constexpr int threadCount = 8;
    constexpr int perThread = 200;
    {
        FileWriter writer(LogLevel::Debug, _directory / "log.txt");
        // Called directly as well as through the engine logger, so the writer's own lock is exercised.
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            threads.emplace_back([&writer, thread] {
                // Each thread writes its own letter, so a body mixed from two threads can be
                // recognised.
                const std::string body(64, static_cast<char>('a' + thread));
                for (int index = 0; index < perThread; ++index) {
                    writer.OnLogMessageReceived("[T" + std::to_string(thread) + "] " + body, "",
                                                LogKind::Log);
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
    std::istringstream lines(ReadLog());
    std::string line;
    int records = 0;
    while (std::getline(lines, line)) {
        if (line.empty()) {
            continue;
        }
        // "[T0]" takes 4 characters, the space 1 and the body 64. This holds for thread numbers of
        // one digit, so threadCount must not exceed 10.
        ASSERT_EQ(line.size(), 4U + 1U + 64U) << line;
        // Character 2 is the thread number: "[T3] " asks for 'd' from position 5 to the end of the
        // line.
        const char expected = static_cast<char>('a' + (line[2] - '0'));
        EXPECT_EQ(line.find_first_not_of(expected, 5), std::string::npos) << line;
        ++records;
    }
    // 8 threads with 200 records each make 1600; lost or doubled records change the sum even if
    // each line is whole.
    EXPECT_EQ(records, threadCount * perThread);
}

struct NamedLog : IEventLog {
    explicit NamedLog(std::string name) : Name(std::move(name)) {}
    std::string EventName() const override { return Name; }
    std::string Name;
};

TEST(EventsLoggerTest, CollectsInOrderHandsOverAndStopsAfterDispose) {
    // Declared before the logger, so that it is destroyed after it.
    EventAggregator hub;
    EventsLogger logger(hub);
    hub.Trigger(EventsLogger::SaveLogRequestedEvent{{}, std::make_shared<NamedLog>("first")});
    hub.Trigger(EventsLogger::SaveLogRequestedEvent{{}, std::make_shared<NamedLog>("second")});
    const auto collected = logger.ClearAndReturnLog();
    ASSERT_EQ(collected.size(), 2U);
    EXPECT_EQ(collected[1]->EventName(), "second");
    // Handing the log over empties it, so the second call finds nothing.
    EXPECT_TRUE(logger.ClearAndReturnLog().empty());
    logger.Dispose();
    // Dispose has to take the logger's handlers off the hub, not merely ignore later events.
    EXPECT_EQ(hub.GetNumberOfHandlers(), 0);
}

}  // namespace
}  // namespace Corvane
