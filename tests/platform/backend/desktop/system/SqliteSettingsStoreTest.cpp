/*
 * Drives the settings store against real database files in throwaway folders: values go in through
 * one store, are handed over with Save, and are read back through a second store opened on the
 * same path. Save only passes changes to a writer and returns, so a test that looks at the disk
 * while the store is still alive calls WaitForWrites first; elsewhere the store's scope is closed
 * before reopening. The later tests put something in the way, such as a ruined file, a killed
 * process or a foreign lock, and check which values survive it.
 */
#include "platform/backend/desktop/system/SqliteSettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include <sqlite3.h>

#include <memory>

#include "TempDir.h"
#include "platform/engine/Log.h"

using Engine::System::SqliteSettingsStore;

namespace {

TEST(SqliteSettingsStore, SavedValuesSurviveAReopenWithTheirTypes) {
    TempDir dir;
    {
        SqliteSettingsStore store(dir / "settings.db");
        ASSERT_TRUE(store.IsOpen());
        store.SetInt("count", 42);
        store.SetString("digits", "123");
        // The explicit length of 3 keeps the zero byte and the "b"; built from the bare literal,
        // the string would stop at the zero and hold just "a".
        store.SetString("name", std::string("a\0b", 3));
        store.SetInt("gone", 1);
        EXPECT_TRUE(store.Save());
        // "gone" is already in the database from the first save, so this delete has to reach the
        // disk as a removal; dropping an unsaved change would not be enough.
        store.DeleteKey("gone");
        store.SetInt("count", -7);
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.PendingChangeCount(), 0u);
        store.SetInt("unsaved", 5);  // never saved: must not come back
    }
    SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_EQ(reopened.GetInt("count"), -7);
    EXPECT_EQ(reopened.GetString("digits"), "123");
    EXPECT_EQ(reopened.GetInt("digits", 9), 9);  // a string never reads as an integer
    EXPECT_EQ(reopened.GetString("name"), std::string("a\0b", 3));
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_FALSE(reopened.HasKey("unsaved"));
}

TEST(SqliteSettingsStore, DeleteAllThenSaveEmptiesTheDatabase) {
    TempDir dir;
    {
        SqliteSettingsStore store(dir / "settings.db");
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Save());
        store.DeleteAll();
        store.SetInt("c", 3);  // written after the clear, so it stays
        ASSERT_TRUE(store.Save());
    }
    SqliteSettingsStore reopened(dir / "settings.db");
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_EQ(reopened.GetInt("c"), 3);
}

TEST(SqliteSettingsStore, UsesWriteAheadLogging) {
    TempDir dir;
    SqliteSettingsStore store(dir / "settings.db");
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.WaitForWrites(5));
    // SQLite removes the -wal file when the last connection closes cleanly, so the check has to
    // run while the store is still open.
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.db-wal"));
}

// One way to ruin the database path before a store opens it. The name doubles as the suffix of the
// generated test, so it may hold only letters, digits and underscores.
struct BrokenCase {
    const char* name;
    void (*make)(const std::string& path);
};

// GoogleTest finds this by argument-dependent lookup when it prints the parameter; without it the
// output would be the raw bytes of the struct, pointers included.
void PrintTo(const BrokenCase& broken, std::ostream* out) { *out << broken.name; }

// SQLite expects a fixed header at the start of the file, and here the first 4096 bytes are all
// "x".
void WriteGarbage(const std::string& path) { TempDir::WriteAll(path, std::string(4096, 'x') + "not a database"); }

// Builds a real database and then ruins its tail, so the header and the first pages still look
// right and the damage shows only further in. The 400 values of 200 bytes come to 80,000 bytes,
// well over the 8192 required below; that bound leaves more than 4096 leading bytes untouched.
void DamagePages(const std::string& path) {
    {
        SqliteSettingsStore store(path);
        for (int i = 0; i < 400; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'v'));
        store.Save();
    }
    // Checkpointed by the close above; now overwrite the second half of the file.
    std::string bytes = TempDir::ReadAll(path);
    ASSERT_GT(bytes.size(), 8192u);
    // Keeps the low byte of i * 31, so neighbouring bytes differ: offset 40960 gets 0 and offset
    // 40961 gets 31.
    for (size_t i = bytes.size() / 2; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31);
    TempDir::WriteAll(path, bytes);
}

void MakeFolder(const std::string& path) { std::filesystem::create_directory(path); }

