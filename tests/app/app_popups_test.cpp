#include "app_fixture.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "ai/AIController.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "online/MultiplayerController.h"
#include "online/MultiplayerHelpPopup.h"
#include "services/AdStandInView.h"
#include "services/CorvaneManager.h"
#include "engine/audio/AudioSystem.h"
#include "preferences/MediaController.h"
#include "storage/PlayerPrefsGameStorage.h"
#include "preferences/SettingsController.h"
#include "table/GameScreen.h"
#include "table/KeyboardControl.h"
#include "table/SettingChangedPopup.h"
#include "table/SettingSwitch.h"
#include "table/SettingsPopup.h"
#include "table/AILevelControl.h"
#include "table/AILevelItem.h"
#include "table/HighContrastTheme.h"
#include "table/HowToPlayPopup.h"
#include "table/AILevelItem.h"
#include "table/ScoreControl.h"
#include "table/WinningScoreControl.h"
#include "table/WinningScoreItem.h"
#include "ui/UIButton.h"

namespace CorvaneLab::AppTest {
namespace {

class AppPopups : public AppFixture {
protected:
    SettingsPopup* Settings() { return Popups().GetPopup<SettingsPopup>(); }
    Engine::Object* TableObject(const char* name) { return _table->Widgets().GameScreen().GetObject()->FindDeep(name); }
    void OpenSettings() {
        Tap(TableObject("SettingsButton"));
        Settle();
        ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::Settings));
    }
};

TEST_F(AppPopups, TheTableOpensTheSettingsWhoseControlsChangeTheOptionsAndEscapeClosesThem) {
    Launch();
    OpenSettings();
    SettingsPopup* popup = Settings();
    SettingsController* settings = SettingsController::Instance();

    // Two quick taps on one switch end with the knob where the final value puts it.
    Tap(popup->ConfirmCardSwitch->GetObject());
    EXPECT_TRUE(settings->ConfirmCardOn());
    Tap(popup->ConfirmCardSwitch->GetObject());
    Settle();
    EXPECT_FALSE(settings->ConfirmCardOn());
    EXPECT_FLOAT_EQ(popup->ConfirmCardSwitch->CircleRt->AnchoredPosition().X,
                    -popup->ConfirmCardSwitch->CircleAnchoredPositionOffset);
    Tap(popup->CardsTooltipSwitch->GetObject());
    Settle();
    EXPECT_TRUE(settings->CardsTooltipOn());
    EXPECT_TRUE(_table->Widgets().RemainingCardsTooltipButton().ActiveSelf());

    // Sound and music flip the media switches (headless runs have none: one over a silent toolkit).
    Engine::AudioSystem audio;
    PlayerPrefsGameStorage storage;
    _app->GetScene().CreateObject("Media")->AddComponent<MediaController>(storage, audio);
    popup->UpdateRender(false);
    const bool sound = MediaController::Existing()->IsSoundOn();
    Tap(popup->SoundButton->GetObject());
    EXPECT_NE(MediaController::Existing()->IsSoundOn(), sound);
    // On or off, the pill's words stand out from its face (white on the lit yellow did not).
    for (int flip = 0; flip < 2; ++flip) {
        SCOPED_TRACE(MediaController::Existing()->IsSoundOn() ? "on" : "off");
        ASSERT_TRUE(popup->SoundFace->GetGradient());
        const Engine::Gradient face = *popup->SoundFace->GetGradient();
        for (const char* name : {"Label", "State"}) {
            const auto* text = popup->SoundButton->GetObject()->Find(name)->GetComponent<Engine::Text>();
            for (const Engine::Color& c : {face.Start, face.End})
                EXPECT_GE(HighContrastTheme::ContrastRatio(text->GetColor(), c), 3.0f) << name;
        }
        Tap(popup->SoundButton->GetObject());
    }

    // Every level a player may choose has its segment, in order, so the top level is reachable.
    const std::vector<AILevel> levels = AIController::Instance()->GetVisibleLevels();
    ASSERT_EQ(popup->AILevel->Items.size(), levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(popup->AILevel->Items[i]->AILevel.Level, levels[i].Level);
        EXPECT_TRUE(popup->AILevel->Items[i]->GetObject()->ActiveSelf());
    }

    // The level: a game is in progress, so the change is offered as a new game.
    Tap(popup->AILevel->Items.back()->GetObject());
    Settle();
    EXPECT_EQ(AIController::Instance()->CurrentAI().Level, popup->AILevel->Items.back()->AILevel.Level);
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::SettingChanged));
    EXPECT_EQ(Popups().GetPopup<SettingChangedPopup>()->Setting(), SettingNames::AILevel);
    // The level still played is outlined until the next game; the chosen one is filled, and every
    // level's fill stands clearly apart from an unchosen segment (the top level's once did not).
    const int played = AIController::Instance()->GetCurrentGameAI().Level;
    ASSERT_NE(played, AIController::Instance()->CurrentAI().Level);
    const auto mean = [](const GradientInfo& g) {
        return Engine::Color{(g.StartColor.R + g.EndColor.R) / 2, (g.StartColor.G + g.EndColor.G) / 2,
                             (g.StartColor.B + g.EndColor.B) / 2, 1};
    };
    for (AILevelItem* item : popup->AILevel->Items) {
        EXPECT_EQ(item->IsMarkedInUse(), item->AILevel.Level == played) << item->AILevel.Id;
        const AILevelButtonAppearance* look = _table->Data().GetAILevelButtonAppearance(item->AILevel.Level);
        ASSERT_NE(look, nullptr) << item->AILevel.Id;
        EXPECT_GE(HighContrastTheme::ContrastRatio(mean(look->Gradient), mean(item->InactiveGradient)), 2.0f)
            << item->AILevel.Id << " looks almost unselected when selected";
    }

    // Escape closes the top popup, then the one below, then reaches nothing.
    Escape();
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopup(PopupNames::SettingChanged));
    EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::Settings));
    Escape();
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopups());
}

