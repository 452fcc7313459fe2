/*
 * Drives the consent popup from the request to its answer and checks the text table that feeds it.
 * The fixture stacks an in-memory store, the storage over it and a scene; OnConsentRequested gets
 * the storage, and the popup is then reached through GDPRManager::Instance(). Settings, language
 * override and popup are reached through static calls, so SetUp sets what a test needs and
 * TearDown removes what it left behind.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/ui/Text.h"
#include "services/corvane/ConsentTexts.h"
#include "services/corvane/GDPRManager.h"
#include "services/corvane/Settings.h"
#include "storage/PlayerPrefsGameStorage.h"

using namespace Corvane;

namespace {

struct Consent : ::testing::Test {
    // Store comes before Storage because members are built in this order and destroyed in reverse,
    // so the store outlives the storage built on it.
    Engine::MemoryPreferenceStore Store;
    CorvaneLab::PlayerPrefsGameStorage Storage{Store};
    Engine::Scene Scene{"consent"};

    void SetUp() override {
        Settings settings = Settings::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / Settings::AssetFileName);
        Settings::SetCurrent(settings);
        Engine::DeviceInfo::SetScreenSize(1920, 1080);
    }
    void TearDown() override {
        Engine::DeviceInfo::SetLanguageOverride("");
        // A test that accepted the consent has no popup left, hence the null check.
        if (GDPRManager* manager = GDPRManager::Instance()) manager->GetObject()->Destroy();
        Scene.FlushDestroyed();
    }
};

} // namespace

TEST_F(Consent, ThePopupSpeaksTheDesktopsLanguageAndItsTextFits) {
    struct Case {
        const char* Device;
        const char* Language;
        const char* Title;
    };
    // Device codes need not match table codes: hr is served by the sh texts, while ru and ja fall
    // back to English.
    for (const Case& c : {Case{"fr", "fr", "Bienvenue!"}, Case{"de", "de", "Herzlich willkommen!"},
                          Case{"el", "el", "Καλώς ορίσατε!"}, Case{"hr", "sh", "Dobrodošli!"},
                          Case{"hu", "hu", "Üdvözöljük!"}, Case{"ru", "en", "Welcome!"}, Case{"ja", "en", "Welcome!"}}) {
        SCOPED_TRACE(c.Device);
        Engine::DeviceInfo::SetLanguageOverride(c.Device);
        GDPRManager::OnConsentRequested(Storage);
        GDPRManager* manager = GDPRManager::Instance();
        ASSERT_NE(manager, nullptr);
        EXPECT_TRUE(GDPRManager::ShowingGDPR());
        EXPECT_EQ(manager->Language(), c.Language);
        Engine::Object* title = Scene.Find("Title");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->GetComponent<Engine::Text>()->GetText(), c.Title);
        Engine::Text* description = manager->Description();
        const std::string& text = description->GetText();
        // The addresses come from the current settings, so changing them in the asset needs no
        // change here.
        EXPECT_NE(text.find("<link=\"" + Settings::Current().TermsOfServiceUrl + "\">"), std::string::npos);
        EXPECT_NE(text.find("<link=\"" + Settings::Current().PrivacyPolicyUrl + "\">"), std::string::npos);
        const Engine::Text::FitReport fit = description->MeasureFit();
        EXPECT_TRUE(fit.Fits);
        // A text that fits only by shrinking below its set size fails as well.
        EXPECT_GE(fit.FontSize, description->FontSize());
        // The popup has to go before the next case: a request made while one is showing opens no
        // second, and the old language would be found again.
        manager->GetObject()->Destroy();
        Scene.FlushDestroyed();
    }
}

TEST_F(Consent, AcceptingStoresTheConsentAndTheRequestIsNeverAnsweredAgain) {
    GDPRManager::OnConsentRequested(Storage);
    GDPRManager::OnConsentRequested(Storage); // one popup at a time
    ASSERT_NE(GDPRManager::Instance(), nullptr);
    EXPECT_EQ(Scene.FindObjectsOfType<GDPRManager>().size(), 1u);
    GDPRManager::Instance()->Accept();
    Scene.FlushDestroyed();
    EXPECT_EQ(Store.GetInt("gdprconsent", 0), 1);
    EXPECT_EQ(GDPRManager::Instance(), nullptr);
    EXPECT_FALSE(GDPRManager::ShowingGDPR());
    // The search covers inactive objects too, so a popup that was merely hidden would fail.
    EXPECT_EQ(Scene.FindIncludingInactive("GDPRCanvas"), nullptr);
    // The stored 1 now answers the request, so no popup appears.
    GDPRManager::OnConsentRequested(Storage);
    EXPECT_EQ(GDPRManager::Instance(), nullptr);
}

TEST(ConsentTexts, EveryLanguageOfTheTableLinksBothPages) {
    const ConsentTexts texts =
        ConsentTexts::Load(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / ConsentTexts::AssetFileName);
    // The number is pinned: adding or dropping a language in the asset means changing it here.
    EXPECT_EQ(texts.Languages.size(), 14u);
    for (const auto& [code, language] : texts.Languages) {
        // T and P stand in for the two addresses, so each link can be told from the other.
        const std::string text = ConsentTexts::Description(language, "T", "P");
        EXPECT_NE(text.find("<link=\"T\">"), std::string::npos) << code;
        EXPECT_NE(text.find("<link=\"P\">"), std::string::npos) << code;
    }
}
