/*
 * Marks play modes as played through DataManager and checks the settings store behind it, where
 * each marked mode has an integer 1 under its own name.
 */
#include <gtest/gtest.h>

#include "core/CoreTestScene.h"
#include "core/assets/DataManager.h"
#include "platform/engine/Service.h"
#include "platform/system/MemorySettingsStore.h"

TEST(FirstPlayMarks, AreKeptUnderTheNameOfEachPlayMode) {
    Engine::System::MemorySettingsStore store;
    // Declared before the world, so the store is still provided while the world is torn down.
    Engine::ScopedService<Engine::System::ISettingsStore> provide(&store);
    CoreTestScene world;
    EXPECT_EQ(DataManager::Instance(), nullptr);
    auto* manager = Engine::GameObject::Create("DataManager")->AddComponent<DataManager>();
    ASSERT_EQ(DataManager::Instance(), manager);

    // The answer is false until SaveFirstPlay has run for that mode.
    EXPECT_FALSE(manager->IsFirstPlay(EPlayMode::Letter));
    manager->SaveFirstPlay(EPlayMode::Letter);
    manager->SaveFirstPlay(EPlayMode::Gift);
    EXPECT_TRUE(manager->IsFirstPlay(EPlayMode::Letter));
    EXPECT_TRUE(manager->IsFirstPlay(EPlayMode::Gift));
    EXPECT_FALSE(manager->IsFirstPlay(EPlayMode::Call));
    EXPECT_EQ(store.GetInt("Letter"), 1);
    EXPECT_EQ(store.GetInt("Gift"), 1);
    EXPECT_FALSE(store.HasKey("Game"));
}
