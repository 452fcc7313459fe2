#include "app_fixture.h"

#include <set>
#include <sstream>
#include <vector>

#include "app/ScreenTour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "ui/Popup.h"

namespace CorvaneLab::AppTest {
namespace {

// Below this size (canvas units at the 1920x1080 reference) a text is no longer comfortable to read
// on a phone held at arm's length; best fit may shrink a text down to it, never further.
constexpr float MinimumReadableFontSize = 20.0f;

std::string PathOf(const Engine::Object* object) {
    std::string path;
    for (const Engine::Object* o = object; o != nullptr; o = o->Parent()) path = "/" + o->Name() + path;
    return path;
}

// Every text drawn under the root that does not fit its box or had to shrink below the minimum.
// Each fault is listed once, at the first place it shows.
void CheckTexts(const std::vector<Engine::Text*>& texts, const std::string& where, std::vector<std::string>& faults,
                std::set<std::string>& seen) {
    for (Engine::Text* text : texts) {
        if (text->GetText().empty() || !text->GetObject()->ActiveInHierarchy()) continue;
        const Engine::Text::FitReport fit = text->MeasureFit();
        std::ostringstream fault;
        if (!fit.Fits) fault << "does not fit its box";
        else if (fit.FontSize + 0.01f < std::min(MinimumReadableFontSize, text->FontSize()))
            fault << "shrank to " << fit.FontSize;
        const std::string key = PathOf(text->GetObject()) + " \"" + text->GetText() + "\" ";
        if (!fault.str().empty() && seen.insert(key).second) faults.push_back(where + " " + key + fault.str());
    }
}

class AppTextFit : public AppFixture, public ::testing::WithParamInterface<std::string> {};

// Every screen and popup of the game, in every language: each text fits in its box at a readable size.
TEST_P(AppTextFit, EveryTextOfEveryScreenAndPopupFits) {
    const std::string language = GetParam();
    Launch(language);
    ASSERT_EQ(Engine::Localization::Instance().CurrentLanguageCode(), language);
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const ScreenTour::Stop& stop : ScreenTour::Stops()) {
        stop.Enter(*_app);
        CheckTexts(_app->GetScene().FindObjectsOfType<Engine::Text>(false), stop.Name, faults, seen);
        ScreenTour::CloseAll(*_app);
    }
    // The static labels of every popup, including those a finished round opens.
    for (Popup* popup : Popups().Popups()) {
        Engine::Object* root = popup->GetObject();
        const bool active = root->ActiveSelf();
        root->SetActive(true);
        CheckTexts(root->GetComponentsInChildren<Engine::Text>(false), "popup " + std::string(PopupNamesName(popup->Id())), faults, seen);
        root->SetActive(active);
    }
    std::string listing;
    for (const std::string& fault : faults) listing += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts do not fit in " << language << ":" << listing;
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, AppTextFit,
                         ::testing::Values("en", "fr", "de", "es", "it", "nl", "pt", "pl", "el", "hu", "bg", "ro",
                                           "cs", "sh", "ru"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace CorvaneLab::AppTest
