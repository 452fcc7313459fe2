// The three scripted rounds played through their stages with the real rules engine: at each prompt the
// player's prompted move is the only one allowed, and every scripted card is where the script needs it
// when its stage comes.
#include "tutorial_fixture.h"

namespace CorvaneLab::TutorialTest {
namespace {

using S = TutorialStage;
const Card SpadesKing(CardSuit::Spades, CardType::King);

class TutorialRoundsTest : public TutorialFixture {
protected:
    // Compares the whole list, so one move too many fails as surely as a missing one. The failure
    // message names the stage.
    void ExpectOnlyMoves(const std::vector<GameAction>& expected) {
        EXPECT_EQ(Available(), expected) << "at " << TutorialStageName(tutorial->CurrentStage()) << ": "
                                         << Describe(Available());
    }
    // The player's least-deadwood discard (never the card just taken from the discard pile).
    Card BestDiscard() {
        const Hand& hand = Save().Hands[0];
        std::optional<Card> taken;
        // The card taken last stands at the end of the hand, and its source tells where it came
        // from. After a stock draw `taken` stays empty, so the drawn card itself may be thrown.
        // Call this right after a take, when the hand cannot be empty.
        if (hand.CardInfos.back().Source == CardLocations::Discard) taken = hand.CardInfos.back().Card;
        return calculator.MinimumDeadwoodAfterDiscard(hand.GetCards(), taken).CardToBeDiscarded;
    }
    // Plays a computer turn in two steps. The script is asked again once the take is applied,
    // because its second answer depends on the take having happened.
    void PlayComputerScripted(const Card& expectedDiscard) {
        GameAction take, discard;
        ASSERT_TRUE(tutorial->TryChooseAction(take)) << TutorialStageName(tutorial->CurrentStage());
        ASSERT_EQ(take.Id, ActionNames::TakeDiscard);
        Apply(take);
        ASSERT_TRUE(tutorial->TryChooseAction(discard));
        ASSERT_EQ(discard, GameAction(ActionNames::Discard, expectedDiscard));
        Apply(discard);
    }
};

// The card a stage's rule names: its target, or the computer's discard at `turn`.
Card TargetOf(const TutorialSettings& settings, S stage) {
    const TutorialStageRule* rule = settings.Script.RuleOf(stage);
    return rule && rule->TargetCard() ? *rule->TargetCard() : Card();
}
Card ComputerDiscardOf(const TutorialSettings& settings, S stage, std::optional<int> turn = std::nullopt) {
    const TutorialStageRule* rule = settings.Script.RuleOf(stage);
    if (rule != nullptr)
        for (const TutorialComputerMove& move : rule->ComputerMoves)
            if (move.Discard && move.Turn == turn) return *move.Discard;
    return Card();
}

TEST_F(TutorialRoundsTest, EveryRoundFollowsItsScript) {
    Start();
    const TutorialSettings& script = tutorial->Settings;
    const Card firstThrow = TargetOf(script, S::FirstDiscardFirstCardPrompt);
    const Card firstComputerThrow = ComputerDiscardOf(script, S::FirstOpponentTurn);
    const Card secondThrow = TargetOf(script, S::SecondDiscardFirstCardPrompt);
    const Card secondComputerThrow = ComputerDiscardOf(script, S::SecondOpponentTurn2);
    ASSERT_TRUE(firstThrow.IsDefined() && firstComputerThrow.IsDefined() && secondThrow.IsDefined() &&
                secondComputerThrow.IsDefined());
    ASSERT_EQ(tutorial->CurrentStage(), S::Splash);

    // Round 1: take the upcard for a set, throw K♠, take the computer's 7♣ for a run and knock.
    LaunchRound();
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstTakeFirstCardPrompt);
    const Card upcard = Save().DiscardPile.back();
    ExpectOnlyMoves({GameAction(ActionNames::TakeDiscard, upcard)});
    Apply(GameAction(ActionNames::TakeDiscard, upcard));
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstDiscardFirstCardPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::Discard, firstThrow)});
    EXPECT_TRUE(services.Has("Point 6 0 3 " + SpadesKing.ToString()));
    Apply(GameAction(ActionNames::Discard, firstThrow));
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstOpponentTurn);
    PlayComputerScripted(firstComputerThrow);
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstTakeSecondCardPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::TakeDiscard, firstComputerThrow)});
    Apply(GameAction(ActionNames::TakeDiscard, firstComputerThrow));
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstKnockPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::Knock)});
    Apply(GameAction(ActionNames::Knock));
    ASSERT_EQ(tutorial->CurrentStage(), S::FirstRoundEnd);
    EXPECT_EQ(Save().RoundScores.back().GetRoundResultType(settings), RoundResultTypes::PlayerWon);
    EXPECT_FALSE(Save().Undercut);
    ShowAndContinueRoundResult();
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondStartRound);

    // Round 2: the computer passes; take the upcard, throw K♠; the computer throws its three scripted
    // cards on turns 3, 5 and 7; the arranged stock leads to gin.
    LaunchRound();
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondOpponentTurn1);
    GameAction pass;
    ASSERT_TRUE(tutorial->TryChooseAction(pass));
    ASSERT_EQ(pass.Id, ActionNames::Pass);
    Apply(pass);
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondTakeFirstCardPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::TakeDiscard, Save().DiscardPile.back())});
    services.Calls.clear();
    Apply(GameAction(ActionNames::TakeDiscard, Save().DiscardPile.back()));
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondDiscardFirstCardPrompt);
    for (const GameAction& move : Available()) EXPECT_EQ(move.Id, ActionNames::Discard) << move.ToString();
    EXPECT_TRUE(computer.CanDiscard(secondThrow));
    // The card is pointed at only when the player hesitates.
    const std::string pointAtKing = "Point 6 0 3 " + secondThrow.ToString();
    EXPECT_FALSE(services.Has(pointAtKing));
    const auto& steps = script.Script.RuleOf(S::SecondDiscardFirstCardPrompt)->Steps;
    const auto later = std::find_if(steps.begin(), steps.end(),
                                    [](const TutorialStep& step) { return step.What == TutorialStep::Kind::Later; });
    ASSERT_NE(later, steps.end());
    app->RunFor(later->Seconds + 0.1);
    EXPECT_TRUE(services.Has(pointAtKing));
    Apply(GameAction(ActionNames::Discard, secondThrow));
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondOpponentTurn2);
    PlayComputerScripted(secondComputerThrow);
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondTakeFromStockPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::TakeStock)});
    const std::vector<Card> arranged(Save().StockPile.end() - 4, Save().StockPile.end());
    EXPECT_EQ(arranged, (std::vector<Card>{{CardSuit::Spades, CardType::Six}, {CardSuit::Hearts, CardType::Six},
                                           {CardSuit::Hearts, CardType::Four}, {CardSuit::Spades, CardType::Nine}}));
    EXPECT_EQ(services.RelaidStock, 1);
    bool gin = false;
    for (int guard = 0; guard < 20 && !gin; ++guard) {
        if (Save().CurrentPlayerIndex == GameContext::PlayerIndex) {
            Apply(GameAction(ActionNames::TakeStock));
            const auto moves = Available();
            if (std::count(moves.begin(), moves.end(), GameAction(ActionNames::Gin))) {
                Apply(GameAction(ActionNames::Gin));
                gin = true;
            } else {
                EXPECT_FALSE(std::count(moves.begin(), moves.end(), GameAction(ActionNames::Knock)))
                    << "no knock before the gin, turn " << Save().TurnNumber;
                Apply(GameAction(ActionNames::Discard, BestDiscard()));
            }
        } else {
            const int turn = Save().TurnNumber;
            ASSERT_TRUE(turn == 5 || turn == 7) << "the computer plays by itself on turn " << turn;
            PlayComputerScripted(turn == 5 ? ComputerDiscardOf(script, S::SecondTakeFromStockTap, 5)
                                           : ComputerDiscardOf(script, S::SecondTakeFromStockTap, 7));
        }
    }
    ASSERT_TRUE(gin);
    EXPECT_EQ(Save().TurnNumber, 8);
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondRoundEnd);
    ShowAndContinueRoundResult();
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdStartRound);

    // Round 3: pass, the computer passes, and the Six of Spades comes from the stock.
    LaunchRound();
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdPassPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::Pass)});
    Apply(GameAction(ActionNames::Pass));
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdOpponentPass);
    ASSERT_TRUE(tutorial->TryChooseAction(pass));
    ASSERT_EQ(pass.Id, ActionNames::Pass);
    Apply(pass);
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdTakeFromStockPrompt);
    ExpectOnlyMoves({GameAction(ActionNames::TakeStock)});
    EXPECT_EQ(Save().StockPile.back(), Card(CardSuit::Spades, CardType::Six));
    Apply(GameAction(ActionNames::TakeStock));
    ASSERT_EQ(tutorial->CurrentStage(), S::ThirdTakeFromStockTap);
    EXPECT_FALSE(Save().Hands[0].IsCardInDeadwood({CardSuit::Spades, CardType::Six}));
    // From here the round is played freely and nothing is scripted.
    GameAction none;
    Enter(StateNames::WaitForOpponent);
    EXPECT_FALSE(tutorial->TryChooseAction(none));
    tutorial->OnRoundFinished();
    EXPECT_EQ(tutorial->CurrentStage(), S::ThirdRoundEnd);
    Enter(StateNames::LaunchGame);
    EXPECT_EQ(tutorial->CurrentStage(), S::FourthStartRound);
    EXPECT_EQ(tutorial->GetTutorialRound(), nullptr);
}

