/*
 * Marks a play mode by the presence of its key in the settings store; the stored 1 is not read
 * here.
 */
#include "core/assets/DataManager.h"

#include "core/assets/SettingsAccess.h"

void DataManager::SaveFirstPlay(EPlayMode playMode) { SettingsAccess::Store().SetInt(ToString(playMode), 1); }

bool DataManager::IsFirstPlay(EPlayMode playMode) const { return SettingsAccess::Store().HasKey(ToString(playMode)); }
