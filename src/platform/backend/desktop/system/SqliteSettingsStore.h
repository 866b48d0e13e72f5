#pragma once
// The settings store of the desktop app: a SQLite database in the data folder (WAL journal,
// synchronous NORMAL). Save() writes every changed key in one transaction, so a crash at any
// moment leaves the last saved state whole. A database that cannot be opened or fails its
// check is moved aside under a new name (never deleted) and the store starts empty.

#include <string>

#include "platform/system/CachedSettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Engine::System {

class SqliteSettingsStore : public CachedSettingsStore {
public:
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // False when even a fresh database could not be made; the store then keeps values in
    // memory only and every save fails.
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& Path() const { return path_; }
    // Where a broken database was moved at start-up, empty when none was.
    const std::string& MovedAsidePath() const { return movedAside_; }

protected:
    bool Persist(bool clearAll, const Changes& changes) override;

private:
    bool Open(std::string& error);
    void Close();
    bool Exec(const char* sql);
    std::string MoveAside();

    std::string path_;
    std::string movedAside_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
};

}  // namespace Engine::System