TEST_F(AppPopups, TheSettingChangedPopupStartsANewGameWithTheNewWinningScore) {
    Launch();
    OpenSettings();
    // A level change first: the popup then names the score, not the level it showed before.
    Tap(Settings()->AILevel->Items.back()->GetObject());
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::SettingChanged));
    Escape();
    Settle();
    Tap(Settings()->WinningScore->Items[1]->GetObject());
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::SettingChanged));
    auto* changed = Popups().GetPopup<SettingChangedPopup>();
    EXPECT_EQ(changed->Description->GetParameter("value"), std::optional<std::string>("250"));
    EXPECT_NE(changed->Description->Translation().find("250"), std::string::npos) << changed->Description->Translation();
    EXPECT_EQ(_controller->GameContext().GameSave()->WinningScore, 100) << "the game in progress keeps its score";

    Tap(changed->GetObject()->FindDeep("NewGameButton"));
    RunUntilPlayerTurn();
    EXPECT_FALSE(Popups().IsShowingPopups());
    EXPECT_EQ(_controller->GameContext().GameSave()->WinningScore, 250);
}

// Tapping the winning score or the level already chosen changes nothing and shows nothing; choosing
// another and then the one the game is played at again offers no new game either.
TEST_F(AppPopups, ChoosingTheValueInUseOffersNothing) {
    Launch();
    OpenSettings();
    const auto itemOfScore = [this](std::int32_t score) -> Engine::Object* {
        for (WinningScoreItem* item : Settings()->WinningScore->Items)
            if (item->Score() == score) return item->GetObject();
        return nullptr;
    };
    const auto itemOfLevel = [this](int level) -> Engine::Object* {
        for (AILevelItem* item : Settings()->AILevel->Items)
            if (item->AILevel.Level == level) return item->GetObject();
        return nullptr;
    };
    const std::int32_t score = SettingsController::Instance()->WinningScore();
    const int level = AIController::Instance()->CurrentAI().Level;
    const int otherLevel = Settings()->AILevel->Items.back()->AILevel.Level;
    ASSERT_NE(otherLevel, level);
    const bool chosenByHand = AIController::Instance()->WasAILevelChangedManually();
    const struct {
        const char* What;
        std::function<Engine::Object*()> First;   // tapped first (none: nothing)
        std::function<Engine::Object*()> Tapped;  // then this, the value in use
    } cases[] = {
        {"the winning score already chosen", nullptr, [&] { return itemOfScore(score); }},
        {"the level already chosen", nullptr, [&] { return itemOfLevel(level); }},
        {"the game's score after another", [&] { return itemOfScore(250); }, [&] { return itemOfScore(score); }},
        {"the game's level after another", [&] { return itemOfLevel(otherLevel); }, [&] { return itemOfLevel(level); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        if (c.First) {
            Tap(c.First());
            Settle();
            ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::SettingChanged));
            Escape();
            Settle();
        }
        Tap(c.Tapped());
        Settle();
        EXPECT_FALSE(Popups().IsShowingPopup(PopupNames::SettingChanged));
        EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::Settings));
        EXPECT_EQ(SettingsController::Instance()->WinningScore(), score);
        EXPECT_EQ(AIController::Instance()->CurrentAI().Level, level);
        if (!c.First) {
            EXPECT_EQ(AIController::Instance()->WasAILevelChangedManually(), chosenByHand);
        }
    }
}

