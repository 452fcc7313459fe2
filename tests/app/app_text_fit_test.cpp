#include "app_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <vector>

#include "app/ScreenTour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/TextMetrics.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Text.h"
#include "table/BottomTipControl.h"
#include "table/CallControl.h"
#include "table/CardsPlayedTipControl.h"
#include "table/DeadwoodCounterControl.h"
#include "table/GameResultPopup.h"
#include "table/GinShowcaseControl.h"
#include "table/RoundResultPopup.h"
#include "table/SettingSwitch.h"
#include "table/SettingsPopup.h"
#include "table/UndercutShowcaseControl.h"
#include "ui/Popup.h"
#include "ui/UIButton.h"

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

// A rectangle of one object's space in another's (axis-aligned: the game rotates no text or button).
Engine::Rect RectIn(const Engine::RectTransform& from, const Engine::Rect& rect, const Engine::RectTransform& to) {
    const Engine::Vec2 a = to.InverseTransformPoint(from.TransformPoint({rect.X, rect.Y}));
    const Engine::Vec2 b = to.InverseTransformPoint(from.TransformPoint({rect.XMax(), rect.YMax()}));
    return {std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

bool IsAncestor(const Engine::Object* ancestor, const Engine::Object* object) {
    for (const Engine::Object* o = object; o != nullptr; o = o->Parent())
        if (o == ancestor) return true;
    return false;
}

// Drawn: active, and no alpha group above it faded out.
bool IsDrawn(const Engine::Object* object) {
    if (!object->ActiveInHierarchy()) return false;
    for (const Engine::Object* o = object; o != nullptr; o = o->Parent())
        if (const auto* group = o->GetComponent<Engine::AlphaGroup>(); group && group->Alpha() < 0.01f) return false;
    return true;
}

// The popup an object belongs to, or null for the table itself.
const Popup* PopupOf(const Engine::Object* object) {
    for (const Engine::Object* o = object; o != nullptr; o = o->Parent())
        if (const Popup* popup = o->GetComponent<Popup>()) return popup;
    return nullptr;
}

// The controls a text must keep clear of (or stay inside with a margin): buttons and switch tracks.
std::vector<Engine::Object*> ControlsOf(Engine::Scene& scene) {
    std::vector<Engine::Object*> controls;
    for (Engine::Button* button : scene.FindObjectsOfType<Engine::Button>(false)) controls.push_back(button->GetObject());
    for (SettingSwitch* control : scene.FindObjectsOfType<SettingSwitch>(false))
        if (control->Circle && control->Circle->GetObject()->Parent()) controls.push_back(control->Circle->GetObject()->Parent());
    return controls;
}

// Every drawn text against the controls of its own layer (the table, or its popup): a text inside a
// control keeps a margin from its edges, a text beside one does not run into it, and a one-line text
// whose box has room for two lines wraps rather than shrinks.
void CheckTextsAgainstControls(Engine::Scene& scene, const std::string& where, std::vector<std::string>& faults,
                               std::set<std::string>& seen) {
    constexpr float Margin = 8.0f; // inside a control, canvas units from each side
    constexpr float Touch = 1.0f;  // beside one, the overlap a rounding may leave
    const std::vector<Engine::Object*> controls = ControlsOf(scene);
    for (Engine::Text* text : scene.FindObjectsOfType<Engine::Text>(false)) {
        Engine::Object* object = text->GetObject();
        if (text->GetText().empty() || !IsDrawn(object)) continue;
        const Engine::RectTransform* rt = text->GetRectTransform();
        const Engine::Rect ink = text->InkRect();
        if (rt == nullptr || ink.Width <= 0) continue;
        std::vector<std::string> problems;
        const Engine::Text::FitReport fit = text->MeasureFit();
        const float lineHeight = Engine::TextMetrics::LineHeight(static_cast<int>(std::lround(text->FontSize()))) *
                                 text->LineSpacing();
        if (!text->Wrap() && fit.FontSize + 0.5f < text->FontSize() && rt->GetRect().Height >= 2 * lineHeight &&
            text->GetText().find(' ') != std::string::npos)
            problems.push_back("shrinks to " + std::to_string(static_cast<int>(fit.FontSize)) + " instead of wrapping");
        for (Engine::Object* control : controls) {
            if (control == object || !IsDrawn(control) || PopupOf(control) != PopupOf(object) || IsAncestor(object, control))
                continue;
            // A child laid out beside its control (the score panel's "Playing to") is not on it.
            if (IsAncestor(control, object) && !Engine::RectTransform::Of(control)->GetRect().Contains(
                                                   RectIn(*rt, rt->GetRect(), *Engine::RectTransform::Of(control)).Center()))
                continue;
            const Engine::RectTransform* crt = Engine::RectTransform::Of(control);
            if (crt == nullptr) continue;
            const Engine::Rect box = crt->GetRect();
            const Engine::Rect inked = RectIn(*rt, ink, *crt);
            // A text whose box centre lies on a control is written on it (a label, a plate's name).
            const bool on = box.Contains(RectIn(*rt, rt->GetRect(), *crt).Center());
            if (on) {
                if (inked.X < box.X + Margin - 0.5f || inked.XMax() > box.XMax() - Margin + 0.5f)
                    problems.push_back("runs to the edge of " + control->Name());
            } else if (inked.X < box.XMax() - Touch && inked.XMax() > box.X + Touch && inked.Y < box.YMax() - Touch &&
                       inked.YMax() > box.Y + Touch) {
                problems.push_back("runs into " + PathOf(control));
            }
        }
        for (const std::string& problem : problems) {
            const std::string key = PathOf(object) + " \"" + text->GetText() + "\" " + problem;
            if (seen.insert(key).second) faults.push_back(where + " " + key);
        }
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

// Every screen and popup of the game, in every language: no text runs into a button or switch beside
// it or to the edge of the button it sits in, and no one-line text shrinks where its box has room to
// wrap.
TEST_P(AppTextFit, NoTextRunsIntoTheControlsBesideItOrShrinksInsteadOfWrapping) {
    const std::string language = GetParam();
    Launch(language);
    std::vector<std::string> faults;
    std::set<std::string> seen;
    for (const ScreenTour::Stop& stop : ScreenTour::Stops()) {
        stop.Enter(*_app);
        CheckTextsAgainstControls(_app->GetScene(), stop.Name, faults, seen);
        ScreenTour::CloseAll(*_app);
    }
    std::string listing;
    for (const std::string& fault : faults) listing += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts crowd their controls in " << language << ":" << listing;
}

// The texts a round can put in fixed boxes (outcomes, bonuses, calls, showcases, counters), each
// tried with every text it can show.
TEST_P(AppTextFit, EveryOutcomeCallAndCounterFitsItsBox) {
    const std::string language = GetParam();
    Launch(language);
    const Engine::Localization& table = Engine::Localization::Instance();
    using Params = Engine::Localization::Parameters;
    struct Trial {
        Engine::Text* Box;
        std::string Term;
        Params Parameters;
    };
    std::vector<Trial> trials;
    const auto text = [](Engine::Component* component) {
        return component ? component->GetComponent<Engine::Text>() : nullptr;
    };
    auto* round = Popups().GetPopup<RoundResultPopup>();
    auto* game = Popups().GetPopup<GameResultPopup>();
    ASSERT_TRUE(round && game);
    for (const char* term : {"result/player-won", "result/player-lost", "result/draw"})
        trials.push_back({text(round->RoundResult), term, {}});
    for (const char* term : {"bonus/gin", "bonus/big-gin", "bonus/undercut", "common/bonus"})
        trials.push_back({text(round->BonusType), term, {}});
    trials.push_back({text(round->RoundNumber), "popup/round-result/title", {{"value", "12"}}});
    trials.push_back({text(round->ReachToWinScore), "popup/round-result/reach-to-win", {{"value", "500"}}});
    for (const char* term : {"result/game-won", "result/game-lost", "popup/game-result/title"})
        trials.push_back({text(game->RoundResult), term, {}});
    for (const char* term : {"call/pass", "call/knock", "call/gin", "call/big-gin", "call/layoff", "call/undercut"}) {
        trials.push_back({_table->Widgets().PlayerCallControl().CallText, term, {}});
        trials.push_back({_table->Widgets().OpponentCallControl().CallText, term, {}});
    }
    for (const char* term : {"common/you", "common/opponent"}) {
        trials.push_back({_table->Widgets().PlayerCallControl().CallerText, term, {}});
        trials.push_back({_table->Widgets().OpponentCallControl().CallerText, term, {}});
    }
    for (const char* term : {"call/gin", "call/big-gin"}) trials.push_back({_table->Widgets().GinShowcaseControl().GinLocalizeText, term, {}});
    trials.push_back({_table->Widgets().UndercutShowcaseControl().UndercutText, "call/undercut", {}});
    trials.push_back({_table->Widgets().PlayerDeadwood().Text, "common/deadwood-value", {{"value", "98"}}});
    trials.push_back({_table->Widgets().OpponentDeadwood().Text, "common/deadwood-value", {{"value", "98"}}});
    trials.push_back({_table->Widgets().BottomTipControl().Text, "tutorial/tip/lowest-deadwood-wins", {}});
    trials.push_back({_table->Widgets().CardsPlayedTipControl().Text, "table/cards-played-tip", {}});
    for (const char* term : {"online/timeout/take-stock", "online/timeout/take-discard", "online/timeout/discard",
                             "online/timeout/pass", "online/timeout/gin", "online/timeout/big-gin"})
        trials.push_back({_table->Widgets().BottomTipControl().Text, term, {{"card", "10♦"}}});
    auto* settings = Popups().GetPopup<SettingsPopup>();
    ASSERT_TRUE(settings && settings->PrivacyNotice);
    for (const char* term : {"settings/privacy-policy/opening", "settings/privacy-policy/no-browser"})
        trials.push_back({text(settings->PrivacyNotice), term, {{"url", _controller->GameSettings.PrivacyPolicyUrl}}});

    std::vector<std::string> faults;
    for (Trial& trial : trials) {
        ASSERT_NE(trial.Box, nullptr) << trial.Term;
        trial.Box->SetText(table.Translate(trial.Term, trial.Parameters));
        const Engine::Text::FitReport fit = trial.Box->MeasureFit();
        if (!fit.Fits || fit.FontSize + 0.01f < std::min(MinimumReadableFontSize, trial.Box->FontSize()))
            faults.push_back(PathOf(trial.Box->GetObject()) + " \"" + trial.Box->GetText() + "\"" +
                             (fit.Fits ? " shrank to " + std::to_string(fit.FontSize) : " does not fit its box"));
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
