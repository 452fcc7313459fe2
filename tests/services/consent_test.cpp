#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "services/corvane/GDPRManager.h"
#include "services/corvane/Settings.h"
#include "storage/PlayerPrefsGameStorage.h"

using namespace Corvane;

namespace {

struct Consent : ::testing::Test {
    Engine::MemoryPreferenceStore Store;
    CorvaneLab::PlayerPrefsGameStorage Storage{Store};
    Engine::Scene Scene{"consent"};
    Engine::Localization Texts;

    void SetUp() override {
        Texts.LoadFolder(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization");
        Settings settings = Settings::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / Settings::AssetFileName);
        Settings::SetCurrent(settings);
        Engine::DeviceInfo::SetScreenSize(1920, 1080);
    }
    void TearDown() override {
        Engine::DeviceInfo::SetLanguageOverride("");
        if (GDPRManager* manager = GDPRManager::Instance()) manager->GetObject()->Destroy();
        Scene.FlushDestroyed();
    }
};

} // namespace

// The popup speaks the game's language, not the desktop's: every shipped language, with both links,
// its message at a size read at arm's length, and a change of language reaching the open popup.
TEST_F(Consent, ThePopupSpeaksTheGamesLanguageInEveryLanguageAndItsTextFits) {
    Engine::DeviceInfo::SetLanguageOverride("ja"); // the desktop's language must not matter
    ASSERT_EQ(Texts.Languages().size(), 15u);
    for (const auto& language : Texts.Languages()) {
        SCOPED_TRACE(language.Code);
        ASSERT_TRUE(Texts.SetCurrentLanguage(language.Code));
        GDPRManager::OnConsentRequested(Storage, Texts);
        GDPRManager* manager = GDPRManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(GDPRManager::ShowingGDPR());
        EXPECT_EQ(manager->Language(), language.Code);
        EXPECT_EQ(manager->Title()->GetText(), *Texts.TryTranslate("consent/title", language.Code));
        EXPECT_EQ(manager->ButtonLabel()->GetText(), *Texts.TryTranslate("consent/accept", language.Code));
        Engine::Text* description = manager->Description();
        const std::string& text = description->GetText();
        EXPECT_NE(text.find("<link=\"" + Settings::Current().TermsOfServiceUrl + "\">"), std::string::npos) << text;
        EXPECT_NE(text.find("<link=\"" + Settings::Current().PrivacyPolicyUrl + "\">"), std::string::npos) << text;
        for (Engine::Text* shown : {manager->Title(), description, manager->ButtonLabel()}) {
            const Engine::Text::FitReport fit = shown->MeasureFit();
            EXPECT_TRUE(fit.Fits) << shown->GetText();
            // Shrinking a little is allowed, never below four fifths of the designed size.
            EXPECT_GE(fit.FontSize + 0.5f, shown->FontSize() * 0.8f) << shown->GetText();
        }
        manager->GetObject()->Destroy();
        Scene.FlushDestroyed();
    }
    ASSERT_TRUE(Texts.SetCurrentLanguage("de"));
    GDPRManager::OnConsentRequested(Storage, Texts);
    ASSERT_NE(GDPRManager::Instance(), nullptr);
    ASSERT_TRUE(Texts.SetCurrentLanguage("ru"));
    EXPECT_EQ(GDPRManager::Instance()->Title()->GetText(), *Texts.TryTranslate("consent/title", "ru"));
}

TEST_F(Consent, AcceptingStoresTheConsentAndTheRequestIsNeverAnsweredAgain) {
    GDPRManager::OnConsentRequested(Storage, Texts);
    GDPRManager::OnConsentRequested(Storage, Texts); // one popup at a time
    ASSERT_NE(GDPRManager::Instance(), nullptr);
    EXPECT_EQ(Scene.FindObjectsOfType<GDPRManager>().size(), 1u);
    GDPRManager::Instance()->Accept();
    Scene.FlushDestroyed();
    EXPECT_EQ(Store.GetInt("gdprconsent", 0), 1);
    EXPECT_EQ(GDPRManager::Instance(), nullptr);
    EXPECT_FALSE(GDPRManager::ShowingGDPR());
    EXPECT_EQ(Scene.FindIncludingInactive("GDPRCanvas"), nullptr);
    GDPRManager::OnConsentRequested(Storage, Texts);
    EXPECT_EQ(GDPRManager::Instance(), nullptr);
}
