// The tutorial in the real table scene, played by the autoplay from a fresh store: every stage in
// order, the prompted move at each prompt, then ordinary games; and a stop at each stage a restart
// cannot resume at, after which the next launch resumes where the loading map says.
#include "app_fixture.h"

#include <algorithm>
#include <fstream>

#include "flow/AutoPlayer.h"
#include "services/AdStandInView.h"
#include "table/TutorialControl.h"
#include "table/TutorialTipControl.h"
#include "table/UIController.h"
#include "tutorial/TutorialController.h"

namespace CorvaneLab::AppTest {
namespace {

using S = TutorialStage;

class TutorialAppTest : public AppFixture {
protected:
    TutorialAppTest() { _skipTutorial = false; }

    // Builds the scene with the autoplay and records every stage entered from then on.
    void LaunchAutoplay(int games, const std::filesystem::path& assets = Assets()) {
        _app.reset();
        _stages.clear();
        _app = std::make_unique<Engine::App>(Engine::Clock::Mode::Virtual, Frame);
        _app->SetInputSink(&_input);
        _app->SetWindowSize({1920, 1080});
        TableScene::Options options;
        options.AssetsDir = assets;
        options.AutoplayGames = games;
        SceneCatalog::RegisterAll(*_app, options);
        _app->LoadScene(SceneCatalog::MainScene);
        _tutorial = TutorialController::Instance();
        _player = Find<AutoPlayer>();
        ASSERT_NE(_tutorial, nullptr);
        ASSERT_NE(_player, nullptr);
        _player->QuitWhenDone = false;
        _loadedStage = _tutorial->CurrentStage();
        _tutorial->OnStageChanged.Subscribe([this](TutorialStage stage) {
            _stages.push_back(stage);
            if (_stopAt == stage) {
                // What a kill here leaves: nothing written from now on reaches the store.
                Engine::PreferenceStore::SetInstance(std::make_shared<Engine::MemoryPreferenceStore>());
                _stopped = true;
            }
        });
    }

    // As fast as the autoplay's own loop: frame by frame while anything animates, else to the next wait.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 1200) {
        const double end = _app->GetClock().Time() + maxSeconds;
        while (!done() && _app->GetClock().Time() < end) {
            double step = Frame;
            if (!_app->Routines().NeedsNextFrame() && !_app->Tweens().HasActive())
                if (const std::optional<double> due = _app->Routines().NextDueTime())
                    step = std::max(Frame, *due - _app->GetClock().Time());
            _app->Step(step);
        }
        return done();
    }

    std::string ShownTip() {
        const UIController* table = Find<UIController>();
        const TutorialTipControl* tip = table && table->Widgets().TutorialControl() ? table->Widgets().TutorialControl()->TipControl : nullptr;
        return tip && tip->IsVisible() ? tip->CurrentTerm() : std::string();
    }
    bool IsShowingAd() {
        const AdStandInView* ad = Find<AdStandInView>();
        return ad && ad->IsShowingAd();
    }

    TutorialController* _tutorial = nullptr;
    AutoPlayer* _player = nullptr;
    TutorialStage _loadedStage = S::Splash;
    std::vector<TutorialStage> _stages;
    std::optional<TutorialStage> _stopAt;
    bool _stopped = false;
};

bool InOrder(const std::vector<TutorialStage>& stages) {
    return std::is_sorted(stages.begin(), stages.end(),
                          [](TutorialStage a, TutorialStage b) { return ToValue(a) < ToValue(b); });
}

TEST_F(TutorialAppTest, AutoplayPlaysTheTutorialAndThenOrdinaryGames) {
    LaunchAutoplay(2);
    ASSERT_TRUE(RunUntil([this] { return _player->IsDone(); }));
    EXPECT_EQ(_player->Result().Failure, "");
    // Every stage of the three rounds once, in order; the next launch ends the tutorial.
    std::vector<TutorialStage> expected;
    for (TutorialStage stage : AllTutorialStages())
        if (stage != S::Splash && stage != S::SkippedTutorial) expected.push_back(stage);
    EXPECT_EQ(_stages, expected);
    for (TutorialStage stage : expected)
        EXPECT_TRUE(_log.Contains(Engine::LogLevel::Info, "Entering new tutorial stage: " + std::string(TutorialStageName(stage))));
    EXPECT_EQ(_tutorial->GetTutorialRound(), nullptr);
    EXPECT_GE(_player->Result().Rounds, 4);
    // The end of the tutorial is marked, and what happened unexplained on the way was explained once: the
    // computer's layoff in round 1 and the grey card just taken.
    for (TutorialTips tip : {TutorialTips::WellDone, TutorialTips::LayoffByOpponent, TutorialTips::TakenCardLocked})
        EXPECT_TRUE(_tutorial->HasShownTutorialTip(tip)) << TutorialTipsName(tip);
}

// The tutorial's last round is followed by "well done" at the first turn of the next deal, and by no
// advertisement: those wait until the tutorial is over.
TEST_F(TutorialAppTest, TheTutorialEndsWithWellDoneAndNoAdvertisement) {
    LaunchAutoplay(2);
    std::optional<TutorialStage> stageAtFirstAd;
    bool wellDone = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!stageAtFirstAd && IsShowingAd()) stageAtFirstAd = _tutorial->CurrentStage();
        wellDone = wellDone || ShownTip() == "tutorial/tip/well-done";
        return wellDone || _player->IsDone();
    }));
    EXPECT_TRUE(wellDone);
    EXPECT_EQ(_tutorial->CurrentStage(), S::FourthStartRound);
    if (stageAtFirstAd) {
        EXPECT_GE(ToValue(*stageAtFirstAd), ToValue(S::FourthStartRound)) << "an advertisement during the tutorial";
    }
}

