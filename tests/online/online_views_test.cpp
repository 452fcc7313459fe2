#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/Random.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Text.h"
#include "engine/core/KeyEvent.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationComponent.h"
#include "ui/UIButton.h"
#include "table/GameScreen.h"
#include "online/ChooseGamePopup.h"
#include "online/FakeLookForOpponentControl.h"
#include "online/LeaderboardPopup.h"
#include "online/MultiplayerHelpPopup.h"
#include "online/OnlineViewsBuilder.h"
#include "online/OpponentProfileControl.h"
#include "online/PlayerProfileControl.h"
#include "online/TierItem.h"
#include "online_fixture.h"
#include "rules/GameContext.h"
#include "common/IGameFlowState.h"
#include "table/TableSceneBuilder.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

namespace CorvaneLab {
namespace {

using OnlineTest::OnlineRig;

// Stands in for the game's state machine. Empty means that no state is active, and a test assigns
// the state it needs.
class FixedState : public IGameFlowState {
public:
    std::optional<StateNames> State;
    std::optional<StateNames> CurrentStateId() const override { return State; }
};

// The real table with the online views over a controller of three tiers, on the virtual clock.
class OnlineViews : public ::testing::Test {
protected:
    Engine::App App{Engine::Clock::Mode::Virtual, 1.0 / 60.0};
    Engine::InputSystem Input;
    OnlineRig Rig;
    OnlineTest::TriggerRecorder Triggers;
    GameContext Context;
    FixedState Flow;
    TableSceneBuilder::Result Table;
    OnlineViewsBuilder::Result Views;

