// Builds the card table over a fixed game, plays the round start, a take, a knock and the disclosure
// with a layoff on the virtual clock, and saves screenshots at chosen moments.
//   table-shot [--out-dir DIR] [--seed N] [--lang CODE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "table/ActionButton.h"
#include "table/CallControl.h"
#include "table/CardItem.h"
#include "table/DeadwoodCounterControl.h"
#include "table/DiscardPile.h"
#include "table/FadeFocusControl.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/ScoreControl.h"
#include "table/StockPile.h"
#include "table/TableHarness.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "ui/ScreenController.h"

using namespace CorvaneLab;

namespace {

// The cast takes the rank as the enum's numeric value; this deal uses 1 for the ace up to 13 for
// the king.
Card C(CardSuit suit, int rank) { return Card(suit, static_cast<CardType>(rank)); }

// The player can take the upcard into a run and knock; the opponent holds a card that lays off on it.
PredefinedCardSet ShowcaseDeal() {
    using S = CardSuit;
    // With the upcard the player holds hearts 5 to 8 and three nines. The loose cards are 2, 3,
    // ace and king; dropping the king leaves 2 + 3 + 1 = 6, low enough to knock under the usual
    // limit of 10.
    PredefinedCardSet set;
    set.PlayerCards = {C(S::Hearts, 5), C(S::Hearts, 6), C(S::Hearts, 7), C(S::Clubs, 9),  C(S::Diamonds, 9),
                       C(S::Spades, 9), C(S::Clubs, 2),  C(S::Diamonds, 3), C(S::Spades, 1), C(S::Diamonds, 13)};
    // The opponent melds the jack, queen and king of clubs and the three twos. The four of hearts
    // is the card that extends the player's run at its low end. No card may appear twice across
    // the two hands and the upcard.
    set.OpponentCards = {C(S::Hearts, 4),  C(S::Clubs, 11),   C(S::Clubs, 12), C(S::Clubs, 13), C(S::Spades, 2),
                         C(S::Diamonds, 2), C(S::Hearts, 2),  C(S::Clubs, 7),  C(S::Diamonds, 8), C(S::Spades, 10)};
    set.DiscardCard = C(S::Hearts, 8);
    return set;
}

// Draws one fresh frame and saves it. On failure it returns false and main stops with code 1, so
// later pictures are not attempted.
bool Save(Engine::App& app, Engine::HeadlessRenderer& renderer, const std::filesystem::path& file) {
    app.RequestRedraw();
    app.StepFrames(1);
    std::string error;
    if (!renderer.SaveFrame(file.string(), &error)) {
        std::fprintf(stderr, "table-shot: could not save %s: %s\n", file.string().c_str(), error.c_str());
        return false;
    }
    std::printf("%s\n", file.string().c_str());
    return true;
}

// Steps the app until the tween ends or maxSeconds pass, and does not report which of the two
// happened. Capturing by reference works with a temporary tween too, because the wait finishes
// before the call expression ends.
void RunUntilDone(Engine::App& app, const Engine::Tween& tween, double maxSeconds = 10) {
    app.RunUntil([&tween] { return !tween.IsActive(); }, maxSeconds);
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = ".";
    std::uint64_t seed = 7;
    std::string language = "en";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out-dir" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--lang" && i + 1 < argc) {
            language = argv[++i];
        } else if (arg == "--help") {
            std::printf("usage: table-shot [--out-dir DIR] [--seed N] [--lang CODE]\n");
            return 0;
        } else {
            std::fprintf(stderr, "table-shot: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    std::filesystem::create_directories(outDir);
    Engine::Random::SeedShared(seed);
    // The table's texts come from the localization table, as in the game.
    const std::filesystem::path assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";
    Engine::Localization::Instance().LoadFolder(assets / "localization");
    if (!Engine::Localization::Instance().SetCurrentLanguage(language))
        std::fprintf(stderr, "table-shot: no language %s, using %s\n", language.c_str(),
                     Engine::Localization::Instance().CurrentLanguageCode().c_str());

    Engine::App app(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
    Engine::HeadlessRenderer renderer(1920, 1080);
    Engine::InputSystem input;
    app.SetRenderer(&renderer);
    app.SetInputSink(&input);

    const auto scene = TableSceneBuilder::Build(app.GetScene(), assets, Engine::Localization::Instance());
    UIController& table = *scene.Table;
    TableHarness harness;
    harness.DealRound(ShowcaseDeal(), 1);
    harness.BindTo(table);
    scene.Screens->Initialize();
    scene.Screens->Show(ScreenNames::Game, false, true, false);
    table.Widgets().ScoreControl().UpdateRender();
    table.Widgets().StockPile().UpdateRender();
    table.UpdateNewGameButtonVisibility();
    table.UpdateCardsTooltipVisibility();
    harness.State = StateNames::LaunchGame;
    app.StepFrames(2);

    // (a) The deal half-way.
    table.Widgets().StockPile().Show();
    table.Widgets().DiscardPile().Show();
    Engine::Sequence deal = table.AnimateRoundStart();
    app.RunFor(1.55);
    if (!Save(app, renderer, outDir / "table-a-deal.png")) return 1;
    RunUntilDone(app, deal);

    // (b) The player's turn: the upcard taken into the run, melds coloured, the knock offered.
    harness.State = StateNames::WaitForPlayer;
    harness.Manager->TakeFromDiscard();
    CardItem* taken = table.Widgets().DiscardPile().Pop();
    table.Widgets().PlayerHandControl().AttachCard(taken, true, NewCardInsertPosition::ToLast);
    Engine::Sequence arrange = table.Widgets().PlayerHandControl().Arrange(CardArrangeOrder::Immediately);
    RunUntilDone(app, arrange);
    table.Widgets().PlayerDeadwood().UpdateRender();
    table.Widgets().PlayerDeadwood().Show();
    if (harness.Computer->CanKnock()) table.Actions().Show(ActionNames::Knock, true);
    table.UpdateHintButtonVisibility();
    table.UpdateFadeFocus();
    app.RunFor(0.6);
    if (!Save(app, renderer, outDir / "table-b-turn.png")) return 1;

    // (c) The knock, the disclosure and the opponent's layoff.
    harness.Manager->Knock();
    table.Actions().HideAll(true);
    Engine::Tween call = table.Widgets().PlayerCallControl().Show(ActionNames::Knock, 1);
    RunUntilDone(app, call);
    const Card discard = harness.Manager->GetCardAfterGinOrKnock();
    harness.Manager->Discard(discard);
    if (CardItem* item = table.Widgets().PlayerHandControl().RemoveCard(discard))
        table.Widgets().DiscardPile().ReceiveCard(item, CardRevealOption::None, CardAttachMoments::HalfWay,
                                       NewCardInsertPosition::ToLast);
    RunUntilDone(app, table.Widgets().PlayerHandControl().Arrange(CardArrangeOrder::OnAnimationComplete));
    harness.State = StateNames::HandDisclosure;
    if (&table.Widgets().FadeFocusControl()) table.Widgets().FadeFocusControl().HideAll();
    table.Widgets().StockPile().Hide();
    table.Widgets().DiscardPile().Hide();
    table.Widgets().PlayerDeadwood().Hide();
    table.UpdateHintButtonVisibility();
    table.Widgets().PlayerHandControl().TreatAllCardsAsDeadwood = true;
    table.Widgets().PlayerHandControl().Disclose();
    RunUntilDone(app, table.Widgets().OpponentHandControl().Disclose());
    app.RunFor(1.0);
    const LayoffResult layoff = harness.Manager->TryLayoff();
    if (layoff.Success) {
        table.Widgets().OpponentCallControl().Show(ActionNames::Layoff, 1);
        for (const Card& card : layoff.MovedCards)
            if (CardItem* item = table.Widgets().OpponentHandControl().GetCard(card))
                table.Widgets().PlayerHandControl().AttachCard(item, true, NewCardInsertPosition::ToLast);
        RunUntilDone(app, table.Widgets().PlayerHandControl().Disclose());
        RunUntilDone(app, table.Widgets().OpponentHandControl().Disclose());
    }
    app.RunFor(0.3);
    if (!Save(app, renderer, outDir / "table-c-disclosure.png")) return 1;
    std::printf("layoff: %s, moved %zu card(s)\n", layoff.Success ? "yes" : "no", layoff.MovedCards.size());
    return 0;
}
