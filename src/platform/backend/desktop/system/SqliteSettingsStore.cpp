/*
 * Saves settings in one SQLite table from a writer thread. The constructor reads the stored values
 * on the calling thread and then starts the writer, which owns the database handle until the
 * destructor has joined it. Persist() merges changes into queued_ under mutex_ and returns; the
 * writer takes the whole queue as one batch and writes it in one transaction without holding the
 * lock. A failed batch goes back beneath newer changes and is retried with growing delays. A file
 * proven broken is moved aside, while one that merely cannot be opened now is kept.
 */
#include "platform/backend/desktop/system/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/engine/Log.h"

namespace Engine::System {

namespace fs = std::filesystem;

namespace {

// How long the last writes may take when the store is destroyed (the app quits).
constexpr double kFinalWriteSeconds = 3.0;
// Ceiling for the doubling in WriterLoop(): a delay of 1 second grows to 2, 4, 5 and stays there.
constexpr double kLongestRetryDelay = 5.0;
// While the store is made the main thread waits this long for a lock; the writer longer.
constexpr int kStartBusyMilliseconds = 100;
constexpr int kWriterBusyMilliseconds = 2000;

bool IsCorruptCode(int code) {
    // Extended result codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) &
    // 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

}  // namespace

// Makes this batch equal to running itself and then the later one. {a=1, b=2} followed by {b=3}
// gives {a=1, b=3}; a later clear with {c=4} leaves the clear and c=4 alone. A change without a
// value is a deletion and overrides an earlier value just the same.
void SqliteSettingsStore::Batch::Then(const Batch& later) {
    if (later.clearAll) {
        clearAll = true;
        changes = later.changes;
        return;
    }
    for (const auto& [key, value] : later.changes) changes.insert_or_assign(key, value);
}

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    StoredValues values;
    std::string error;
    bool corrupt = false;
    if (Open(values, error, corrupt)) {
        LoadValues(std::move(values));
    } else if (corrupt) {
        // The handle has to go before the files are renamed, or it would stay attached to the
        // moved database.
        Close();
        movedAside_ = MoveAside();
        if (movedAside_.empty()) {
            Log::Error("Settings database {0} is broken ({1}) and could not be moved aside; settings will not be saved",
                       path_, error);
        } else {
            Log::Error("Settings database {0} is broken ({1}); moved it to {2} and started empty", path_, error,
                       movedAside_);
            StoredValues fresh;
            std::string retryError;
            bool retryCorrupt = false;
            if (!Open(fresh, retryError, retryCorrupt)) {
                Close();
                Log::Error("Settings database {0} could not be created ({1}); saving when it can", path_, retryError);
            }
        }
    } else {
        Close();
        // Remembers that a file exists whose contents this run has not seen; EnsureOpen() then
        // protects the keys stored in it.
        unread_ = fs::exists(fs::symlink_status(path_, ec));
        Log::Error(
            "Settings database {0} cannot be opened now ({1}); it is kept, this run starts on defaults and "
            "saves when it can",
            path_, error);
    }
    open_ = db_ != nullptr;
    if (db_) sqlite3_busy_timeout(db_, kWriterBusyMilliseconds);
    // Started last, because the writer uses the handle and the flags set above.
    writer_ = std::thread([this] { WriterLoop(); });
}

SqliteSettingsStore::~SqliteSettingsStore() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so the writer cannot miss it between testing its condition and
        // falling asleep.
        stop_ = true;
    }
    wake_.notify_all();
    writer_.join();
    Close();
}