// Carries no state of its own; the parameter alone decides how the path is ruined before the
// shared test body runs.
class BrokenDatabase : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenDatabase, IsMovedAsideLoggedAndTheStoreStartsEmpty) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    GetParam().make(path);
    // Both facts are taken before the store is built, because building it moves whatever is at the
    // path. A folder has no bytes to compare, so only its kind is checked afterwards.
    const bool wasFolder = std::filesystem::is_directory(path);
    const std::string before = wasFolder ? "" : TempDir::ReadAll(path);

    Engine::Log::SetStderrEnabled(false);
    // Capturing starts before the store is constructed, since the error looked for below is logged
    // while it opens.
    Engine::ScopedLogCapture log;
    SqliteSettingsStore store(path);

    EXPECT_TRUE(store.IsOpen());
    EXPECT_TRUE(store.Values().empty());
    ASSERT_FALSE(store.MovedAsidePath().empty());
    EXPECT_EQ(store.MovedAsidePath(), path + ".broken");
    if (wasFolder) {
        EXPECT_TRUE(std::filesystem::is_directory(store.MovedAsidePath()));
    } else {
        EXPECT_EQ(TempDir::ReadAll(store.MovedAsidePath()), before);  // kept byte for byte
    }
    bool loggedError = false;
    for (const auto& entry : log->Entries())
        loggedError |= entry.level == Engine::LogLevel::Error && entry.message.find(path) != std::string::npos;
    EXPECT_TRUE(loggedError);

    store.SetInt("fresh", 1);
    EXPECT_TRUE(store.Save());
    // The first store stays open while the second one reads, so the write has to be finished here
    // rather than by closing.
    ASSERT_TRUE(store.WaitForWrites(5));
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, BrokenDatabase,
                         ::testing::Values(BrokenCase{"Garbage", WriteGarbage}, BrokenCase{"DamagedPages", DamagePages},
                                           BrokenCase{"Folder", MakeFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SqliteSettingsStore, ASecondBrokenDatabaseDoesNotOverwriteTheFirst) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    Engine::Log::SetStderrEnabled(false);
    Engine::ScopedLogCapture log;
    // Each round fills the file with a different letter, so the contents later tell which broken
    // file ended up under which name.
    TempDir::WriteAll(path, std::string(2048, 'a'));
    { SqliteSettingsStore first(path); }
    TempDir::WriteAll(path, std::string(2048, 'b'));
    SqliteSettingsStore second(path);
    EXPECT_EQ(second.MovedAsidePath(), path + ".broken-2");
    EXPECT_EQ(TempDir::ReadAll(path + ".broken"), std::string(2048, 'a'));
    EXPECT_EQ(TempDir::ReadAll(path + ".broken-2"), std::string(2048, 'b'));
}

TEST(SqliteSettingsStore, AnUncreatableDatabaseKeepsValuesInMemoryAndKeepsTryingToSave) {
    Engine::Log::SetStderrEnabled(false);
    Engine::ScopedLogCapture log;
    // Folders cannot be created under /proc, not even by root, so opening fails whichever user
    // runs the test.
    SqliteSettingsStore store("/proc/nocturo-no-such-place/settings.db");
    store.SetRetryDelay(0.01);
    EXPECT_FALSE(store.IsOpen());
    store.SetInt("a", 1);
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_TRUE(store.Save()) << "taken over by the writer";
    // A false result means the limit passed with work still outstanding; the value itself stays
    // readable from memory, as the next check shows.
    EXPECT_FALSE(store.WaitForWrites(0.2)) << "still waiting for a database";
    EXPECT_EQ(store.GetInt("a"), 1);
    bool loggedError = false;
    for (const auto& entry : log->Entries()) loggedError |= entry.level == Engine::LogLevel::Error;
    EXPECT_TRUE(loggedError);
}

// One saved state of the crash test: every key is derived from the counter, so a state that
// mixes two saves is caught.
void WriteState(SqliteSettingsStore& store, int n) {
    store.SetInt("counter", n);
    store.SetString("label", "state-" + std::to_string(n));
    store.SetInt("double", 2 * n);
    // A value whose size changes spreads each save over several pages.
    store.SetString("blob", std::string(static_cast<size_t>(n % 40) * 400, static_cast<char>('a' + n % 26)));
    // The key comes and goes with the parity, so deletions are part of the saves that get
    // interrupted.
    if (n % 2) store.DeleteKey("even");
    else store.SetInt("even", n);
}

