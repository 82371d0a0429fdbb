/*
 * Checks the SQLite-backed preference store on real files in a temporary folder: typed values,
 * reopening, and what happens to a file that cannot be used. Open reports a damaged file and
 * leaves it alone, while OpenOrSetAside moves it to a ".damaged" name and starts afresh. A file
 * that is merely locked must get neither treatment. The last tests start a whole engine on the
 * same folder to see that it uses the store the same way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/base/PreferenceStore.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

#include <sqlite3.h>
#include "engine/runtime/TestHarness.h"

namespace {

// The members build on one another in order: the folder is created first, then its path is taken,
// and the constructor body derives the file name. No file exists until a test makes one.
class PreferenceFiles : public ::testing::Test {
protected:
    PreferenceFiles() { file = directory / "preferences.sqlite"; }

    // The text lacks the header SQLite expects at the start of a database, so the file cannot pass
    // as an empty or older store.
    void WriteGarbage(const std::filesystem::path& path) const {
        std::ofstream out(path, std::ios::binary);
        out << "this is not a preference store, just some text that must survive";
    }
    // Binary mode keeps the bytes as they are, so two results compare equal just when the files
    // are identical.
    static std::string Contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TavlinTest::TemporaryFolder folder;
    const std::filesystem::path directory = folder.Path();
    std::filesystem::path file;
};

TEST_F(PreferenceFiles, ChangesGoToAWriteAheadLogAndAValueSetAgainWritesNothing) {
    auto store = Engine::PreferenceStore::Open(file).Store;
    ASSERT_NE(store, nullptr);
    // SQLite names the write-ahead log after the database file with "-wal" added.
    const std::filesystem::path log = file.string() + "-wal";
    ASSERT_TRUE(store->SetInt("Sound", 1));
    ASSERT_TRUE(std::filesystem::exists(log));
    // The log's size serves as the measure of writing: a commit appends to it, so an unchanged
    // size means that nothing was written.
    const auto logged = std::filesystem::file_size(log);
    EXPECT_TRUE(store->SetInt("Sound", 1));
    EXPECT_TRUE(store->SetString("Name", "Rex"));
    const auto named = std::filesystem::file_size(log);
    EXPECT_GT(named, logged);
    EXPECT_TRUE(store->SetString("Name", "Rex"));
    EXPECT_EQ(std::filesystem::file_size(log), named) << "the same value again is no change";
    EXPECT_TRUE(store->SetInt("Name", 3)) << "another kind under the key is a change";
    EXPECT_GT(std::filesystem::file_size(log), named);
    EXPECT_EQ(store->GetInt("Name"), 3);
    // The store is closed before the file is opened again, so the values read next come from disk
    // and not from the old object.
    store.reset();
    // Reopened (the log is read with the file), everything is there.
    store = Engine::PreferenceStore::Open(file).Store;
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Sound"), 1);
    EXPECT_EQ(store->GetInt("Name"), 3);
}

TEST_F(PreferenceFiles, ValuesByKindAndDefaults) {
    auto store = Engine::PreferenceStore::Open(file).Store;
    ASSERT_NE(store, nullptr);
    EXPECT_FALSE(store->HasKey("Sound"));
    // The fallback is returned without being stored; the key is still free for the SetInt that
    // follows.
    EXPECT_EQ(store->GetInt("Sound", 7), 7);
    EXPECT_TRUE(store->SetInt("Sound", 1));
    EXPECT_TRUE(store->SetFloat("Volume", 0.25f));
    EXPECT_TRUE(store->SetString("Name, Pid: 3", "Rex 'the' \"dog\""));
    EXPECT_EQ(store->GetInt("Sound"), 1);
    EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.25f);
    EXPECT_EQ(store->GetString("Name, Pid: 3"), "Rex 'the' \"dog\"");
    // Another kind than stored reads as absent.
    EXPECT_EQ(store->GetString("Sound", "none"), "none");
    // Volume holds the float 0.25, so asking for an int gives the fallback -1 rather than a
    // rounded 0.
    EXPECT_EQ(store->GetInt("Volume", -1), -1);
    store->SetString("Sound", "loud");
    EXPECT_EQ(store->GetString("Sound"), "loud");
    EXPECT_TRUE(store->DeleteKey("Sound"));
    EXPECT_FALSE(store->HasKey("Sound"));
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("Volume"));
}

TEST_F(PreferenceFiles, AwkwardKeysAndStringsComeBackWholeAfterReopening) {
    using namespace std::string_literals;
    // The keys and values cover an empty string, SQL quoting, embedded NUL bytes, UTF-8 and long
    // text. The s suffix is needed for the NUL pair, since a plain literal would end at the first
    // NUL when turned into a std::string.
    const std::pair<std::string, std::string> values[] = {
        {"DISCLAIMER_KEY, Pid: 5", ""},
        {"quote'; DROP TABLE Preferences; --", "still here"},
        {"nul\0inside key"s, "nul\0inside value"s},
        {"Hund \xF0\x9F\x90\xB6", "\xC3\xBC\xC3\xA4\xC3\xB6"},
        {std::string(300, 'k'), std::string(100000, 'v')},
    };
    {
        auto store = Engine::PreferenceStore::Open(file).Store;
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : values)
            ASSERT_TRUE(store->SetString(key, value)) << key;
    }
    auto reopened = Engine::PreferenceStore::Open(file).Store;
    ASSERT_NE(reopened, nullptr);
    // The fallback "absent" tells a stored empty string from a missing key.
    for (const auto& [key, value] : values) {
        EXPECT_TRUE(reopened->HasKey(key)) << key;
        EXPECT_EQ(reopened->GetString(key, "absent"), value) << key;
    }
    // A key cut off at its NUL byte would have been stored under "nul", so that name must not be
    // found.
    EXPECT_FALSE(reopened->HasKey("nul"));
}

TEST_F(PreferenceFiles, DamagedFileIsReportedAndLeftUntouched) {
    WriteGarbage(file);
    const std::string before = Contents(file);
    const auto opened = Engine::PreferenceStore::Open(file);
    EXPECT_EQ(opened.Store, nullptr);
    EXPECT_NE(opened.Error.find("is damaged"), std::string::npos) << opened.Error;
    EXPECT_EQ(Contents(file), before);
}

TEST_F(PreferenceFiles, DamagedFileIsSetAsideAndAFreshStoreStarts) {
    WriteGarbage(file);
    const std::string before = Contents(file);
    const auto opened = Engine::PreferenceStore::OpenOrSetAside(file);
    ASSERT_NE(opened.Store, nullptr);
    EXPECT_NE(opened.Error.find("moved to"), std::string::npos) << opened.Error;
    // The old bytes must survive the move whole, so that the player's data can still be recovered
    // from the file set aside.
    EXPECT_EQ(Contents(directory / "preferences.sqlite.damaged"), before);
    EXPECT_TRUE(opened.Store->SetInt("Music", 0));
}

TEST_F(PreferenceFiles, AFileOfAnotherLayoutIsSetAsideLikeADamagedOne) {
    // All of these are valid SQLite databases, so opening them succeeds and it takes a look at the
    // table itself to tell them from the store's own. They differ from it in table, column count,
    // column type or primary key.
    const struct {
        const char* name;
        const char* sql;
    } cases[] = {
        {"another program's database", "CREATE TABLE Scores (Name TEXT, Points INTEGER);"},
        {"a column missing",
         "CREATE TABLE Preferences (Key TEXT PRIMARY KEY NOT NULL, Value TEXT NOT NULL);"},
        {"a column of another type",
         "CREATE TABLE Preferences (Key TEXT PRIMARY KEY NOT NULL, Kind TEXT NOT NULL, Value TEXT NOT "
         "NULL);"},
        {"no key column",
         "CREATE TABLE Preferences (Key TEXT NOT NULL, Kind INTEGER NOT NULL, Value TEXT NOT NULL);"},
        {"a column more",
         "CREATE TABLE Preferences (Key TEXT PRIMARY KEY NOT NULL, Kind INTEGER NOT NULL, Value TEXT NOT "
         "NULL,"
         " Extra BLOB);"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The previous case left a fresh store and a file set aside. Both go, so that CREATE TABLE
        // meets an empty database and the comparison below sees this case's file.
        std::filesystem::remove(file);
        std::filesystem::remove(directory / "preferences.sqlite.damaged");
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, testCase.sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closing first releases the handle, so the bytes read next are the finished file.
        sqlite3_close(other);
        const std::string before = Contents(file);

        // Open comes first because it must not alter the file; OpenOrSetAside then still finds the
        // same bytes to move.
        const auto checked = Engine::PreferenceStore::Open(file);
        EXPECT_EQ(checked.Store, nullptr);
        EXPECT_TRUE(checked.Damaged);
        EXPECT_NE(checked.Error.find("is damaged"), std::string::npos) << checked.Error;
        EXPECT_EQ(Contents(file), before);

        const auto opened = Engine::PreferenceStore::OpenOrSetAside(file);
        ASSERT_NE(opened.Store, nullptr);
        EXPECT_EQ(Contents(directory / "preferences.sqlite.damaged"), before);
        EXPECT_TRUE(opened.Store->SetInt("Music", 1));
        EXPECT_EQ(opened.Store->GetInt("Music"), 1);
    }
    // The store's own file opens as it is.
    EXPECT_EQ(Engine::PreferenceStore::Open(file).Store->GetInt("Music"), 1);
}

TEST_F(PreferenceFiles, StoreLockedByAnotherCopyIsNotTakenForDamaged) {
    // The temporary store is destroyed at the end of this statement, so the other connection can
    // take its exclusive lock.
    ASSERT_TRUE(Engine::PreferenceStore::Open(file).Store->SetString("Tutorial", "done"));
    // Another copy of the game in the middle of a write holds the file for longer than we wait. (The
    // store keeps a write-ahead log, where readers pass a plain writer: this one locks readers out too.)
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    // The transaction stays open after the call, which keeps the lock held and the update
    // uncommitted.
    ASSERT_EQ(
        sqlite3_exec(other,
                     "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE Preferences SET Value = 'x';",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    // (The other copy may fold the log into the file when it closes; this open must change nothing.)
    const std::string before = Contents(file);
    const std::string logBefore = Contents(file.string() + "-wal");
    const auto opened = Engine::PreferenceStore::OpenOrSetAside(file);
    EXPECT_EQ(opened.Store, nullptr);
    // Damaged is what separates the two failures: a locked file gives no store either, but must
    // not be moved away while another process uses it.
    EXPECT_FALSE(opened.Damaged);
    EXPECT_NE(opened.Error.find("cannot be read"), std::string::npos) << opened.Error;
    EXPECT_EQ(Contents(file), before);
    EXPECT_EQ(Contents(file.string() + "-wal"), logBefore);
    // Rolling back discards the pending 'x', which is why the value read at the end is still
    // "done".
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(std::filesystem::exists(directory / "preferences.sqlite.damaged"));
    EXPECT_EQ(Engine::PreferenceStore::Open(file).Store->GetString("Tutorial"), "done");
}

TEST_F(PreferenceFiles, ValuesSurviveAnEngineRestart) {
    {
        // The inner scope shuts the first engine down, closing its store before the second one
        // opens the same folder.
        Engine::TestHarness first(directory);
        first.Preferences().SetString("Tutorial", "done");
        // Code that asks the world for the service must reach the very store the harness hands
        // out, not a second one on the same file.
        EXPECT_EQ(first.GetWorld().GetService<Engine::PreferenceStore>(), &first.Preferences());
    }
    Engine::TestHarness second(directory);
    EXPECT_EQ(second.Preferences().GetString("Tutorial"), "done");
}

TEST_F(PreferenceFiles, EngineStartsWithDamagedPreferencesAndSaysSo) {
    WriteGarbage(file);
    TavlinTest::LogCapture capture;
    // The capture is already in place because the error is logged while the harness is being
    // constructed.
    Engine::TestHarness harness(directory);
    const auto errors = capture.OfKind(Engine::LogKind::Error);
    // A single error is expected: the damage is reported once, and starting on the fresh store
    // adds no further one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is damaged"), std::string::npos);
    EXPECT_TRUE(harness.Preferences().SetInt("Music", 1));
    EXPECT_TRUE(std::filesystem::exists(directory / "preferences.sqlite.damaged"));
}

}  // namespace
