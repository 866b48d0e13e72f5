#pragma once
// The settings store of the desktop app: a SQLite database in the data folder (WAL journal,
// synchronous NORMAL). Values are read once, at construction. Save() hands the changed keys to
// a writer thread and returns at once; the writer puts them in one transaction, so a crash at
// any moment leaves the last written state whole. A save that cannot be written now (the
// database is locked by another process, the disk is full, a journal file cannot be opened)
// is kept and written when it can, retried with a growing pause; the main thread never waits
// on the database, except for the last writes when the store is destroyed.
//
// Only a database proven broken (not a database at all, or failing its integrity check) is
// moved aside under a new name (never deleted) and replaced by an empty one. One that merely
// cannot be opened now stays where it is: the run starts on defaults and the writer opens it
// later. Keys the database already held then keep their stored values: this run never read
// them, so what it wrote for them would replace the user's data with defaults.

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "platform/system/CachedSettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::System {

class SqliteSettingsStore : public CachedSettingsStore {
public:
    explicit SqliteSettingsStore(std::string path);
    // Writes what is still queued (trying for a few seconds), then closes the database.
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // Whether the database is open (it may open later than the store was made).
    bool IsOpen() const { return open_.load(); }
    const std::string& Path() const { return path_; }
    // Where a broken database was moved at start-up, empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }
    // Waits until every save handed over so far is on disk, up to seconds of real time. False
    // when something is still unwritten then (it stays queued).
    bool WaitForWrites(double seconds);
    // The first pause before a failed write is tried again, in seconds; it doubles up to 5 s.
    void SetRetryDelay(double seconds);

protected:
    bool Persist(bool clearAll, const Changes& changes) override;

private:
    // What is waiting to be written: later changes replace earlier ones key by key.
    struct Batch {
        bool clearAll = false;
        Changes changes;
        bool Empty() const { return !clearAll && changes.empty(); }
        void Then(const Batch& later);
    };
    using StoredValues = std::map<std::string, SettingValue, std::less<>>;

    // Opens and reads the database; on failure error says why and corrupt whether the file is
    // proven broken.
    bool Open(StoredValues& values, std::string& error, bool& corrupt);
    void Close();
    bool Exec(const char* sql);
    std::string MoveAside();
    // Writer thread.
    void WriterLoop();
    bool EnsureOpen();
    bool Write(const Batch& batch, std::string& error);

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;  // the writer's once the thread runs
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::atomic<bool> open_{false};
    // The database was there but could not be read when the store was made.
    bool unread_ = false;
    // Keys the database held when it opened late: this run does not write them.
    std::set<std::string, std::less<>> keptAsStored_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    Batch queued_;
    bool writing_ = false;
    bool stop_ = false;
    double retryDelay_ = 0.2;
    std::thread writer_;
};

}  // namespace Engine::System
