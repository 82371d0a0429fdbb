/*
 * Tests the journal that remembers purchases on disk, moving rows from Purchased through Granted
 * to Finished and reopening the file to see what survived. The fixture's Open uses the same path
 * every time, so closing a journal and opening it again stands for a new process. One test goes
 * further and has a real child process killed right after it recorded a row. The rest cover an
 * unusable file and a new journal that stays empty until its first row.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "engine/platform/TransactionJournal.h"
#include "support/LogCapture.h"
#include "support/TemporaryFolder.h"

namespace Engine {
namespace {

using State = TransactionJournal::State;

class TransactionJournalTest : public testing::Test {
protected:
    std::filesystem::path File() const { return _folder.Path() / TransactionJournal::FileName; }
    // Uses EXPECT because gtest's ASSERT can't be used in a function that returns a value; a
    // failed open therefore marks the test and yields nullptr.
    std::unique_ptr<TransactionJournal> Open() {
        Result<std::unique_ptr<TransactionJournal>> journal = TransactionJournal::Open(File());
        EXPECT_TRUE(journal.Ok()) << journal.Error();
        // The Result has to be moved from, as the unique_ptr in it can't be copied.
        return std::move(journal).ValueOr(nullptr);
    }

    TavlinTest::LogCapture Logs;

private:
    TavlinTest::TemporaryFolder _folder;
};

TEST_F(TransactionJournalTest, RowsMoveOnlyForwardThroughPurchasedGrantedFinished) {
    auto journal = Open();
    ASSERT_TRUE(journal->Record("t1", "offer1", 10.0));
    // The refused call leaves the first row alone, which is why its product is still offer1 below.
    EXPECT_FALSE(journal->Record("t1", "offer2", 11.0)) << "ids are unique";
    EXPECT_FALSE(journal->MarkGranted("nope", 12.0));
    ASSERT_TRUE(journal->MarkGranted("t1", 12.0));
    EXPECT_FALSE(journal->MarkGranted("t1", 13.0)) << "granted once";
    ASSERT_TRUE(journal->MarkFinished("t1", 14.0));
    EXPECT_FALSE(journal->MarkFinished("t1", 15.0));
    ASSERT_TRUE(journal->Record("t2", "offer2", 16.0));
    ASSERT_TRUE(journal->MarkFinished("t2", 17.0)) << "a purchase may finish without the granted step";

    const auto row = journal->Find("t1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->ProductId, "offer1");
    EXPECT_EQ(row->TransactionState, State::Finished);
    EXPECT_EQ(row->PurchasedAt, 10.0);
    EXPECT_EQ(row->GrantedAt, 12.0);
    EXPECT_EQ(row->FinishedAt, 14.0);
    EXPECT_TRUE(journal->Unfinished().empty());
}

TEST_F(TransactionJournalTest, UnfinishedRowsSurviveReopeningOldestFirst) {
    {
        auto journal = Open();
        ASSERT_TRUE(journal->Record("late", "offer3", 30.0));
        ASSERT_TRUE(journal->Record("early", "offer1", 20.0));
        ASSERT_TRUE(journal->MarkGranted("early", 21.0));
        ASSERT_TRUE(journal->Record("done", "offer2", 10.0));
        ASSERT_TRUE(journal->MarkFinished("done", 11.0));
    }
    auto journal = Open();
    const auto open = journal->Unfinished();
    ASSERT_EQ(open.size(), 2u);
    // Order follows the purchase time and not the order of recording: "early" at 20 comes before
    // "late" at 30 although it was recorded second. "done" is older still but finished, so only
    // All lists it.
    EXPECT_EQ(open[0].Id, "early");
    EXPECT_EQ(open[0].TransactionState, State::Granted);
    EXPECT_EQ(open[1].Id, "late");
    EXPECT_EQ(journal->All().size(), 3u);
}

// A row whose Record returned true is there for the next process, however this one ends.
TEST_F(TransactionJournalTest, ARecordedRowSurvivesTheProcessBeingKilledRightAfter) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opens without the fixture's helper, since a failed EXPECT in the child would never reach
        // the parent's results.
        auto journal = TransactionJournal::Open(File()).ValueOr(nullptr);
        if (journal && journal->Record("killed", "offer2", 1.0))
            kill(getpid(), SIGKILL);
        // Reached when nothing could be recorded. It leaves at once, so the child doesn't go on to
        // run the remaining tests.
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by signal proves that Record returned true; SIGKILL runs no destructors, so the row
    // can't have been saved by closing the journal.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child could not record";
    auto journal = Open();
    const auto row = journal->Find("killed");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->TransactionState, State::Purchased);
}

TEST_F(TransactionJournalTest, AFileThatIsNoDatabaseIsRefusedAndKept) {
    std::ofstream(File()) << "this is not an SQLite file, and it may hold what was paid for";
    const Result<std::unique_ptr<TransactionJournal>> journal = TransactionJournal::Open(File());
    EXPECT_FALSE(journal.Ok());
    EXPECT_NE(journal.Error().find("cannot be used"), std::string::npos) << journal.Error();
    // The file may not be deleted to make room for a new journal.
    EXPECT_TRUE(std::filesystem::exists(File()));
}

// A start without purchases opens the journal: that must cost no write, while the first row is
// kept as safely as any other.
TEST_F(TransactionJournalTest, ANewJournalIsWrittenFirstByItsFirstRow) {
    {
        auto journal = Open();
        EXPECT_TRUE(journal->Unfinished().empty());
        EXPECT_TRUE(journal->All().empty());
        EXPECT_FALSE(journal->Find("t1"));
        EXPECT_FALSE(journal->MarkGranted("t1", 1.0)) << "no row to change";
        EXPECT_FALSE(journal->MarkFinished("t1", 1.0));
        // Opening creates the file but puts no bytes in it, and neither the reads nor the refused
        // changes above add any.
        EXPECT_EQ(std::filesystem::file_size(File()), 0u);
    }
    {
        auto journal = Open();
        ASSERT_TRUE(journal->Record("t1", "offer1", 2.0));
        // Measured while the journal is still open, so the bytes come from Record and not from
        // closing.
        EXPECT_GT(std::filesystem::file_size(File()), 0u);
    }
    auto journal = Open();
    const auto row = journal->Find("t1");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->TransactionState, State::Purchased);
    EXPECT_TRUE(journal->MarkGranted("t1", 3.0));
}

}  // namespace
}  // namespace Engine