::testing::AssertionResult IsWholeState(const SqliteSettingsStore& store, int n) {
    auto differs = [&](const char* what) { return ::testing::AssertionFailure() << what << " differs at " << n; };
    // Saved states start at 1, so a counter of 0 means that no save has landed, and then no other
    // key may be there either.
    if (n == 0) return store.Values().empty() ? ::testing::AssertionSuccess() : differs("empty store");
    if (store.GetInt("counter") != n) return differs("counter");
    if (store.GetString("label") != "state-" + std::to_string(n)) return differs("label");
    if (store.GetInt("double") != 2 * n) return differs("double");
    if (store.GetString("blob") != std::string(static_cast<size_t>(n % 40) * 400, static_cast<char>('a' + n % 26)))
        return differs("blob");
    if (store.HasKey("even") != (n % 2 == 0)) return differs("even");
    return ::testing::AssertionSuccess();
}

// Body of the forked child; it goes on from the counter it finds and ends only by being killed or
// by _exit. The number is sent after WaitForWrites succeeds, so whatever the parent reads is
// already on disk. _exit skips the exit handlers and buffered output inherited from the parent,
// and codes 3 and 4 tell a failed save from a failed acknowledgement.
[[noreturn]] void SaveForever(const std::string& path, int ackFd) {
    SqliteSettingsStore store(path);
    int n = store.GetInt("counter");
    for (;;) {
        ++n;
        WriteState(store, n);
        if (!store.Save() || !store.WaitForWrites(10)) _exit(3);
        if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

TEST(SqliteSettingsStore, KilledWhileSavingAlwaysLeavesALastSavedState) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    std::mt19937 random(20261222);
    int lastAck = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            SaveForever(path, pipeFds[1]);
        }
        // The parent must drop its copy of the write end: read reports the end of the pipe only
        // once no writer is left, so the draining loop below would otherwise block for ever.
        close(pipeFds[1]);
        // Let the child get through a random number of saves, then kill it a random moment later.
        int saves = std::uniform_int_distribution<int>(0, 12)(random);
        // Each read blocks until the child has finished a save; it comes up short if the child has
        // ended, and the status check below then reports that.
        for (int i = 0; i < saves; ++i) {
            int n;
            if (read(pipeFds[0], &n, sizeof n) != sizeof n) break;
            lastAck = n;
        }
        usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, 3000)(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended on its own, status " << status;
        // Acknowledgements sent between the last read and the kill are still in the pipe. They
        // have to be counted, or lastAck would lag behind by more than one save.
        int n;
        while (read(pipeFds[0], &n, sizeof n) == sizeof n) lastAck = n;
        close(pipeFds[0]);

        // Closed again at the end of the round, before the next fork, because an open SQLite
        // connection must not be carried into a child process.
        SqliteSettingsStore store(path);
        ASSERT_TRUE(store.MovedAsidePath().empty()) << "kill " << kill << " left a broken database";
        // The child sends each number before it starts the next save, so the database can be at
        // most one ahead: with 7 acknowledged, a kill between writing state 8 and sending it
        // leaves 8.
        int found = store.GetInt("counter");
        // Acknowledged saves are durable; the one in flight may or may not have landed.
        EXPECT_TRUE(found == lastAck || found == lastAck + 1) << "found " << found << ", last saved " << lastAck;
        ASSERT_TRUE(IsWholeState(store, found)) << "kill " << kill;
        // The next child goes on from what was found. If 8 was found after an acknowledged 7 and
        // lastAck stayed 7, a next round that landed 9 without acknowledging it would fail
        // wrongly.
        lastAck = found;
    }
}

// Holds the database's write lock from a second connection, as another process would; with
// exclusive, it keeps readers out as well.
class ForeignLock {
public:
    explicit ForeignLock(const std::string& path, bool exclusive = false) {
        sqlite3_open(path.c_str(), &db_);
        if (exclusive)
            sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE; PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        // The transaction is left open on purpose, as that is what holds the write lock. Release
        // rolls it back, so the table creation never lasts.
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; BEGIN IMMEDIATE; "
                     "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    }
    ~ForeignLock() { Release(); }
    // Can be called twice: the test lets go early and the destructor calls it again, which the
    // null check turns into nothing.
    void Release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqliteSettingsStore, ASaveWhileAnotherProcessHoldsTheLockIsKeptAndWrittenLater) {
    TempDir dir;
    const std::string path = dir / "settings.db";
    Engine::Log::SetStderrEnabled(false);
    Engine::ScopedLogCapture log;
    SqliteSettingsStore store(path);
    store.SetRetryDelay(0.01);
    store.SetInt("progress", 1);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.WaitForWrites(5));

