// Saving one changed key through the settings store against the bare SQLite work it stands on:
// one upsert and a commit with the same pragmas (WAL, synchronous NORMAL), measured in the same
// run on the same disk, interleaved so both see the same machine. Goal: the store costs at most
// 1.2 x the bare upsert at the median and at the 99th percentile.

#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "BenchStats.h"
#include "platform/backend/desktop/system/SqliteSettingsStore.h"
#include "platform/engine/Log.h"

namespace {

using Clock = std::chrono::steady_clock;

double Micros(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::micro>(to - from).count();
}

struct BareSqlite {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;

    explicit BareSqlite(const std::string& path) {
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~BareSqlite() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(begin);
        sqlite3_finalize(commit);
        sqlite3_close(db);
    }
    void Save(int value) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, "counter", -1, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        sqlite3_step(commit);
        sqlite3_reset(commit);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Engine::Log::SetStderrEnabled(false);
    int rounds = argc > 1 ? std::atoi(argv[1]) : 3000;
    std::string pattern = (std::filesystem::temp_directory_path() / "nocturo-bench-XXXXXX").string();
    std::string dir = mkdtemp(pattern.data());

    std::vector<double> store, bare;
    {
        Engine::System::SqliteSettingsStore settings(dir + "/settings.db");
        BareSqlite reference(dir + "/bare.db");
        // The app's store holds a realistic number of other keys; only one changes per save.
        for (int i = 0; i < 40; ++i) settings.SetString("key_" + std::to_string(i), std::string(64, 'x'));
        settings.Save();
        for (int i = 0; i < 100; ++i) {  // warm-up
            settings.SetInt("counter", i);
            settings.Save();
            reference.Save(i);
        }
        for (int i = 0; i < rounds; ++i) {
            auto a = Clock::now();
            settings.SetInt("counter", i);
            settings.Save();
            auto b = Clock::now();
            reference.Save(i);
            auto c = Clock::now();
            store.push_back(Micros(a, b));
            bare.push_back(Micros(b, c));
        }
    }
    std::filesystem::remove_all(dir);

    double storeMedian = Percentile(store, 0.5), bareMedian = Percentile(bare, 0.5);
    double storeP99 = Percentile(store, 0.99), bareP99 = Percentile(bare, 0.99);
    std::printf("settings save, %d rounds\n", rounds);
    std::printf("  median: store %.1f us, bare upsert %.1f us, ratio %.3f (goal <= 1.2)\n", storeMedian, bareMedian,
                storeMedian / bareMedian);
    std::printf("  p99:    store %.1f us, bare upsert %.1f us, ratio %.3f (goal <= 1.2)\n", storeP99, bareP99,
                storeP99 / bareP99);
    bool met = storeMedian <= 1.2 * bareMedian && storeP99 <= 1.2 * bareP99;
    std::printf("  %s\n", met ? "goal met" : "GOAL MISSED");
    return 0;
}
