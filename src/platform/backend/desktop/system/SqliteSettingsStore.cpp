#include "platform/backend/desktop/system/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "platform/engine/Log.h"

namespace Engine::System {

namespace fs = std::filesystem;

namespace {

bool IsBusy(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);

    std::string error;
    if (Open(error)) return;
    int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
    Close();
    if (IsBusy(code)) {
        // Another process holds the database: it is not broken, so it stays where it is.
        Log::Error("Settings database {0} is in use ({1}); settings will not be saved", path_, error);
        return;
    }
    movedAside_ = MoveAside();
    if (movedAside_.empty()) {
        Log::Error("Settings database {0} is unusable ({1}) and could not be moved aside; settings will not be saved",
                   path_, error);
        return;
    }
    Log::Error("Settings database {0} is unusable ({1}); moved it to {2} and started empty", path_, error,
               movedAside_);
    std::string retryError;
    if (!Open(retryError)) {
        Close();
        Log::Error("Settings database {0} could not be created ({1}); settings will not be saved", path_,
                   retryError);
    }
}

SqliteSettingsStore::~SqliteSettingsStore() { Close(); }

bool SqliteSettingsStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteSettingsStore::Open(std::string& error) {
    auto fail = [&](const char* what) {
        error = std::string(what) + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        return false;
    };
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec("PRAGMA journal_mode=WAL")) return fail("journal mode");
    if (!Exec("PRAGMA synchronous=NORMAL")) return fail("synchronous");

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("check");
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        error = "integrity check failed";
        return false;
    }
    if (!Exec("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"))
        return fail("create table");

    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &select, nullptr) != SQLITE_OK)
        return fail("read");
    std::map<std::string, SettingValue, std::less<>> values;
    int step;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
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
    if (step != SQLITE_DONE) return fail("read");

    const char* upsert =
        "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM settings WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "BEGIN", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) != SQLITE_OK)
        return fail("prepare");
    LoadValues(std::move(values));
    return true;
}

void SqliteSettingsStore::Close() {
    for (sqlite3_stmt** statement : {&upsert_, &remove_, &begin_, &commit_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::string SqliteSettingsStore::MoveAside() {
    std::error_code ec;
    if (!fs::exists(path_, ec)) return {};
    std::string target;
    for (int n = 1; n < 1000; ++n) {
        std::string candidate = path_ + ".broken" + (n == 1 ? "" : "-" + std::to_string(n));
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

bool SqliteSettingsStore::Persist(bool clearAll, const Changes& changes) {
    if (!db_) {
        Log::Error("Settings could not be saved: the database {0} is not open", path_);
        return false;
    }
    auto run = [](sqlite3_stmt* statement) {
        int code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    };
    bool ok = run(begin_);
    if (ok && clearAll) ok = Exec("DELETE FROM settings");
    for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* statement = value ? upsert_ : remove_;
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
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
    std::string error = sqlite3_errmsg(db_);
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
    Log::Error("Settings could not be saved to {0}: {1}", path_, error);
    return false;
}

}  // namespace Engine::System
