// The composition root's table services: the development switch of the opponent's hand reaches the
// table (it did not: the table's answer was a fixed "no").
#include <gtest/gtest.h>

#include <memory>

#include "app/TableServices.h"
#include "engine/platform/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "preferences/SettingsController.h"
#include "rules/DebugSettings.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "storage/StatisticsTracker.h"

namespace CorvaneLab {
namespace {

TEST(TableServices, TheOpponentsHandLiesFaceUpOnlyWhenTheSwitchIsOnInADevelopmentBuild) {
    Engine::PreferenceStore::SetInstance(std::make_shared<Engine::MemoryPreferenceStore>());
    PlayerPrefsGameStorage storage;
    SettingsController settings(SettingsControllerData::Defaults(), storage);
    const StatisticsTracker statistics(storage, {});
    for (const bool on : {false, true}) {
        DebugSettings debug;
        debug.ShowOpponentHand = on;
        const TableServices services(settings, statistics, debug);
        EXPECT_EQ(services.ShowOpponentHand(), on && Engine::Log::IsDevBuild()) << "switch " << on;
    }
    Engine::PreferenceStore::SetInstance(nullptr);
}

} // namespace
} // namespace CorvaneLab