TEST_F(AppPopups, HelpShowsHowToPlayAndPrivacyPolicyHandsTheAddressToTheOpener) {
    std::vector<std::string> opened;
    bool opens = true;
    Engine::DeviceInfo::SetUrlOpener([&opened, &opens](const std::string& url) {
        opened.push_back(url);
        return opens;
    });
    Launch();
    OpenSettings();
    const std::string url = _controller->GameSettings.PrivacyPolicyUrl;
    Tap(Settings()->GetObject()->FindDeep("PrivacyPolicyButton"));
    EXPECT_EQ(opened, std::vector<std::string>{url});

    // The address is on show, and what became of it: opening; no opener at all; an opener that then
    // finds no browser.
    Engine::LocalizationComponent* notice = Settings()->PrivacyNotice;
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(notice->Term(), "settings/privacy-policy/opening");
    EXPECT_NE(notice->Translation().find(url), std::string::npos) << notice->Translation();
    Run(6);
    EXPECT_EQ(notice->Term(), "settings/privacy-policy/opening");
    opens = false;
    Tap(Settings()->GetObject()->FindDeep("PrivacyPolicyButton"));
    EXPECT_EQ(notice->Term(), "settings/privacy-policy/no-browser");
    EXPECT_NE(notice->Translation().find(url), std::string::npos) << notice->Translation();
    opens = true;
    Run(0.5);
    Tap(Settings()->GetObject()->FindDeep("PrivacyPolicyButton"));
    EXPECT_EQ(notice->Term(), "settings/privacy-policy/opening");
    Engine::DeviceInfo::NoteUrlOpenFailed();
    Run(0.5);
    EXPECT_EQ(notice->Term(), "settings/privacy-policy/no-browser");
    Settings()->OnClose();
    Settle();
    OpenSettings();
    EXPECT_FALSE(notice->GetObject()->ActiveInHierarchy()) << "a new showing starts without it";
    Tap(Settings()->GetObject()->FindDeep("HelpButton"));
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::HowToPlay));
    Engine::DeviceInfo::SetUrlOpener(nullptr);

    // Online play hands in its hooks, so the online tab opens.
    Settings()->SelectTab(true);
    EXPECT_TRUE(Settings()->IsOnlineTabSelected());
}