bool SqliteSettingsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the database, checks it, reads all rows and prepares the writer's statements. After a
// failure the handle may still be open and values partly filled, so callers must Close(). corrupt
// is set only for a file shown to be unusable; a lock or a missing permission leaves it false.
bool SqliteSettingsStore::Open(StoredValues& values, std::string& error, bool& corrupt) {
    corrupt = false;
    std::error_code ec;
    const fs::file_status status = fs::status(path_, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        // A folder (or anything else that is not a file) can never be the database.
        error = "not a file";
        corrupt = true;
        return false;
    }
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        corrupt = db_ && IsCorruptCode(sqlite3_extended_errcode(db_));
        return false;
    };
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kStartBusyMilliseconds);
    if (!Exec("PRAGMA journal_mode=WAL")) return fail("journal mode");
    if (!Exec("PRAGMA synchronous=NORMAL")) return fail("synchronous");

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("check");
    // Three outcomes: a row "ok" is healthy, a row with other text is broken, and no row at all (a
    // lock, for instance) goes to fail(), which judges by the error code.
    const int step = sqlite3_step(check);
    const bool answered = step == SQLITE_ROW;
    const bool healthy =
        answered && std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    // The text compared above belongs to the statement and dies with it, so this comes after the
    // comparison.
    sqlite3_finalize(check);
    if (!answered) return fail("check");
    if (!healthy) {
        // Proven broken: the database answered its own check with faults.
        error = "integrity check failed";
        corrupt = true;
        return false;
    }
    // The value column has no declared type, so SQLite keeps integers and texts as they were
    // bound; the switch on the column type below relies on it.
    if (!Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return fail("create table");

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr) != SQLITE_OK)
        return fail("read");
    int row;
    while ((row = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                values.emplace(std::move(key), static_cast<int>(sqlite3_column_int64(select, 1)));
                break;
            case SQLITE_TEXT:
                values.emplace(std::move(key),
                               std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                                           static_cast<size_t>(sqlite3_column_bytes(select, 1))));
                break;
            default:
                Log::Warning("Settings key {0} has a value of an unknown kind and is ignored", key);
        }
    }
    sqlite3_finalize(select);
    // The loop stops on every code but a row. Only SQLITE_DONE means the table was read to its
    // end; anything else must not pass for a complete set.
    if (row != SQLITE_DONE) return fail("read");

    const char* upsert =
        "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) != SQLITE_OK)
        return fail("prepare");
    return true;
}

// Also fits a half-opened database: finalizing a null statement does nothing, and the pointers are
// reset so that a second call is harmless. Statements go first, since sqlite3_close_v2 keeps the
// connection alive while any remain.
void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &remove_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Returns the new path, or an empty string when there was nothing to move or the move failed. The
// database must be closed.
std::string SqliteSettingsStore::MoveAside() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec))) return {};
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path_ + ".broken" + (n == 1 ? "" : "-" + std::to_string(n));
        // Tries settings.db.broken, then settings.db.broken-2 and so on for a path settings.db. A
        // leftover -wal file also rules a name out, as it would be taken for the journal of the
        // moved database.
        if (!fs::exists(candidate, ec) && !fs::exists(candidate + "-wal", ec)) {
            target = candidate;
            break;
        }
    }
    if (target.empty()) return {};
    fs::rename(path_, target, ec);
    if (ec) return {};
    // The journal files belong to the broken database: they go with it, or the fresh database
    // would replay them.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    return target;
}

// True means queued, not saved. Several changes to one key before the writer gets to them cost a
// single write.
bool SqliteSettingsStore::Persist(bool clearAll, const Changes& changes) {
    {
        std::lock_guard lock(mutex_);
        queued_.Then(Batch{clearAll, changes});
    }
    wake_.notify_all();
    return true;
}

bool SqliteSettingsStore::WaitForWrites(double seconds) {
    std::unique_lock lock(mutex_);
    // Both conditions are needed: the queue is already empty while its batch is still being
    // written. The result is false when time runs out, as it does while saving keeps failing.
    return idle_.wait_for(lock, std::chrono::duration<double>(seconds),
                          [this] { return queued_.Empty() && !writing_; });
}

// The writer copies the value when its loop starts and after each successful write, so a change
// during a run of failures counts only after the next success.
void SqliteSettingsStore::SetRetryDelay(double seconds) {
    std::lock_guard lock(mutex_);
    retryDelay_ = seconds;
}

void SqliteSettingsStore::WriterLoop() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    double delay = retryDelay_;
    bool failing = false;
    Clock::time_point retryAt = Clock::now();
    std::optional<Clock::time_point> giveUpAt;
    for (;;) {
        // The deadline is fixed once, on the first turn that sees stop_, and later turns do not
        // extend it.
        if (stop_ && !giveUpAt)
            giveUpAt = Clock::now() +
                       std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFinalWriteSeconds));
        if (queued_.Empty()) {
            if (stop_) break;
            wake_.wait(lock, [this] { return stop_ || !queued_.Empty(); });
            continue;
        }
        // A new change wakes this wait too, but the loop comes back here until retryAt. Once the
        // closing deadline has passed, the wait is skipped for one last attempt.
        if (failing && Clock::now() < retryAt && !(stop_ && giveUpAt && Clock::now() >= *giveUpAt)) {
            wake_.wait_until(lock, stop_ ? std::min(retryAt, *giveUpAt) : retryAt);
            continue;
        }
        // Taken under the lock and written without it, so Persist() does not wait for the disk;
        // writing_ tells WaitForWrites() that the batch is still under way.
        Batch batch = std::move(queued_);
        queued_ = Batch{};
        writing_ = true;
        lock.unlock();
        std::string error;
        const bool written = EnsureOpen() && Write(batch, error);
        if (!written && error.empty()) error = "the database is not open";
        lock.lock();
        writing_ = false;
        if (written) {
            if (failing) Log::Info("Settings saved to {0} again", path_);
            failing = false;
            delay = retryDelay_;
        } else {
            // Kept: what came meanwhile goes on top of it.
            batch.Then(queued_);
            queued_ = std::move(batch);
            if (!failing) Log::Error("Settings could not be saved to {0} now ({1}); trying again", path_, error);
            failing = true;
            if (stop_ && giveUpAt && Clock::now() >= *giveUpAt) {
                Log::Error("Settings could not be saved to {0} before the app closed ({1})", path_, error);
                break;
            }
            // While closing, the pause is at most 0.1 seconds, so that more attempts fit before
            // the deadline.
            retryAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(stop_ ? std::min(delay, 0.1) : delay));
            delay = std::min(delay * 2, kLongestRetryDelay);
        }
        idle_.notify_all();
    }
    idle_.notify_all();
}

