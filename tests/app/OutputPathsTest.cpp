// Files written where the player's command line or script says: an exported save, screenshots, the
// data folder. Each is an existing folder, a regular file or a new one, never a device, pipe, socket
// or link; whatever else is found there is refused with a message and left as it was.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/SaveTransfer.h"
#include "definitions/GameDefinitions.h"
#include "engine/base/DataDirectory.h"
#include "engine/base/OutputFile.h"
#include "engine/base/ResourceStore.h"
#include "engine/base/WallClock.h"
#include "model/GameModelContext.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/LogCapture.h"
#include "support/ScriptedGame.h"
#include "support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Tavlin::SaveTransfer;

// Content of the file that a link points at. A write that followed the link would change it, and
// the comparison in ExpectUntouched would fail.
constexpr const char* Victim = "the bytes of a file nobody asked to overwrite";

// What the folder holds at a name, by kind.
enum class Kind { Missing, Regular, Link, Pipe, Socket, Folder };

// Uses lstat, which describes a link itself; stat would follow it and report a link to a regular
// file as Regular. A failing lstat counts as Missing, and whatever matches none of the tests, a
// device included, comes back as Regular.
Kind KindAt(const fs::path& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return Kind::Missing;
    if (S_ISLNK(status.st_mode))
        return Kind::Link;
    if (S_ISFIFO(status.st_mode))
        return Kind::Pipe;
    if (S_ISSOCK(status.st_mode))
        return Kind::Socket;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    return Kind::Regular;
}

// The things a path given to the game may turn out to be; each made in folder at path. The socket is
// kept open by the returned descriptor holder.
struct Target {
    // Name labels the failure output, Made is what KindAt must still report after the refusal, and
    // Make receives the folder as well because the links need a second entry beside the target.
    const char* Name;
    Kind Made;
    std::function<void(const fs::path& folder, const fs::path& path)> Make;
};