// Online play from the settings' online tab, as a player finds it: the button says a video comes
// first, the video plays, the tiers' help has a Continue, and the online game starts.
TEST_F(AppPopups, TheOnlineTabStartsAnOnlineGameAfterTheVideoAndTheTiersHelpsContinue) {
    Launch();
    ASSERT_TRUE(_app->RunUntil([] { return CorvaneManager::RewardedAvailable(); }, 60));
    OpenSettings();
    Settings()->SelectTab(true);
    Settle();
    Engine::Object* note = Settings()->OnlineContent->FindDeep("VideoNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->ActiveInHierarchy());
    ASSERT_NE(Settings()->PlayOnlineButton, nullptr);
    ASSERT_TRUE(Settings()->PlayOnlineButton->IsInteractable());
    Tap(Settings()->PlayOnlineButton->GetObject());
    AdStandInView* ad = Find<AdStandInView>();
    ASSERT_NE(ad, nullptr);
    ASSERT_TRUE(_app->RunUntil([ad] { return ad->IsShowingAd() && ad->IsCompleted(); }, 60));
    EXPECT_FALSE(Popups().IsShowingPopup(PopupNames::Settings));
    ad->Close();
    ASSERT_TRUE(_app->RunUntil([this] { return Popups().IsShowingPopup(PopupNames::MultiplayerHelp) && !Popups().IsBusy(); }, 30));
    Tap(Popups().GetPopup<MultiplayerHelpPopup>()->GetObject()->FindDeep("ContinueButton"));
    ASSERT_TRUE(_app->RunUntil([this] {
        return _controller->GameContext().MultiplayerGame && State() == StateNames::WaitForPlayer && !_controller->GameContext().Busy;
    }, 60));
}

TEST_F(AppPopups, ThePlayerTypesTheirNameOnTheOnlineTabThroughTheProfanityFilter) {
    Launch();
    OpenSettings();
    Tap(Settings()->OnlineTabButton->GetObject());
    ASSERT_TRUE(Settings()->IsOnlineTabSelected());
    Engine::TextField* field = Settings()->PlayerNameField;
    // No name chosen yet: the default is only suggested, and typing replaces it.
    EXPECT_EQ(field->Value(), "");
    ASSERT_NE(field->Placeholder, nullptr);
    EXPECT_TRUE(field->Placeholder->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(field->Placeholder->GetText(), "Player");
    const std::vector<Engine::Object*> reachable = Find<KeyboardControl>()->ReachableButtons();
    EXPECT_NE(std::find(reachable.begin(), reachable.end(), field->GetObject()), reachable.end())
        << "the keyboard reaches the name box";
    const auto type = [&](const std::string& text, int backspaces) {
        Tap(field->GetObject());
        ASSERT_TRUE(field->IsEditing());
        for (int i = 0; i < backspaces; ++i) _app->InjectTextEdit(Engine::TextEdit::Backspace);
        _app->InjectText(text);
        _app->InjectTextEdit(Engine::TextEdit::Submit);
        _app->StepFrames(1);
    };
    // Keys while typing are not the popup's; cancelling changes nothing.
    Tap(field->GetObject());
    _app->InjectText("x");
    Escape();
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::Settings));
    _app->InjectTextEdit(Engine::TextEdit::Cancel);
    _app->StepFrames(1);
    EXPECT_EQ(field->Value(), "");
    EXPECT_FALSE(MultiplayerController::Instance()->HasChangedPlayerName());
    // Left empty before any name was chosen: still no name.
    type("", 0);
    EXPECT_FALSE(MultiplayerController::Instance()->HasChangedPlayerName());
    EXPECT_TRUE(field->Placeholder->GetObject()->ActiveInHierarchy());

    type("Kartenhai Sh1t", 0);
    EXPECT_EQ(MultiplayerController::Instance()->PlayerProfile().Name, "Kartenhai ****");
    EXPECT_EQ(field->Value(), "Kartenhai ****") << "the field shows the name as stored";
    EXPECT_FALSE(field->Placeholder->GetObject()->ActiveSelf());
    // Emptied: the default name.
    type("", 20);
    EXPECT_EQ(MultiplayerController::Instance()->PlayerProfile().Name, "Player");
    EXPECT_TRUE(MultiplayerController::Instance()->HasChangedPlayerName());
}

