// The tutorial's texts in every language: each stage prompt and each tip fits the tip bubble, and
// "I know how to play" fits its button, at a readable size.
#include "app_fixture.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "preferences/LocalizationController.h"
#include "table/HowToPlayPopup.h"
#include "table/TutorialControl.h"
#include "table/TutorialTipControl.h"
#include "ui/UIButton.h"

namespace CorvaneLab::AppTest {
namespace {

// Unlike a check capped at the text's own set size, this is an absolute floor for the texts
// measured here.
constexpr float MinimumReadableFontSize = 20.0f;

// Returns an empty string for a good text, so comparing with "" prints the fault itself when a
// test fails.
std::string Fault(const Engine::Text& text) {
    const Engine::Text::FitReport fit = text.MeasureFit();
    if (!fit.Fits) return "does not fit";
    // The 0.01 absorbs float rounding: 19.995 passes, 19.98 is reported.
    if (fit.FontSize + 0.01f < MinimumReadableFontSize) return "shrank to " + std::to_string(fit.FontSize);
    return {};
}

// The fixture already brings in the gtest base class, so only the parameter interface is added.
class TutorialTextFit : public AppFixture, public ::testing::WithParamInterface<std::string> {};

TEST_P(TutorialTextFit, PromptsAndTipsFitTheBubbleAndTheSkipButtonItsLabel) {
    Launch(GetParam());
    TutorialControl* control = _table->Widgets().TutorialControl();
    ASSERT_NE(control, nullptr);
    const LocalizationController* localization = LocalizationController::Existing();
    ASSERT_NE(localization, nullptr);
    ASSERT_EQ(localization->Data.TutorialStageTipTerms.size(), 9u);
    for (const auto& info : localization->Data.TutorialStageTipTerms) {
        control->ShowStageTip(info.TutorialStageTipTerm);
        Run(0.5);
        const Engine::Text& text = *control->TipControl->Text;
        EXPECT_NE(text.GetText(), info.TutorialStageTipTerm) << "no text for the term";
        EXPECT_EQ(Fault(text), "") << info.TutorialStageId << ": \"" << text.GetText() << "\"";
        control->HideTip();
        Run(0.5);
    }
    for (const auto& info : localization->Data.TutorialTipTerms) {
        control->ShowTip(info.TutorialTipTerm, 0, "10♥", false);
        Run(0.5);
        const Engine::Text& text = *control->TipControl->Text;
        EXPECT_EQ(Fault(text), "") << info.TipId << ": \"" << text.GetText() << "\"";
        control->HideTip();
        Run(0.5);
    }
    auto* popup = dynamic_cast<HowToPlayPopup*>(Popups().FindPopup(PopupNames::HowToPlay));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->SkipButton, nullptr);
    popup->GetObject()->SetActive(true);
    popup->SkipButton->GetObject()->SetActive(true);
    for (Engine::Text* label : popup->SkipButton->GetObject()->GetComponentsInChildren<Engine::Text>(false))
        EXPECT_EQ(Fault(*label), "") << "\"" << label->GetText() << "\"";
}

// The language code becomes the test name's suffix, where gtest takes only letters, digits and
// underscores; "pt-BR" would be refused.
INSTANTIATE_TEST_SUITE_P(AllLanguages, TutorialTextFit,
                         ::testing::Values("en", "fr", "de", "es", "it", "nl", "pt", "pl", "el", "hu", "bg", "ro",
                                           "cs", "sh", "ru"),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace CorvaneLab::AppTest