// Round 1 plays the cards the settings name: with another card there, the prompt raises, points at and
// allows only that card, the computer throws its new card, and the knock still comes.
TEST_F(TutorialRoundsTest, RoundOnePlaysTheScriptedCardsOfTheSettings) {
    struct Case {
        const char* Field;
        Card Value;
        Card PlayerThrow, ComputerThrow;
    };
    const Card spadesTwo(CardSuit::Spades, CardType::Two), heartsThree(CardSuit::Hearts, CardType::Three),
        clubsSeven(CardSuit::Clubs, CardType::Seven);
    const Case cases[] = {
        {"FirstRoundFirstCardToDiscard", spadesTwo, spadesTwo, clubsSeven},
        {"FirstRoundOpponentCardToDiscard", heartsThree, SpadesKing, heartsThree},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        store.DeleteAll();
        context.LocalGameProgress.reset();
        services.Calls.clear();
        Json::Value json = ShippedJson();
        json[c.Field] = Json::Value(c.Value);
        log.Clear();
        Start(TutorialSettings::FromJson(json));
        ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << log.Entries().front().Message;
        LaunchRound();
        Apply(GameAction(ActionNames::TakeDiscard, Save().DiscardPile.back()));
        ASSERT_EQ(tutorial->CurrentStage(), S::FirstDiscardFirstCardPrompt);
        ExpectOnlyMoves({GameAction(ActionNames::Discard, c.PlayerThrow)});
        EXPECT_TRUE(services.Has("Raise " + c.PlayerThrow.ToString()));
        EXPECT_TRUE(services.Has("Point 6 0 3 " + c.PlayerThrow.ToString()));
        Apply(GameAction(ActionNames::Discard, c.PlayerThrow));
        ASSERT_EQ(tutorial->CurrentStage(), S::FirstOpponentTurn);
        PlayComputerScripted(c.ComputerThrow);
        ASSERT_EQ(tutorial->CurrentStage(), S::FirstTakeSecondCardPrompt);
        Apply(GameAction(ActionNames::TakeDiscard, c.ComputerThrow));
        ExpectOnlyMoves({GameAction(ActionNames::Knock)});
    }
}

// The second round's card is pointed at after the settings' delay, not before.
TEST_F(TutorialRoundsTest, TheDiscardPointerWaitsTheSettingsDelay) {
    Json::Value json = ShippedJson();
    json["SecondRoundTapToDiscardTipShowDelaySeconds"] = 5;
    storage.SetInt("CurrentTutorialStageKey", ToValue(S::FirstContinueTap));
    Start(TutorialSettings::FromJson(json));
    LaunchRound();
    GameAction pass;
    ASSERT_TRUE(tutorial->TryChooseAction(pass));
    Apply(pass);
    services.Calls.clear();
    Apply(GameAction(ActionNames::TakeDiscard, Save().DiscardPile.back()));
    ASSERT_EQ(tutorial->CurrentStage(), S::SecondDiscardFirstCardPrompt);
    const std::string pointAtKing = "Point 6 0 3 " + SpadesKing.ToString();
    app->RunFor(4.5);
    EXPECT_FALSE(services.Has(pointAtKing));
    app->RunFor(1.0);
    EXPECT_TRUE(services.Has(pointAtKing));
}

} // namespace
} // namespace CorvaneLab::TutorialTest