// The name field suggests the default name in the language of the game.
TEST_F(AppPopups, TheNameFieldSuggestsTheDefaultNameInTheGamesLanguage) {
    Launch("de");
    OpenSettings();
    Tap(Settings()->OnlineTabButton->GetObject());
    Engine::TextField* field = Settings()->PlayerNameField;
    ASSERT_NE(field->Placeholder, nullptr);
    EXPECT_EQ(field->Value(), "");
    EXPECT_EQ(field->Placeholder->GetText(), Engine::Localization::Instance().Translate("multiplayer/default-player-name"));
    EXPECT_NE(field->Placeholder->GetText(), "Player");
}

// How to play explains the whole scoring on its second page, in the language of the game, with the
// bonuses of the rules played.
TEST_F(AppPopups, HowToPlayExplainsLayoffsUndercutGinAndTheBonuses) {
    std::vector<std::string> english;
    for (const char* language : {"en", "de"}) {
        SCOPED_TRACE(language);
        Launch(language);
        Popups().Show(PopupNames::HowToPlay);
        Settle();
        auto* popup = Popups().GetPopup<HowToPlayPopup>();
        ASSERT_NE(popup->PageButton, nullptr);
        EXPECT_FALSE(popup->IsShowingScoring());
        Tap(popup->PageButton->GetObject());
        ASSERT_TRUE(popup->IsShowingScoring());
        EXPECT_FALSE(popup->BasicsPage->ActiveSelf());
        std::string all;
        ASSERT_EQ(popup->ScoringTexts.size(), 6u);
        for (std::size_t i = 0; i < popup->ScoringTexts.size(); ++i) {
            const std::string text = popup->ScoringTexts[i]->Translation();
            EXPECT_TRUE(popup->ScoringTexts[i]->GetObject()->ActiveInHierarchy());
            EXPECT_EQ(text.find('{'), std::string::npos) << text;
            if (english.size() < popup->ScoringTexts.size()) english.push_back(text);
            else EXPECT_NE(text, english[i]) << "not translated";
            all += text + "\n";
        }
        if (std::string(language) == "en") {
            for (const char* words : {"Laying off", "Undercut", "Gin:", "Big Gin", "box bonus", "game bonus", "25 points",
                                      "50 points", "100 points"}) {
                EXPECT_NE(all.find(words), std::string::npos) << words << " in\n" << all;
            }
        }
        Settle();
        Tap(popup->PageButton->GetObject());
        EXPECT_FALSE(popup->IsShowingScoring()) << "and back to the basics";
    }
}

TEST_F(AppPopups, NewGameFromTheTableAsksFirstAndEscapeClosesTheQuestion) {
    Launch();
    // The table's button offers the choice of game; a new game against the computer asks first.
    _table->Widgets().GameScreen().OnNewGame();
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::ChooseGame));
    Tap(Popups().FindPopup(PopupNames::ChooseGame)->GetObject()->FindDeep("NewGame"));
    Settle();
    ASSERT_TRUE(Popups().IsShowingPopup(PopupNames::NewGame));
    Escape();
    Settle();
    EXPECT_FALSE(Popups().IsShowingPopups());
    // The score panel opens the scoreboard.
    Tap(_table->Widgets().ScoreControl().GetObject());
    Settle();
    EXPECT_TRUE(Popups().IsShowingPopup(PopupNames::Scoreboard));
}

} // namespace
} // namespace CorvaneLab::AppTest