TEST_F(TutorialAppTest, ARestartAtAStageThatCannotBeResumedResumesWhereTheNextThingHappens) {
    const std::pair<S, S> cases[] = {
        {S::ObjectiveClose, S::FirstStartRound},
        {S::FirstContinueTap, S::SecondStartRound},
        {S::SecondContinueTap, S::ThirdStartRound},
        {S::ThirdPassTap, S::ThirdPassPrompt},
    };
    for (const auto& [stopAt, resumeAt] : cases) {
        SCOPED_TRACE(TutorialStageName(stopAt));
        _app.reset();  // the last scene writes as it goes: not into the fresh store
        _store->DeleteAll();
        _store->SetInt("gdprconsent", 1);
        Engine::PreferenceStore::SetInstance(_store);
        _stopAt = stopAt;
        _stopped = false;
        LaunchAutoplay(1);
        ASSERT_TRUE(RunUntil([this] { return _stopped; })) << _player->Result().Failure << " at " << TutorialStageName(_tutorial->CurrentStage());
        _app.reset();
        Engine::PreferenceStore::SetInstance(_store);

        _stopAt.reset();
        LaunchAutoplay(1);
        EXPECT_EQ(_loadedStage, resumeAt);
        ASSERT_TRUE(RunUntil([this] { return _tutorial->HasPassedTutorialRounds() || _player->IsDone(); }));
        EXPECT_EQ(_player->Result().Failure, "");
        EXPECT_EQ(_tutorial->CurrentStage(), S::ThirdRoundEnd);
        EXPECT_TRUE(InOrder(_stages));
    }
}

// A tutorial asset whose first round is not a full deck: one warning, round 1 dealt at random and
// played freely, and the tutorial goes on with its second and third rounds.
TEST_F(TutorialAppTest, ADamagedRoundIsDealtAtRandomAndTheGameGoesOn) {
    const std::filesystem::path assets = std::filesystem::path(testing::TempDir()) / "tutorial-damaged-assets";
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    for (const auto& entry : std::filesystem::directory_iterator(Assets()))
        if (entry.path().filename() != TutorialSettings::AssetFileName)
            std::filesystem::create_symlink(entry.path(), assets / entry.path().filename());
    std::ifstream in(Assets() / TutorialSettings::AssetFileName);
    Json::Value json = Json::Value::parse(in);
    json["TutorialRounds"][0]["CardSet"]["PlayerCards"].erase(0);
    std::ofstream(assets / TutorialSettings::AssetFileName) << json.dump(2);

    LaunchAutoplay(2, assets);
    EXPECT_TRUE(_log.Contains(Engine::LogLevel::Warning, "TutorialRounds[0]"));
    ASSERT_TRUE(RunUntil([this] { return _player->IsDone(); }));
    EXPECT_EQ(_player->Result().Failure, "");
    EXPECT_TRUE(InOrder(_stages));
    EXPECT_EQ(std::count(_stages.begin(), _stages.end(), S::FirstTakeFirstCardPrompt), 0);
    for (S stage : {S::SecondStartRound, S::SecondTakeFromStockTap, S::ThirdTakeFromStockTap, S::ThirdRoundEnd})
        EXPECT_EQ(std::count(_stages.begin(), _stages.end(), stage), 1) << TutorialStageName(stage);
    std::filesystem::remove_all(assets);
}

} // namespace
} // namespace CorvaneLab::AppTest
