// Plays one game to its end with the rules engine (a knock, an undercut, a gin and a winning big gin)
// over the real card table, and saves screenshots of the round and game result popups, the
// scoreboard and the other game popups, on the virtual clock.
//   results-shot [--out DIR] [--seed N] [--language CODE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ai/AIController.h"
#include "ai/AIRepository.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "table/AILevelControl.h"
#include "table/GamePopupStyle.h"
#include "table/GamePopupsBuilder.h"
#include "table/GameResultPopup.h"
#include "table/OpponentHandControl.h"
#include "table/PlayerHandControl.h"
#include "table/ResultPopupsHarness.h"
#include "table/RoundResultPopup.h"
#include "table/ScoreControl.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "table/WinningScoreControl.h"
#include "ui/PopupController.h"
#include "ui/ScreenController.h"

using namespace CorvaneLab;

namespace {

using Round = ResultPopupsHarness::RoundEnd;

struct Shooter {
    Engine::App& App;
    Engine::HeadlessRenderer& Renderer;
    std::filesystem::path OutDir;
    bool Failed = false;

    void Save(const std::string& name) {
        App.RequestRedraw();
        App.StepFrames(1);
        const std::filesystem::path file = OutDir / name;
        std::string error;
        if (!Renderer.SaveFrame(file.string(), &error)) {
            std::fprintf(stderr, "results-shot: could not save %s: %s\n", file.string().c_str(), error.c_str());
            Failed = true;
            return;
        }
        std::printf("%s\n", file.string().c_str());
    }
};

// The table under the popups: the round's hands as they were played, the opponent's face down.
void ShowHands(Engine::App& app, UIController& table) {
    table.Widgets().PlayerHandControl().Clear();
    table.Widgets().OpponentHandControl().Clear();
    table.Widgets().PlayerHandControl().SpawnCards();
    table.Widgets().OpponentHandControl().SpawnCards();
    app.RunFor(0.1);
    table.Widgets().ScoreControl().UpdateRender();
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = ".";
    std::uint64_t seed = 5;
    std::string language = "en";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            outDir = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--language" && i + 1 < argc) {
            language = argv[++i];
        } else if (arg == "--help") {
            std::printf("usage: results-shot [--out DIR] [--seed N] [--language CODE]\n");
            return 0;
        } else {
            std::fprintf(stderr, "results-shot: unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    if (made) {
        std::fprintf(stderr, "results-shot: cannot create %s: %s\n", outDir.string().c_str(), made.message().c_str());
        return 1;
    }
    Engine::Random::SeedShared(seed);
    const std::filesystem::path assets = std::filesystem::path(GIN_SOURCE_DIR) / "assets";
    Engine::Localization::Instance().LoadFolder(assets / "localization");
    if (!Engine::Localization::Instance().SetCurrentLanguage(language))
        std::fprintf(stderr, "results-shot: no language %s, using %s\n", language.c_str(),
                     Engine::Localization::Instance().CurrentLanguageCode().c_str());

    Engine::App app(Engine::Clock::Mode::Virtual, 1.0 / 60.0);
    Engine::HeadlessRenderer renderer(1920, 1080);
    Engine::InputSystem input;
    app.SetRenderer(&renderer);
    app.SetInputSink(&input);
    Shooter shot{app, renderer, outDir};

    const auto scene = TableSceneBuilder::Build(app.GetScene(), assets, Engine::Localization::Instance());
    UIController& table = *scene.Table;
    const GamePopupsBuilder::Result popups = GamePopupsBuilder::Build(scene.PopupLayer, *scene.Popups, table, PopupServices{Engine::Localization::Instance()});

    // The computer levels for the difficulty selector, with a level store of their own.
    ResultPopupsHarness game;
    Engine::Object* services = app.GetScene().CreateObject("AIServices");
    auto* ai = services->AddComponent<AIController>();
    ai->SetRepository(std::make_unique<AIRepository>(game.Storage));
    ai->LoadData(assets / AIControllerData::AssetName);

    game.Table.BindTo(table);
    scene.Screens->Initialize();
    scene.Screens->Show(ScreenNames::Game, false, true, false);
    app.StepFrames(2);

    PopupController& controller = *scene.Popups;
    auto showRoundResult = [&](const std::string& name) {
        ShowHands(app, table);
        controller.Show(PopupNames::RoundResult);
        app.RunFor(popups.RoundResult->AnimationDuration + 1.3);
        shot.Save(name);
        popups.RoundResult->OnContinue();
        app.RunFor(0.5);
    };

    game.NewGame(100);
    // A knock: 3 points of deadwood against 37.
    game.PlayRound(ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 3D", "AS AD AC 4S 5S 6S 9H KD QD 8C"), 0,
                   Round::Knock);
    showRoundResult("round-knock.png");
    // An undercut: the player knocks with 9 and the opponent, after laying off 8H, holds 5.
    game.PlayRound(ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 9D", "AS AD AC 4S 5S 6S 7S 8H 2H 3D"), 0,
                   Round::Knock);
    showRoundResult("round-undercut.png");
    // A gin: no deadwood against 23.
    game.PlayRound(ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 10C", "AS AD AC 4S 5S 6S 8H 3D 3C 9D"), 0,
                   Round::Gin);
    showRoundResult("round-gin.png");

    // The scoreboard during the game.
    ShowHands(app, table);
    controller.Show(PopupNames::Scoreboard);
    app.RunFor(0.6);
    shot.Save("scoreboard.png");
    controller.HideAll();
    app.RunFor(0.5);

    // The winning round: a big gin takes the player past 100, a first game, so a new best score.
    game.PlayRound(ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 10C 9C", "AS AD AC 4S 5S 6S 8H 3D 3C 9D"), 0,
                   Round::BigGin);
    showRoundResult("round-big-gin-final.png");
    controller.Show(PopupNames::GameResult);
    app.RunFor(1.2);
    shot.Save("game-result-celebration.png");
    app.RunFor(1.4);
    shot.Save("game-result-best-score.png");
    popups.GameResult->OnContinue();
    app.RunFor(0.5);

    // The other game popups.
    controller.Show(PopupNames::NewGame);
    app.RunFor(0.6);
    shot.Save("new-game.png");
    controller.HideAll();
    app.RunFor(0.5);

    controller.Show(PopupNames::HowToPlay);
    app.RunFor(0.6);
    shot.Save("how-to-play.png");
    controller.HideAll();
    app.RunFor(0.5);

    // Mid-round: the opponent's cards and the stock are unseen.
    game.Table.DealRound(ResultPopupsHarness::Deal("5H 6H 7H 2C 2D 2S JC QC KC 10C", "AS AD AC 4S 5S 6S 8H 3D 3C 9D"), 1);
    game.Table.Context.GameSave()->DiscardPile = {Card(CardSuit::Clubs, CardType::Nine)};
    controller.Show(PopupNames::CardsTooltip);
    app.RunFor(0.6);
    shot.Save("cards-tooltip.png");
    controller.HideAll();
    app.RunFor(0.5);

    // The two selectors on a panel of their own, as the settings will show them.
    {
        using Style = GamePopupStyle;
        const PopupServices selectors{Engine::Localization::Instance(), nullptr, ai};
        const Style::Frame frame = Style::BuildFrame(scene.PopupLayer, "SelectorsPanel", {1200, 520});
        frame.Background->SetAlpha(0.35f);
        Engine::Object* o = frame.Content->GetObject();
        Style::PinTop(Style::Term(o, "WinningTitle", "settings/winning-score/title", 44, {800, 60}, {0, 0}, Style::Title(), true)
                          ->GetComponent<Engine::RectTransform>(),
                      80);
        WinningScoreControl* winning = GamePopupsBuilder::BuildWinningScoreControl(o, selectors, {0, 0});
        Style::PinTop(winning->GetComponent<Engine::RectTransform>(), 170);
        Style::PinTop(Style::Term(o, "LevelTitle", "ai-level/title", 44, {800, 60}, {0, 0}, Style::Title(), true)
                          ->GetComponent<Engine::RectTransform>(),
                      290);
        AILevelControl* levels = GamePopupsBuilder::BuildAILevelControl(o, selectors, {0, 0});
        Style::PinTop(levels->GetComponent<Engine::RectTransform>(), 380);
        table.Game().PlayerSettings().SetWinningScore(250);
        winning->UpdateRender();
        levels->Setup();
        ai->SetLevel(3);
        levels->UpdateRender();
        app.RunFor(0.2);
        shot.Save("selectors.png");
    }
    return shot.Failed ? 1 : 0;
}