// Runs on the writer thread before each batch and does nothing once the database is open.
bool SqliteSettingsStore::EnsureOpen() {
    if (db_) return true;
    StoredValues values;
    std::string error;
    bool corrupt = false;
    if (!Open(values, error, corrupt)) {
        Close();
        if (!corrupt) return false;
        // Readable now and proven broken: set aside like at start, and begin a fresh one.
        std::string movedTo = MoveAside();
        if (movedTo.empty()) return false;
        Log::Error("Settings database {0} is broken ({1}); moved it to {2}", path_, error, movedTo);
        // Rows read from the broken file must not pass for keys of the fresh one in the test
        // below.
        values.clear();
        if (!Open(values, error, corrupt)) {
            Close();
            return false;
        }
    }
    sqlite3_busy_timeout(db_, kWriterBusyMilliseconds);
    // This run began without seeing these keys, so its values for them may rest on defaults.
    // Write() leaves such keys as stored; keys the file did not have are saved as usual.
    if (unread_ && !values.empty()) {
        for (const auto& entry : values) keptAsStored_.insert(entry.first);
        Log::Warning(
            "Settings database {0} opened late: its {1} stored keys keep their values, this run's changes to "
            "them are not saved",
            path_, keptAsStored_.size());
    }
    unread_ = false;
    open_ = true;
    return true;
}

// The batch lands as a whole or not at all, which is why WriterLoop() can simply queue a failed
// one again.
bool SqliteSettingsStore::Write(const Batch& batch, std::string& error) {
    auto run = [](sqlite3_stmt* statement) {
        int code = sqlite3_step(statement);
        // A statement must be reset before it can be bound or run again; the outcome was taken
        // from the step before.
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    };
    auto bindKey = [](sqlite3_stmt* statement, const std::string& key) {
        // SQLITE_STATIC makes no copy, so the key must stay alive until the statement has run; the
        // callers clear the bindings right after.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    };
    bool ok = run(begin_);
    if (ok && batch.clearAll) {
        if (keptAsStored_.empty()) {
            ok = Exec("DELETE FROM settings");
        } else {
            // The keys are collected first and deleted after the query is finalized, so the table
            // does not change under a running read.
            std::vector<std::string> keys;
            sqlite3_stmt* select = nullptr;
            ok = sqlite3_prepare_v2(db_, "SELECT key FROM settings", -1, &select, nullptr) == SQLITE_OK;
            while (ok && sqlite3_step(select) == SQLITE_ROW)
                keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                  static_cast<size_t>(sqlite3_column_bytes(select, 0)));
            sqlite3_finalize(select);
            for (auto it = keys.begin(); ok && it != keys.end(); ++it) {
                if (keptAsStored_.contains(*it)) continue;
                bindKey(remove_, *it);
                ok = run(remove_);
                sqlite3_clear_bindings(remove_);
            }
        }
    }
    // Changes follow the clear, so a batch that clears and sets a=1 ends with a=1 stored.
    for (auto it = batch.changes.begin(); ok && it != batch.changes.end(); ++it) {
        const auto& [key, value] = *it;
        if (keptAsStored_.contains(key)) continue;
        sqlite3_stmt* statement = value ? upsert_ : remove_;
        bindKey(statement, key);
        if (value) {
            if (const int* number = std::get_if<int>(&*value)) {
                sqlite3_bind_int(statement, 2, *number);
            } else {
                const std::string& text = std::get<std::string>(*value);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = run(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = run(commit_);
    if (ok) return true;
    // Read before the rollback, which would replace the message.
    error = sqlite3_errmsg(db_);
    // Autocommit is on when no transaction is open, because BEGIN failed or SQLite has already
    // rolled back by itself; a ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    return false;
}

}  // namespace Engine::System