    ForeignLock lock(path);
    store.SetInt("progress", 2);
    store.SetString("name", "Mia");
    EXPECT_TRUE(store.Save()) << "handed over at once, whatever the lock";
    // Pending counts the changes not yet handed over by Save, not those missing on disk, so it is
    // 0 even while the lock blocks the writer.
    EXPECT_EQ(store.PendingChangeCount(), 0u);
    store.SetInt("progress", 3);  // a later save goes on top of the waiting one
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("progress"), 3);

    lock.Release();
    ASSERT_TRUE(store.WaitForWrites(10));
    SqliteSettingsStore reopened(path);
    EXPECT_EQ(reopened.GetInt("progress"), 3);
    // Only the first of the two waiting saves set the name, so finding it next to progress 3 shows
    // that the later save did not replace the earlier one.
    EXPECT_EQ(reopened.GetString("name"), "Mia");
    EXPECT_TRUE(reopened.MovedAsidePath().empty());
}

// The store closes on return, so the database is complete on disk before a test takes its bytes
// for comparison.
void FillDatabase(const std::string& path) {
    SqliteSettingsStore store(path);
    store.SetString("Nocturo.DataUser", "the user's progress");
    store.SetInt("done_rate", 4);
    store.Save();
}

TEST(SqliteSettingsStore, AHealthyDatabaseThatCannotBeOpenedNowIsKeptAndOpenedLater) {
    // A journal file that cannot be opened, and a lock another process holds at start: neither
    // makes the database broken.
    struct Case {
        const char* name;
        void (*block)(const std::string& path);
        void (*unblock)(const std::string& path);
    };
    // Static so that the lambdas can reach it without a capture; a capturing lambda would not
    // convert to the plain function pointers in Case.
    static std::unique_ptr<ForeignLock> foreign;
    // A folder in place of the -wal file makes SQLite fail to open its journal, while the second
    // case keeps even readers out with the exclusive lock.
    const Case cases[] = {
        {"unopenable journal", [](const std::string& p) { std::filesystem::create_directory(p + "-wal"); },
         [](const std::string& p) { std::filesystem::remove(p + "-wal"); }},
        {"locked", [](const std::string& p) { foreign = std::make_unique<ForeignLock>(p, true); },
         [](const std::string&) { foreign.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir / "settings.db";
        FillDatabase(path);
        const std::string before = TempDir::ReadAll(path);
        Engine::Log::SetStderrEnabled(false);
        Engine::ScopedLogCapture log;
        c.block(path);
        {
            SqliteSettingsStore store(path);
            store.SetRetryDelay(0.01);
            EXPECT_TRUE(store.MovedAsidePath().empty()) << "never moved aside";
            EXPECT_FALSE(std::filesystem::exists(path + ".broken"));
            EXPECT_EQ(TempDir::ReadAll(path), before) << "kept byte for byte";
            EXPECT_FALSE(store.IsOpen());
            EXPECT_TRUE(log->Contains(Engine::LogLevel::Error, "cannot be opened now"));

            // The run goes on with defaults; what it writes meanwhile is kept for later.
            store.SetString("Nocturo.DataUser", "a fresh default record");
            store.SetInt("first_call", 1);
            ASSERT_TRUE(store.Save());
            EXPECT_FALSE(store.WaitForWrites(0.1));
            c.unblock(path);
            ASSERT_TRUE(store.WaitForWrites(10));
            EXPECT_TRUE(store.IsOpen());
        }
        // The stored progress is there, and so is what the run added.
        SqliteSettingsStore reopened(path);
        // The run wrote this key too, before it had seen the database, and the stored value wins.
        // A key that the database lacked, such as first_call, is added.
        EXPECT_EQ(reopened.GetString("Nocturo.DataUser"), "the user's progress");
        EXPECT_EQ(reopened.GetInt("done_rate"), 4);
        EXPECT_EQ(reopened.GetInt("first_call"), 1);
    }
}

}  // namespace
