// The user save as it is read back at start-up: whatever is stored under "Nocturo.DataUser" is
// either read or set aside with the defaults in its place, and a save that was read can be
// written and read again for ever. The first byte picks whether the rest is stored as it is (the
// Base64 layer) or Base64-encoded first (the JSON layer).

#include "FuzzCheck.h"
#include "core/AppRun.h"
#include "platform/system/Base64.h"

namespace {

const std::string kKey = "Nocturo.DataUser";

struct World {
    Engine::System::MemorySettingsStore store;
    AppRun run{store};
    World() { run.Start(); }
};

World& TheWorld() {
    static World world;
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    World& world = TheWorld();
    Engine::System::MemorySettingsStore& store = world.store;
    Nocturo::DataUser& user = world.run.User();
    const std::string_view rest = Fuzz::Text(data + 1, size - 1);
    const std::string stored = data[0] & 1 ? Engine::System::Base64::Encode(rest) : std::string(rest);

    // Emptied each run, so a set-aside value is always the first backup.
    store.DeleteAll();
    store.SetString(kKey, stored);
    user.LoadData();
    const bool setAside = store.HasKey(Nocturo::DataManager::CorruptKey(kKey, 1));
    if (user.DataSave()) {
        FUZZ_CHECK(!setAside);
        // The first write may turn file paths into references ({"instanceID": n}, numbers of
        // this run only); from then on a save reads back as it was written.
        std::string written;
        for (int round = 0; round < 2; ++round) {
            user.SaveData();
            written = store.GetString(kKey);
            user.LoadData();
            FUZZ_CHECK(user.DataSave() != nullptr);
            FUZZ_CHECK(!store.HasKey(Nocturo::DataManager::CorruptKey(kKey, 1)));
        }
        user.SaveData();
        FUZZ_CHECK(store.GetString(kKey) == written);
    } else {
        // Nothing is lost: the stored text is kept aside.
        FUZZ_CHECK(setAside && store.GetString(Nocturo::DataManager::CorruptKey(kKey, 1)) == stored);
        FUZZ_CHECK(!store.HasKey(kKey));
    }
    world.run.world.log->Clear();
    return 0;
}
