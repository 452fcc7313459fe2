// The game's events outlive the table's views: a view destroyed while the game goes on is no longer
// called by them (AddressSanitizer watches the freed view).
#include "app_fixture.h"

#include "online/PlayerProfileControl.h"
#include "preferences/SettingNames.h"
#include "preferences/SettingsController.h"
#include "table/AccessibilityControl.h"

namespace CorvaneLab::AppTest {
namespace {

class AppLifetimes : public AppFixture {};

TEST_F(AppLifetimes, ThePlayersProfileDestroyedDuringPlayIsNoLongerMovedForTheLargeCards) {
    Launch();
    auto* profile = _app->GetScene().FindObjectOfType<PlayerProfileControl>(true);
    ASSERT_NE(profile, nullptr) << "online play is on in the assets";
    auto* accessibility = _app->GetScene().FindObjectOfType<AccessibilityControl>(true);
    ASSERT_NE(accessibility, nullptr);
    const std::size_t listeners = accessibility->LargeCardsChanged.Count();
    profile->GetObject()->Destroy();
    _app->StepFrames(1);
    EXPECT_EQ(accessibility->LargeCardsChanged.Count(), listeners - 1);

    SettingsController::Instance()->ToggleBoolSetting(SettingNames::LargeCards);
    _app->StepFrames(1);
    EXPECT_TRUE(SettingsController::Instance()->GetBoolSetting(SettingNames::LargeCards));
}

} // namespace
} // namespace CorvaneLab::AppTest