    void Build(MultiplayerSettings settings = Settings()) {
        Rig.Load(std::move(settings));
        App.SetInputSink(&Input);
        Table = TableSceneBuilder::Build(App.GetScene(), std::filesystem::path(GIN_SOURCE_DIR) / "assets", Engine::Localization::Instance());
        OnlineViewsBuilder::Collaborators with;
        with.Controller = Rig.Controller.get();
        with.Texts = &Engine::Localization::Instance();
        with.Triggers = &Triggers;
        with.Context = &Context;
        with.FlowState = &Flow;
        PopupController* popups = Table.Popups;
        with.IsTableCovered = [popups] { return popups->IsShowingPopups(); };
        Views = OnlineViewsBuilder::Build(Table.GameScreen->GetObject(), Table.PopupLayer, *Table.Popups, with);
        Table.Screens->Initialize();
        Table.Screens->Show(ScreenNames::Game, false, true, false);
        App.StepFrames(2);
    }

public:
    // Public and static because EagerEmojis, a free function, starts from it too.
    static MultiplayerSettings Settings();

protected:
    std::size_t Sent(StateTrigger trigger) const {
        return static_cast<std::size_t>(std::count(Triggers.Sent.begin(), Triggers.Sent.end(), trigger));
    }
};

MultiplayerSettings OnlineViews::Settings() {
    MultiplayerSettings settings = OnlineTest::ThreeTiers();
    // One entry for each emoji type, so any type that a list names can be shown.
    for (int i = 0; i < EmojiTypeCount; ++i) settings.Emojis.push_back({static_cast<EmojiType>(i)});
    // Makes the board far longer than its view, which the leaderboard test needs to see rows
    // reused and scrolled.
    settings.Tiers[0].PlayersPerTier = 30;
    return settings;
}

TEST(OnlineTimerText, MinutesAndSeconds) {
    const std::pair<float, const char*> cases[] = {{15, "0:15"}, {14.6f, "0:15"}, {0.2f, "0:00"}, {59.4f, "0:59"},
                                                   {60, "1:00"},  {100, "1:40"},   {601, "10:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(ProfileControl::TimerText(seconds), text) << seconds;
}

TEST_F(OnlineViews, TurnTimerEndsTheTurnOnce) {
    Build();
    PlayerProfileControl& player = *Views.PlayerProfile;
    player.OnGameLaunch(true);
    player.OnActionStart();
    EXPECT_EQ(player.Timer->GetText(), "0:15");
    EXPECT_TRUE(player.Timer->GetObject()->ActiveSelf());
    App.RunFor(14.5);
    EXPECT_EQ(Sent(StateTrigger::TimerEnd), 0u);
    App.RunFor(5);
    EXPECT_EQ(Sent(StateTrigger::TimerEnd), 1u);
    EXPECT_FALSE(player.IsTimerRunning());
    EXPECT_FALSE(player.Timer->GetObject()->ActiveSelf());

    // Stopped in time: nothing is sent. In a game against the computer no timer runs at all.
    player.OnActionStart();
    App.RunFor(10);
    player.OnActionEnd();
    App.RunFor(10);
    EXPECT_EQ(Sent(StateTrigger::TimerEnd), 1u);
    player.OnGameLaunch(false);
    player.OnActionStart();
    EXPECT_TRUE(player.CurrentTurnPanel->ActiveSelf());
    EXPECT_FALSE(player.IsTimerRunning());
}

// Each plate names its side: against the computer "You" and the level played; online the name the
// player chose ("You" until there is one) and the generated opponent's. A name too long for the plate
// ends in an ellipsis at a readable size instead of shrinking away.
TEST_F(OnlineViews, ThePlatesNameBothSides) {
    Build();
    PlayerProfileControl& player = *Views.PlayerProfile;
    OpponentProfileControl& opponent = *Views.OpponentProfile;
    player.Translate = [](const std::string& term) { return term == "multiplayer/you" ? "Du" : term; };
    opponent.OfflineName = [] { return std::string("Meister"); };

    player.OnGameLaunch(false);
    opponent.OnGameLaunch(false);
    EXPECT_TRUE(player.PlayerName->GetObject()->ActiveSelf());
    EXPECT_EQ(player.PlayerName->GetText(), "Du");
    EXPECT_TRUE(opponent.PlayerName->GetObject()->ActiveSelf());
    EXPECT_EQ(opponent.PlayerName->GetText(), "Meister");

    player.OnGameLaunch(true);
    opponent.OnGameLaunch(true);
    EXPECT_EQ(player.PlayerName->GetText(), "Du") << "no name chosen yet";
    EXPECT_EQ(opponent.PlayerName->GetText(), Rig.Controller->CurrentFakeOpponentName());
    Rig.Controller->SetPlayerName("Kartenhai");
    EXPECT_EQ(player.PlayerName->GetText(), "Kartenhai");

    struct Case {
        const char* Name;
        bool Online;
    };
    for (const Case& c : {Case{"Aleksandra_Wiśniewska", true}, Case{"Bartholomew Longname", false}}) {
        SCOPED_TRACE(c.Name);
        Rig.Controller->SetPlayerName(c.Name);
        opponent.OfflineName = [&c] { return std::string(c.Name); };
        player.OnGameLaunch(c.Online);
        opponent.OnGameLaunch(false);
        for (const ProfileControl* plate : {static_cast<const ProfileControl*>(&player), static_cast<const ProfileControl*>(&opponent)}) {
            if (plate == &player && !c.Online) continue; // offline the player's plate says "You"
            const std::string shown = plate->PlayerName->GetText();
            ASSERT_GE(shown.size(), 4u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "\xE2\x80\xA6") << shown;
            EXPECT_EQ(shown.substr(0, 3), std::string(c.Name).substr(0, 3));
            const Engine::Text::FitReport fit = plate->PlayerName->MeasureFit();
            EXPECT_TRUE(fit.Fits) << shown;
            EXPECT_GE(fit.FontSize, 21.0f) << shown;
        }
    }
}

// The leaderboard opened during the player's turn: the timer stands still behind it, and Escape closes
// it as its close button does.
TEST_F(OnlineViews, TheTurnTimerWaitsWhileAPopupCoversTheTableAndEscapeClosesTheLeaderboard) {
    Build();
    PlayerProfileControl& player = *Views.PlayerProfile;
    player.OnGameLaunch(true);
    player.OnActionStart();
    App.RunFor(5);
    Table.Popups->Show(PopupNames::Leaderboard);
    App.RunFor(30);
    EXPECT_EQ(Sent(StateTrigger::TimerEnd), 0u);
    EXPECT_NEAR(player.RemainingTime(), 10.0f, 0.6f);

    Engine::KeyEvent back;
    back.Key = Engine::KeyCode::Back;
    App.InjectKey(back);
    App.RunFor(1);
    EXPECT_FALSE(Table.Popups->IsShowingPopup(PopupNames::Leaderboard));
    EXPECT_EQ(Sent(StateTrigger::HideLeaderboard), 1u);
    App.RunFor(10);
    EXPECT_EQ(Sent(StateTrigger::TimerEnd), 1u);
}

// Runs the search twice on one control. The second run also shows that Showcase resets
// FoundOpponent, or that closing does, as the first run left it true.
TEST_F(OnlineViews, OpponentSearchFindsUnlessCancelled) {
    Build();
    FakeLookForOpponentControl& search = *Views.OpponentSearch;
    Engine::Sequence found = search.Showcase();
    EXPECT_TRUE(search.GetObject()->ActiveSelf());
    // Long enough for the whole showcase, after which the control hides itself.
    App.RunFor(15);
    EXPECT_TRUE(found.IsComplete());
    EXPECT_TRUE(search.FoundOpponent);
    EXPECT_FALSE(search.GetObject()->ActiveSelf());

    Engine::Sequence cancelled = search.Showcase();
    App.RunFor(1);
    search.OnClose();
    // Either end is accepted; what matters is that the sequence can't go on and report an opponent
    // later.
    EXPECT_TRUE(cancelled.IsComplete() || cancelled.IsKilled());
    EXPECT_FALSE(search.FoundOpponent);
    EXPECT_FALSE(search.GetObject()->ActiveSelf());
}

// Every chance 1 and short delays, so the opponent wants an emoji at every moment.
MultiplayerSettings EagerEmojis() {
    MultiplayerSettings settings = OnlineViews::Settings();
    // This is the chance of an opponent who sends none at all, so it is the one that must be 0
    // here.
    settings.OpponentDoesntUseEmojis = 0;
    for (float* chance : {&settings.OpponentUsesEmojiOnGameStart, &settings.OpponentUsesEmojiOnRoundStart,
                          &settings.OpponentUsesEmojiOnPlayerRoundLose, &settings.OpponentUsesEmojiOnRoundDraw,
                          &settings.OpponentUsesEmojiOnPlayerRoundWin, &settings.OpponentUsesEmojiOnPlayerKnockOrGin,
                          &settings.OpponentUsesEmojiOnKnockOrGin, &settings.OpponentUsesEmojiRandomlyPerGameChance,
                          &settings.OpponentUsesEmojiRandomly, &settings.OpponentReflectsPlayersEmoji,
                          &settings.OpponentReflectsPlayersEmojiPerGame})
        *chance = 1.0f;
    const std::vector<EmojiChance> all = {{EmojiType::Cool, 1}, {EmojiType::Sad, 1}};
    for (auto* list : {&settings.OpponentEmojiOnGamestart, &settings.OpponentEmojiOnRoundStart,
                       &settings.OpponentEmojiOnPlayerRoundLose, &settings.OpponentEmojiOnRoundDraw,
                       &settings.OpponentEmojiOnPlayerRoundWin, &settings.OpponentEmojiOnPlayerKnockOrGin,
                       &settings.OpponentEmojiOnKnockOrGin, &settings.OpponentRandomEmojis})
        *list = all;
    // The cooldown is much longer than the delays and the random period, so it alone limits how
    // often an emoji appears.
    settings.OpponentEmojiCooldownSeconds = 15;
    settings.OpponentEmojiDelay = {0.5f, 2.0f};
    settings.OpponentUsesEmojiRandomlyPeriod = {1, 2};
    return settings;
}

// Sends an event each 0.7 seconds, 40 times, which makes 28 seconds and 33 with the rest at the
// end. That leaves room for a second emoji after a cooldown of 15 seconds, without which the
// spacing would go unchecked.
TEST_F(OnlineViews, OpponentEmojisKeepTheCooldown) {
    Build(EagerEmojis());
    OpponentProfileControl& opponent = *Views.OpponentProfile;
    // Seeded after Build, so the choices below are the same in each run whatever the setup has
    // drawn.
    Engine::Random::SeedShared(11);
    opponent.OnGameLaunch(true);
    for (int i = 0; i < 40; ++i) {
        App.RunFor(0.7);
        switch (i % 5) {
        case 0: opponent.OnKnockOrGin(); break;
        case 1: opponent.OnPlayerEmoji(EmojiType::Kiss); break;
        case 2: opponent.OnRoundWin(); break;
        case 3: opponent.OnPlayerKnockOrGin(); break;
        default: opponent.OnRoundDraw(); break;
        }
    }
    App.RunFor(5);
    // Pairs whose first part is the time of showing, in seconds.
    const auto& shown = opponent.Shown();
    ASSERT_GE(shown.size(), 2u);
    // The longest delay is 2 seconds, so 2.5 leaves half a second of margin.
    EXPECT_LT(shown.front().first, 2.5); // the first one is allowed at once
    // The small tolerance absorbs rounding in the sum of many frame times.
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i].first - shown[i - 1].first, 15.0 - 1e-6);
}

TEST_F(OnlineViews, OpponentWithoutEmojisOrSwitchedOffSendsNone) {
    MultiplayerSettings never = EagerEmojis();
    // Every other chance is still 1, so silence can only come from this setting.
    never.OpponentDoesntUseEmojis = 1.0f;
    Build(never);
    OpponentProfileControl& opponent = *Views.OpponentProfile;
    opponent.OnGameLaunch(true);
    opponent.OnPlayerEmoji(EmojiType::Kiss);
    opponent.OnKnockOrGin();
    // Covers the cooldown and many random periods, so a late emoji would show up as well.
    App.RunFor(40);
    EXPECT_TRUE(opponent.Shown().empty());
}

TEST_F(OnlineViews, TurningTheSwitchOffStopsAPendingEmoji) {
    Build(EagerEmojis());
    OpponentProfileControl& opponent = *Views.OpponentProfile;
    opponent.OnGameLaunch(true); // chooses one at once, shown after its delay
    // No frame has run since the launch, so the chosen emoji is still waiting: the shortest delay
    // is half a second.
    Rig.Controller->ToggleOpponentEmojisEnabled();
    App.RunFor(40);
    EXPECT_TRUE(opponent.Shown().empty());
    EXPECT_FALSE(opponent.CanUseEmoji());
}

// The same click is tried offline, where it must do nothing, and then online. Choosing an emoji
// closes the panel and shows the emoji, which is gone again within three and a half seconds.
TEST_F(OnlineViews, PlayersEmojiPanelOnlyOnline) {
    Build(EagerEmojis());
    PlayerProfileControl& player = *Views.PlayerProfile;
    player.OnGameLaunch(false);
    player.OnClicked();
    App.RunFor(0.5);
    EXPECT_FALSE(player.IsEmojiPanelShowing());
    player.OnGameLaunch(true);
    // The opponent is launched too, since it may answer the player's emoji.
    Views.OpponentProfile->OnGameLaunch(true);
    player.OnClicked();
    App.RunFor(0.5);
    EXPECT_TRUE(player.IsEmojiPanelShowing());
    player.OnEmojiChosen(EmojiType::Rofl);
    App.RunFor(0.5);
    EXPECT_FALSE(player.IsEmojiPanelShowing());
    EXPECT_TRUE(player.EmojiShowcaseContainer->GetObject()->ActiveSelf());
    App.RunFor(3);
    EXPECT_FALSE(player.EmojiShowcaseContainer->GetObject()->ActiveSelf());
}

TEST_F(OnlineViews, LeaderboardPlacesThePlayerAndLoadsOnlyAfterAChange) {
    Build();
    PopupController& popups = *Table.Popups;
    LeaderboardPopup& board = *Views.Leaderboard;
    board.Translate = [](const std::string& term) { return "<" + term + ">"; };
    popups.Show(PopupNames::Leaderboard);
    App.StepFrames(2);
    EXPECT_TRUE(board.LoadingImage->ActiveSelf());
    App.RunFor(4);
    EXPECT_FALSE(board.LoadingImage->ActiveSelf());
    ASSERT_EQ(board.Rows().size(), 30u);
    const LeaderboardEntry& me = board.Rows().at(static_cast<std::size_t>(board.PlayerRowIndex()));
    EXPECT_TRUE(me.IsPlayer);
    EXPECT_EQ(me.Position, board.PlayerRowIndex() + 1);
    EXPECT_EQ(me.PlayerName, "<multiplayer/you>");
    for (std::size_t i = 1; i < board.Rows().size(); ++i) EXPECT_GE(board.Rows()[i - 1].Points, board.Rows()[i].Points);
    EXPECT_NE(board.List()->ViewAt(board.PlayerRowIndex()), nullptr); // scrolled into view
    EXPECT_LE(board.List()->ViewsInUse(), 9); // a view holds about seven and a half rows
    EXPECT_FALSE(board.ButtonsPanel->ActiveSelf()); // only after an online game's result

    popups.Hide(PopupNames::Leaderboard, false);
    Flow.State = StateNames::GameResult;
    popups.Show(PopupNames::Leaderboard);
    App.StepFrames(2);
    EXPECT_FALSE(board.LoadingImage->ActiveSelf());
    EXPECT_TRUE(board.ButtonsPanel->ActiveSelf());
    popups.Hide(PopupNames::Leaderboard, false);
    App.RunFor(1);
    // Once the player chose a name, the board shows it.
    Rig.Controller->SetPlayerName("Kartenhai");
    popups.Show(PopupNames::Leaderboard);
    App.RunFor(1);
    EXPECT_EQ(board.Rows().at(static_cast<std::size_t>(board.PlayerRowIndex())).PlayerName, "Kartenhai");
    popups.Hide(PopupNames::Leaderboard, false);
    App.RunFor(1);

    Rig.Controller->ProcessPoints(true); // promoted to B
    popups.Show(PopupNames::Leaderboard);
    App.StepFrames(2);
    EXPECT_TRUE(board.LoadingImage->ActiveSelf());
    board.OnOfflineGame();
    EXPECT_EQ(Sent(StateTrigger::HideLeaderboard), 1u);
}

TEST_F(OnlineViews, ChooseGameOffersWhatTheModeAllows) {
    Build();
    PopupController& popups = *Table.Popups;
    ChooseGamePopup& choose = *Views.ChooseGame;
    popups.Show(PopupNames::ChooseGame);
    App.RunFor(0.5);
    // Said before the button is pressed: a video comes first.
    Engine::Object* note = choose.GetObject()->FindDeep("VideoNote");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->ActiveInHierarchy());
    EXPECT_EQ(note->GetComponent<Engine::LocalizationComponent>()->Term(), "multiplayer/watch-ad-to-play");
    EXPECT_TRUE(choose.NewGame->ActiveSelf());
    EXPECT_FALSE(choose.OfflineGame->ActiveSelf());
    choose.OnMultiplayerGame();
    EXPECT_EQ(Sent(StateTrigger::NewGame), 1u);
    EXPECT_TRUE(choose.IsShowing); // the advertisement's answer decides what happens next
    choose.ShowNoAdsAvailable();
    App.RunFor(0.5);
    EXPECT_TRUE(choose.NoAdsAvailableText->GetObject()->ActiveSelf());
    App.RunFor(4);
    EXPECT_FALSE(choose.NoAdsAvailableText->GetObject()->ActiveSelf());
    popups.Hide(PopupNames::ChooseGame, false);

