// The stage machine's edges: stored progress and what a restart resumes at, online games, the tip
// rules, inactivity and the way out for players who know the game.
#include "tutorial_fixture.h"

namespace CorvaneLab::TutorialTest {
namespace {

using S = TutorialStage;

// Adds nothing of its own; the subclass gives these tests their own suite name. GoogleTest builds
// a fresh fixture per test, so each one begins with an empty store and no saved game.
class TutorialControllerTest : public TutorialFixture {};

// Pins the key strings and numbers under which progress is saved. A stage flag is a fixed prefix
// plus the enum's number, and a tip flag is the tip's bare name, so renumbering a stage or
// renaming a tip would cut players off from the progress they have stored.
TEST_F(TutorialControllerTest, StoredKeysAreTheStageNumberAndTheTipName) {
    TutorialRepository repository(storage);
    // With nothing stored, the reads fall back to Splash, false and 0, which is how a first run is
    // recognised.
    EXPECT_EQ(repository.GetCurrentTutorialStage(), S::Splash);
    EXPECT_FALSE(repository.IsTutorialStageShown(S::FirstTakeFirstCardPrompt));
    EXPECT_FALSE(repository.HasShownTutorialTip(TutorialTips::LeaderboardHelp));
    EXPECT_EQ(repository.GetHintButtonBumps(), 0);
    repository.SetTutorialStageShown(S::FirstTakeFirstCardPrompt);
    repository.SetTutorialTipAsShown(TutorialTips::LeaderboardHelp);
    repository.SetCurrentTutorialStage(S::SecondTakeFromStockTap);
    repository.SetHintButtonBumps(2);
    // Reads the raw store instead of asking the repository again: a key changed in both its getter
    // and its setter would still round-trip, but it would fail here.
    EXPECT_TRUE(storage.GetBool("tutorial-stage-finished-110"));
    EXPECT_TRUE(storage.GetBool("LeaderboardHelp"));
    EXPECT_EQ(storage.GetInt("CurrentTutorialStageKey"), 235);
    EXPECT_EQ(storage.GetInt("HintButtonBumpsKey"), 2);
}

TEST_F(TutorialControllerTest, RestartResumesWhereTheNextThingHappens) {
    // Each pair is the stored stage and the one a restart gives. A stored tap on a round result
    // moves on to the next round's start, ThirdPassTap goes back to its prompt, and the last two
    // pairs resume unchanged.
    const std::vector<std::pair<S, S>> cases = {
        {S::ObjectiveClose, S::FirstStartRound},       {S::FirstContinueTap, S::SecondStartRound},
        {S::SecondContinueTap, S::ThirdStartRound},    {S::ThirdPassTap, S::ThirdPassPrompt},
        {S::SecondTakeFromStockTap, S::SecondTakeFromStockTap}, {S::ThirdRoundEnd, S::ThirdRoundEnd},
    };
    for (const auto& [stored, resumed] : cases) {
        // Writes the bare number, as an earlier run would have left it. Start then replaces the
        // controller while storage lives on, which is what makes it a restart.
        storage.SetInt("CurrentTutorialStageKey", ToValue(stored));
        Start();
        EXPECT_EQ(tutorial->CurrentStage(), resumed) << TutorialStageName(stored);
        // The resumed stage is also written back, so storage and controller agree from the first
        // moment and a second restart begins from the corrected stage.
        EXPECT_EQ(storage.GetInt("CurrentTutorialStageKey"), ToValue(resumed));
    }
    // A number that names no stage starts the tutorial over.
    storage.SetInt("CurrentTutorialStageKey", 123);
    Start();
    EXPECT_EQ(tutorial->CurrentStage(), S::Splash);
}

// A stage that names nothing (or no stage where games were played) must not restart the tutorial over
// a game that is not its own: its first prompt would ask for a card that game does not have. It is
// kept aside and read as finished once a game was played, and as a new start otherwise.
TEST_F(TutorialControllerTest, AnUnknownStoredStageIsKeptAsideAndReadAsTheNearestSoundStage) {
    struct Case {
        const char* Name;
        std::optional<Engine::StoredEntry> Stored;  // none: the key is absent
        const char* Played;                         // "save", "statistics" or "" (nothing played)
        S Expected;
        bool KeptAside;
    };
    const Engine::StoredEntry minusOne = Engine::StoredEntry::OfInt(-1), big = Engine::StoredEntry::OfInt(123456);
    const Case cases[] = {
        {"-1 with a saved game", minusOne, "save", S::FourthStartRound, true},
        {"123456 with games counted", big, "statistics", S::FourthStartRound, true},
        {"-1 before any game", minusOne, "", S::Splash, true},
        {"text with a saved game", Engine::StoredEntry::OfString("abc"), "save", S::FourthStartRound, true},
        {"none with a saved game", std::nullopt, "save", S::FourthStartRound, false},
        {"none on a new install", std::nullopt, "", S::Splash, false},
        {"a known stage with a saved game", Engine::StoredEntry::OfInt(235), "save", S::SecondTakeFromStockTap, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        store.DeleteAll();
        if (c.Stored) store.SetEntry(TutorialRepository::CurrentTutorialStageKey, *c.Stored);
        if (std::string(c.Played) == "save") store.SetString("GameSaveKey", "{}");
        if (std::string(c.Played) == "statistics") store.SetString("StatisticsKey", R"({"GamesStarted":4})");
        Start();
        EXPECT_EQ(tutorial->CurrentStage(), c.Expected);
        EXPECT_EQ(store.GetInt(TutorialRepository::CurrentTutorialStageKey), ToValue(c.Expected));
        EXPECT_EQ(store.GetEntry("CurrentTutorialStageKey.broken"), c.KeptAside ? c.Stored : std::nullopt);
    }
}

TEST_F(TutorialControllerTest, ContinueAtTheFirstRoundResultDealsRoundTwoAfterARestart) {
    storage.SetInt("CurrentTutorialStageKey", ToValue(S::FirstContinueTap));
    Start();
    // No saved game exists here, so LaunchRound creates one just as it does for round one. That
    // the second deal still comes out shows that the deal follows the tutorial stage and not the
    // rounds counted in the save.
    LaunchRound();
    // The player deals round two, so the computer moves first: LaunchRound enters WaitForOpponent,
    // and that leads to SecondOpponentTurn1.
    EXPECT_TRUE(Save().DealerIndex == GameContext::PlayerIndex);
    EXPECT_EQ(Save().Hands[0].GetCards(), tutorial->Settings.TutorialRounds[1]->CardSet->PlayerCards);
    EXPECT_EQ(tutorial->CurrentStage(), S::SecondOpponentTurn1);
}

// The card of the second round's discard prompt is pointed at only if the player hesitates: not once
// the stage has moved on, nor while the player's own action is being carried out.
TEST_F(TutorialControllerTest, TheHesitationPointerWaitsForAStillPlayerAtTheSameStage) {
    const Card king(CardSuit::Spades, CardType::King);
    const std::string pointAtKing = "Point 6 0 3 " + king.ToString();
    struct Case {
        const char* Name;
        bool Discard;  // the card is discarded before the delay
        bool Busy;
        bool Pointed;
    };
    const Case cases[] = {
        {"hesitating", false, false, true},
        {"discarded before the delay", true, false, false},
        {"an action carried out", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        store.DeleteAll();
        context.LocalGameProgress.reset();
        context.Busy = false;
        storage.SetInt("CurrentTutorialStageKey", ToValue(S::FirstContinueTap));
        Start();
        LaunchRound();
        GameAction pass;
        ASSERT_TRUE(tutorial->TryChooseAction(pass));
        Apply(pass);
        Apply(GameAction(ActionNames::TakeDiscard, Save().DiscardPile.back()));
        ASSERT_EQ(tutorial->CurrentStage(), S::SecondDiscardFirstCardPrompt);
        services.Calls.clear();
        if (c.Discard) Apply(GameAction(ActionNames::Discard, king));
        context.Busy = c.Busy;
        app->RunFor(5.0);
        EXPECT_EQ(services.Has(pointAtKing), c.Pointed);
    }
    context.Busy = false;
}

TEST_F(TutorialControllerTest, EveryStageIsReportedOnceAndLogged) {
    Start();
    LaunchRound();
    // Resets the stored stage alone. The flags of the stages already shown stay in storage, and
    // they are what keeps the second run silent.
    storage.SetInt("CurrentTutorialStageKey", 0);
    for (const char* flag : {"tutorial-stage-finished-10", "tutorial-stage-finished-110"})
        EXPECT_TRUE(storage.GetBool(flag)) << flag;
    // A copy, because services belongs to the fixture and its list would go on growing through the
    // second Start.
    const std::vector<S> firstRun = services.Reported;
    // One Start and one LaunchRound pass through seven stages. ObjectiveClose is among them
    // because LaunchRound dismisses the how-to-play popup when it finds the tutorial at
    // ObjectiveDisplay.
    EXPECT_EQ(firstRun, (std::vector<S>{S::Splash, S::ObjectiveDisplay, S::ObjectiveClose, S::FirstStartRound,
                                        S::FirstDistribution, S::FirstDiscardReveal, S::FirstTakeFirstCardPrompt}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Entering new tutorial stage: FirstTakeFirstCardPrompt"));
    // The tutorial played again from the start reports nothing new.
    context.LocalGameProgress.reset();
    Start();
    LaunchRound();
    // Reported is not cleared by a restart, so equality with the earlier copy means that the
    // second run added no stage.
    EXPECT_EQ(services.Reported, firstRun);
}

TEST_F(TutorialControllerTest, OnlineGamesAreLeftAlone) {
    Start();
    LaunchRound();
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstTakeFirstCardPrompt);
    // Switched on at a prompt where a local game allows nothing but taking the upcard. A pass or a
    // stock draw being allowed therefore shows that the script no longer limits the moves.
    context.MultiplayerGame = true;
    EXPECT_TRUE(tutorial->CanPass());
    EXPECT_TRUE(tutorial->CanTakeFromStock());
    EXPECT_TRUE(tutorial->CanDiscard({CardSuit::Hearts, CardType::Two}));
    EXPECT_FALSE(tutorial->ShouldOverrideMask().has_value());
    // In a local game this take would lead to FirstDiscardFirstCardPrompt. Online, neither the
    // hook nor the state change may move the stage, so the local tutorial can be picked up where
    // it stood.
    tutorial->OnTookFromDiscard();
    Enter(StateNames::LaunchGame);
    EXPECT_EQ(tutorial->CurrentStage(), S::FirstTakeFirstCardPrompt);
    // False tells the caller to deal in the normal way, as LaunchRound does.
    EXPECT_FALSE(tutorial->TryApplyTutorialRound(manager));
}

TEST_F(TutorialControllerTest, ForcedNewGameOrIKnowHowToPlaySkipsTheTutorial) {
    Start();
    LaunchRound();
    // The flag has to be in the save before LaunchGame is entered, since the controller reads it
    // on that state change.
    Save().GameAbandoned = true;
    Enter(StateNames::LaunchGame);
    EXPECT_EQ(tutorial->CurrentStage(), S::SkippedTutorial);
    EXPECT_EQ(tutorial->GetTutorialRound(), nullptr);

    // "I know how to play" at the how-to-play popup: the scripted deal is replaced by a random one.
    storage.SetInt("CurrentTutorialStageKey", 0);
    context.LocalGameProgress.reset();
    // The launch is spelled out here because LaunchRound would dismiss the popup itself, and the
    // skip has to be reported while the tutorial still waits at the popup.
    Start();
    Enter(StateNames::LaunchGame);
    context.LocalGameProgress = manager.CreateNewGameSave(false);
    Save().RoundNumber = 1;
    Save().RoundScores.emplace_back();
    ASSERT_TRUE(tutorial->TryApplyTutorialRound(manager));
    manager.ProcessHands();
    // The skip is reported before the popup closes. The dismissal that follows must leave
    // SkippedTutorial alone and not carry on to the first round's stages.
    tutorial->OnSkippedHowToPlayPopup();
    tutorial->OnDismissedHowToPlayPopup();
    EXPECT_EQ(tutorial->CurrentStage(), S::SkippedTutorial);
    EXPECT_NE(Save().Hands[0].GetCards(), tutorial->Settings.TutorialRounds[0]->CardSet->PlayerCards);
    // The new deal has to gather the scripted cards first: hands, stock and discard pile together
    // must again hold one deck, with nothing left over from the earlier deal.
    EXPECT_EQ(Save().Hands[0].CardInfos.size() + Save().Hands[1].CardInfos.size() + Save().StockPile.size() +
                  Save().DiscardPile.size(),
              52u);
    EXPECT_TRUE(tutorial->CanDiscard({CardSuit::Hearts, CardType::Two}));
}

TEST_F(TutorialControllerTest, TipRulesAndHintBumps) {
    TutorialSettings settings = TutorialSettings::Load(AssetFile());
    // Replaces the shipped rules with two: Knock's keeps the tip hidden, and Draw's names
    // FirstRoundEnd as the stage from which the tip stops.
    settings.TutorialTipInfos = std::vector<TutorialTipInfo>{
        {TutorialTips::Knock, false, false, S::Splash},
        {TutorialTips::Draw, true, true, S::FirstRoundEnd},
    };
    settings.HintButtonMaxBumps = 2;
    Start(settings);
    LaunchRound();
    EXPECT_FALSE(tutorial->ShouldShowTip(TutorialTips::Knock));
    EXPECT_TRUE(tutorial->ShouldShowTip(TutorialTips::Draw));
    EXPECT_TRUE(tutorial->ShouldShowTip(TutorialTips::Pass)); // no rule
    storage.SetInt("CurrentTutorialStageKey", ToValue(S::FirstRoundEnd));
    Start(settings);
    // The bound is exclusive: Draw is shown at the earlier FirstTakeFirstCardPrompt and is already
    // hidden at FirstRoundEnd itself.
    EXPECT_FALSE(tutorial->ShouldShowTip(TutorialTips::Draw));

    // Bumps: once per turn, only while the button is visible, at most HintButtonMaxBumps in all.
    services.HintVisible = true;
    int bumps = 0;
    // Four turns with two inactivity calls each make eight chances for a bump, of which the cap of
    // 2 lets two through. Entering WaitForPlayer begins each turn and needs a saved game; the one
    // LaunchRound made is still there after the second Start.
    for (int turn = 0; turn < 4; ++turn) {
        Enter(StateNames::WaitForPlayer);
        tutorial->OnInactive();
        tutorial->OnInactive();
        // Counts over the whole record, so the value is a running total and not the bumps of this
        // turn.
        bumps = static_cast<int>(std::count(services.Calls.begin(), services.Calls.end(), "Bump"));
    }
    EXPECT_EQ(bumps, 2);
    // The total is stored as well, so the cap goes on counting after a restart.
    EXPECT_EQ(storage.GetInt("HintButtonBumpsKey"), 2);
}

TEST_F(TutorialControllerTest, InactivityAtTheObjectivePointsAtThePlayButton) {
    Start();
    // Entering the state without LaunchRound leaves the popup undismissed, so the tutorial stays
    // at ObjectiveDisplay.
    Enter(StateNames::LaunchGame);
    ASSERT_EQ(tutorial->CurrentStage(), S::ObjectiveDisplay);
    tutorial->OnInactive();
    // The numbers are the target, location and pointer type as PointAt records them. Nothing is
    // pointed at until the popup is on top, because the button belongs to it.
    EXPECT_FALSE(services.Has("Point 5 1 6"));
    services.HowToPlayOnTop = true;
    tutorial->OnInactive();
    EXPECT_TRUE(services.Has("Point 5 1 6"));
}

} // namespace
} // namespace CorvaneLab::TutorialTest

namespace CorvaneLab::TutorialTest {
namespace {

// A round whose deal the asset lacks is dealt at random and played without the round's rules; its end
// leads to the next scripted round.
TEST_F(TutorialControllerTest, AMissingRoundIsPlayedFreelyAndTheTutorialGoesOn) {
    TutorialSettings settings = TutorialSettings::Load(AssetFile());
    settings.TutorialRounds[0].reset();
    Start(settings);
    LaunchRound();
    // Without a deal the stage does not move on from the round's start, even though LaunchRound
    // calls the distribution and reveal hooks.
    EXPECT_EQ(tutorial->CurrentStage(), S::FirstStartRound);
    EXPECT_NE(Save().Hands[0].GetCards(), TutorialSettings::Load(AssetFile()).TutorialRounds[0]->CardSet->PlayerCards);
    for (const GameAction& move : Available()) EXPECT_NE(move.Id, ActionNames::Discard);
    // The dealer is picked by the normal deal, so the side on turn isn't known here. The check
    // asks the computer whether a pass is open: two moves with it, one without.
    EXPECT_EQ(Available().size(), computer.CanPass() ? 2u : 1u) << Describe(Available());
    EXPECT_TRUE(tutorial->CanPass());
    EXPECT_FALSE(tutorial->ShouldOverrideMask().has_value());
    // Goes straight from the first round's start to the second's, since the missing round has no
    // result stages to pass through.
    tutorial->OnRoundFinished();
    EXPECT_EQ(tutorial->CurrentStage(), S::SecondStartRound);
    LaunchRound();
    EXPECT_EQ(tutorial->CurrentStage(), S::SecondOpponentTurn1);
}

// A round that ends in a draw has no result popup: the next round's deal starts the next round's stages.
TEST_F(TutorialControllerTest, ADrawnRoundLeadsToTheNextRound) {
    storage.SetInt("CurrentTutorialStageKey", ToValue(S::SecondRoundEnd));
    Start();
    // Launches without calling the result popup's hooks, so entering LaunchGame has to take the
    // tutorial from SecondRoundEnd to the third round by itself.
    LaunchRound();
    EXPECT_EQ(tutorial->CurrentStage(), S::ThirdPassPrompt);
}

// A restart after the third round's pass was saved: the stored tap resumes at the prompt, the saved
// game at the computer's turn, which then passes as scripted.
TEST_F(TutorialControllerTest, ARestartAfterTheThirdPassLetsTheComputerPass) {
    // Resumes at ThirdStartRound, which reaches the third deal without playing the first two
    // rounds.
    storage.SetInt("CurrentTutorialStageKey", ToValue(S::SecondContinueTap));
    Start();
    LaunchRound();
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdPassPrompt);
    // Done by hand and not through Apply, which would also enter WaitForOpponent and begin the
    // computer's stage before the restart.
    manager.Pass();
    tutorial->OnPassed();
    Save().TurnNumber += 1;
    storage.SetInt("CurrentTutorialStageKey", ToValue(tutorial->CurrentStage()));
    Start();
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdPassPrompt);
    // The stage says the player has yet to pass, while the save says the pass is made. Entering
    // the computer's turn must settle this by moving on to ThirdOpponentPass, or there would be no
    // scripted pass to choose.
    Enter(StateNames::WaitForOpponent);
    EXPECT_EQ(tutorial->CurrentStage(), S::ThirdOpponentPass);
    GameAction pass;
    ASSERT_TRUE(tutorial->TryChooseAction(pass));
    EXPECT_EQ(pass.Id, ActionNames::Pass);
}

} // namespace
} // namespace CorvaneLab::TutorialTest