// Binding is what creates the entry in the file system; nothing listens on it. The function
// returns void because a fatal gtest assertion leaves its function with a plain return.
void MakeSocket(const fs::path& path) {
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(descriptor, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array. The strict comparison leaves room for the terminating zero,
    // so an overlong temporary path stops here instead of binding a shortened name.
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << std::strerror(errno);
    ::close(descriptor);  // the socket file stays
}

// Shared by the tests for OutputFile, the export and the screenshots, so all three are held to the
// same list. It has no device; the OutputFile test checks /dev/null separately.
const std::vector<Target>& RefusedTargets() {
    static const std::vector<Target> targets = {
        {"a named pipe", Kind::Pipe,
         [](const fs::path&, const fs::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a socket", Kind::Socket, [](const fs::path&, const fs::path& path) { MakeSocket(path); }},
        {"a folder", Kind::Folder, [](const fs::path&, const fs::path& path) { fs::create_directory(path); }},
        {"a link to a regular file", Kind::Link,
         [](const fs::path& folder, const fs::path& path) {
             TavlinTest::WriteFile(folder / "victim", Victim);
             fs::create_symlink(folder / "victim", path);
         }},
        {"a link to a named pipe", Kind::Link,
         [](const fs::path& folder, const fs::path& path) {
             // mkfifo fails on a name that is taken, and create_symlink throws on one, so callers
             // remove both entries before this could run again in the same folder.
             ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
             fs::create_symlink(folder / "pipe", path);
         }},
        {"a link to nothing", Kind::Link,
         [](const fs::path& folder, const fs::path& path) { fs::create_symlink(folder / "nowhere", path); }},
    };
    return targets;
}

// Nothing was written through the target: it is what it was, and so is whatever it points at.
void ExpectUntouched(const fs::path& folder, const fs::path& path, Kind made) {
    EXPECT_EQ(KindAt(path), made);
    // The victim and the pipe exist only once a target that needs them has been made, hence the
    // conditions. The victim stays for the later rounds and is checked again in them.
    if (fs::exists(folder / "victim")) {
        EXPECT_EQ(TavlinTest::ReadFile(folder / "victim"), Victim);
    }
    // Writing through the dangling link would create this file. No target makes it, so the check
    // needs no condition.
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
    if (fs::exists(folder / "pipe")) {
        EXPECT_EQ(KindAt(folder / "pipe"), Kind::Pipe);
    }
}

TEST(OutputFile, RefusesEverythingButARegularFileOrANewOneInAnExistingFolder) {
    TavlinTest::TemporaryFolder folder;
    for (const Target& target : RefusedTargets()) {
        SCOPED_TRACE(target.Name);
        const fs::path path = folder.Path() / "out";
        fs::remove_all(path);
        target.Make(folder.Path(), path);
        EXPECT_FALSE(Engine::OutputFile::Check(path).Ok());
        // Opening a pipe for writing normally blocks until a reader appears, so a lost refusal can
        // show up here as a hanging test instead of a failed expectation.
        const Engine::Result<Engine::FileDescriptor> opened = Engine::OutputFile::Open(path);
        EXPECT_FALSE(opened.Ok());
        ExpectUntouched(folder.Path(), path, target.Made);
        // remove_all deletes a link itself and does not follow it, so the victim survives.
        fs::remove_all(path);
        fs::remove_all(folder.Path() / "pipe");
    }
    // An accepted path has an empty error, which is why "" below means that the path may be
    // written.
    const auto refusal = [](const fs::path& path) { return Engine::OutputFile::Check(path).Error(); };
    EXPECT_EQ(refusal("/dev/null"), "/dev/null is a device, not a regular file");
    EXPECT_EQ(refusal(folder.Path() / "no" / "such.png"),
              "the folder " + (folder.Path() / "no").string() + " does not exist");
    EXPECT_EQ(refusal(folder.Path() / "new.png"), "");
    TavlinTest::WriteFile(folder.Path() / "old.png", "old");
    EXPECT_EQ(refusal(folder.Path() / "old.png"), "");
    Engine::Result<Engine::FileDescriptor> opened = Engine::OutputFile::Open(folder.Path() / "old.png");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    EXPECT_EQ(fs::file_size(folder.Path() / "old.png"), 0u);  // emptied for the new bytes
}

// A player with a save, in a data folder of a test folder.
class ExportSave : public ::testing::Test {
protected:
    // The order matters: the resource root must be set before the definitions load from it, and
    // the data folder override before LoadProgress, so that the player's save belongs to the test
    // folder. Export is given nothing but the target path and finds the save through the same
    // override.
    void SetUp() override {
        Engine::WallClock::SetSource([] { return 1'766'000'000.0; });
        Engine::ResourceStore::SetRoot(TAVLIN_ASSETS_DIR);
        Tavlin::GameDefinitions::Singleton().LoadFromResources();
        fs::create_directories(Data);
        Engine::DataDirectory::SetOverride(Data);
        Tavlin::GameModelContext context;
        context.LoadProgress();
        context.DevCommandAddItem(9);
    }
    // The clock and the override are process-wide and would leak into later tests. TearDown runs
    // before the fixture's members are destroyed, so the override is lifted while Folder still
    // exists.
    void TearDown() override {
        Engine::WallClock::ResetToSystem();
        Engine::DataDirectory::SetOverride(std::nullopt);
    }

    TavlinTest::TemporaryFolder Folder;
    // Members are initialised in declaration order, so both paths must stay below Folder, from
    // which they are built.
    const fs::path Data = Folder.Path() / "data";
    const fs::path Out = Folder.Path() / "out";
    TavlinTest::LogCapture Log;
};

TEST_F(ExportSave, WritesARegularFileOnlyAndLeavesAnythingElseAsItIs) {
    for (const Target& target : RefusedTargets()) {
        SCOPED_TRACE(target.Name);
        target.Make(Folder.Path(), Out);
        const SaveTransfer::Outcome result = SaveTransfer::Export(Out);
        EXPECT_EQ(result.ExitCode, SaveTransfer::Refused) << result.Message;
        EXPECT_NE(result.Message.find("nothing was written"), std::string::npos) << result.Message;
        ExpectUntouched(Folder.Path(), Out, target.Made);
        fs::remove_all(Out);
        fs::remove_all(Folder.Path() / "pipe");
    }
    // The file staged beside the target is not written through a link either.
    TavlinTest::WriteFile(Folder.Path() / "victim", Victim);
    // Out itself is free here, so the export gets past the check of its target and stops at the
    // staging name. That is why the outcome is Failed and not Refused, with no file left at Out.
    fs::create_symlink(Folder.Path() / "victim", Folder.Path() / "out.tmp");
    const SaveTransfer::Outcome staged = SaveTransfer::Export(Out);
    EXPECT_EQ(staged.ExitCode, SaveTransfer::Failed) << staged.Message;
    EXPECT_EQ(TavlinTest::ReadFile(Folder.Path() / "victim"), Victim);
    EXPECT_EQ(KindAt(Out), Kind::Missing);
    // Removes the link, not the victim. Left in place, it would make the exports below fail in the
    // same way.
    fs::remove(Folder.Path() / "out.tmp");

    // A regular file is replaced, a new one made.
    for (const bool existing : {true, false}) {
        // The first round replaces an older file. Its export is still there when the second
        // begins, so it is removed to make the target new.
        if (existing)
            TavlinTest::WriteFile(Out, "an older export");
        else
            fs::remove(Out);
        const SaveTransfer::Outcome result = SaveTransfer::Export(Out);
        EXPECT_EQ(result.ExitCode, SaveTransfer::Done) << result.Message;
        EXPECT_EQ(KindAt(Out), Kind::Regular);
        // The save's own key shows that fresh content arrived; the older text does not contain it.
        EXPECT_NE(TavlinTest::ReadFile(Out).find("\"ItemInstances\""), std::string::npos);
    }
}

// Runs the game binary to its end; its exit code, and its standard error in err.
int RunGame(const std::vector<std::string>& arguments, const fs::path& err) {
    TavlinTest::ChildProcess game(TAVLIN_GAME_BINARY, arguments, err.string());
    // A run with "--script -" reads its commands from standard input, so closing that lets it
    // finish; otherwise Wait could block for good.
    game.CloseInput();
    return game.Wait();
}

TEST(DataFolder, AFolderThatCannotBeMadeIsNamedWithExitCodeOneInEveryKindOfRun) {
    TavlinTest::TemporaryFolder folder;
    TavlinTest::WriteFile(folder.Path() / "file", "a regular file");
    // The parent is a regular file, so creating the folder fails even for root, whom folder
    // permissions would not stop.
    const std::string data = (folder.Path() / "file" / "data").string();
    const std::vector<std::vector<std::string>> runs = {
        {"--frames", "1"},  // a window (on the test's dummy video driver)
        {"--headless", "--frames", "1"},
        {"--headless", "--script", "-"},
    };
    // Taken by value because the data folder arguments are appended to each list.
    for (std::vector<std::string> arguments : runs) {
        SCOPED_TRACE(arguments[0] + " " + arguments[1]);
        arguments.insert(arguments.end(), {"--data-dir", data});
        const fs::path err = folder.Path() / "stderr.txt";
        EXPECT_EQ(RunGame(arguments, err), 1);
        const std::string errors = TavlinTest::ReadFile(err);
        EXPECT_NE(errors.find("tavlin: the data directory cannot be used: "), std::string::npos) << errors;
        // The C++ runtime prints this word when an exception goes uncaught, so its absence shows
        // that the failure was caught and reported.
        EXPECT_EQ(errors.find("terminate"), std::string::npos) << errors;
    }
}

TEST(Screenshots, TheCommandLineAndTheScriptKeepOneRuleForTheirPaths) {
    TavlinTest::TemporaryFolder folder;
    const fs::path err = folder.Path() / "stderr.txt";
    // Not the scripted game's data folder: one game per folder.
    const std::string data = (folder.Path() / "command-line-data").string();
    const fs::path shot = folder.Path() / "shot.png";
    // Starts a new process for each path, whereas the scripted lambda asks one game that lives
    // through the whole test. A refusal is exit code 2 here and "ok": false there.
    const auto commandLine = [&](const fs::path& path) {
        return RunGame({"--headless", "--scene", "Gallery", "--frames", "2", "--data-dir", data,
                        "--screenshot", path.string()},
                       err);
    };
    TavlinTest::ScriptedGame script(folder, {"--scene", "Gallery"});
    const auto scripted = [&](const fs::path& path) {
        return script.Ask(nlohmann::json{{"cmd", "screenshot"}, {"path", path.string()}});
    };

    // A missing folder is made by neither.
    const fs::path missing = folder.Path() / "missing" / "shot.png";
    EXPECT_EQ(commandLine(missing), 2);
    EXPECT_NE(TavlinTest::ReadFile(err).find("--screenshot: the folder " + missing.parent_path().string() +
                                             " does not exist"),
              std::string::npos)
        << TavlinTest::ReadFile(err);
    EXPECT_EQ(scripted(missing)["ok"], false);
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    for (const Target& target : RefusedTargets()) {
        SCOPED_TRACE(target.Name);
        target.Make(folder.Path(), shot);
        EXPECT_EQ(commandLine(shot), 2);
        ExpectUntouched(folder.Path(), shot, target.Made);
        // The same target serves both ways without being remade; the check just before proves that
        // the command line left it intact for the script.
        const nlohmann::json answer = scripted(shot);
        EXPECT_EQ(answer["ok"], false) << answer;
        ExpectUntouched(folder.Path(), shot, target.Made);
        fs::remove_all(shot);
        fs::remove_all(folder.Path() / "pipe");
    }

    // A new file and a regular file: written by both.
    for (const bool byScript : {false, true}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::string(byScript ? "script" : "command line") +
                         (existing ? ", over a file" : ", new"));
            // Starts each round with the name free, so a picture from the round before cannot pass
            // for a new one. Removing a missing file is not an error.
            fs::remove(shot);
            if (existing)
                TavlinTest::WriteFile(shot, "an older picture");
            if (byScript)
                EXPECT_EQ(scripted(shot)["ok"], true);
            else
                EXPECT_EQ(commandLine(shot), 0) << TavlinTest::ReadFile(err);
            EXPECT_EQ(KindAt(shot), Kind::Regular);
            // The PNG signature begins with byte 0x89 and the letters PNG. The hex escape ends at
            // the P, which is no hex digit, so the literal is four bytes long.
            EXPECT_EQ(TavlinTest::ReadFile(shot).substr(0, 4), "\x89PNG");
        }
    }
    // End of input ends the script, and exit code 0 shows that the screenshots refused earlier do
    // not make the run itself a failure.
    script.Process().CloseInput();
    EXPECT_EQ(script.Process().Wait(), 0);
}

}  // namespace