    Context.MultiplayerGame = true;
    popups.Show(PopupNames::ChooseGame, PopupData{false});
    App.RunFor(0.5);
    EXPECT_FALSE(choose.NewGame->ActiveSelf());
    EXPECT_TRUE(choose.OfflineGame->ActiveSelf());
    EXPECT_FALSE(choose.CloseButton->ActiveSelf());
    choose.OnClose();
    EXPECT_TRUE(choose.IsShowing);
}

TEST_F(OnlineViews, HelpListsEveryTierAndMarksTheCurrent) {
    Build();
    Table.Popups->Show(PopupNames::MultiplayerHelp);
    App.RunFor(0.5);
    // A plain Continue beside the close cross.
    Engine::Object* next = Views.Help->GetObject()->FindDeep("ContinueButton");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->ActiveInHierarchy());
    ASSERT_GE(Views.Help->Tiers.size(), 3u);
    EXPECT_TRUE(Views.Help->Tiers[0]->CurrentImage->ActiveSelf());
    EXPECT_FALSE(Views.Help->Tiers[1]->CurrentImage->ActiveSelf());
    EXPECT_THROW(Views.Help->Tiers[0]->UpdateRender(nullptr, nullptr), std::invalid_argument);
    next->GetComponent<UIButton>()->OnClick.Invoke();
    App.RunFor(0.5);
    EXPECT_FALSE(Table.Popups->IsShowingPopup(PopupNames::MultiplayerHelp));
}

} // namespace
} // namespace CorvaneLab
