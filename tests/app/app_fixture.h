#pragma once
// The real table scene of the game ("main", built by the composition root) over an in-memory
// preference store, headless on the virtual clock. Tests read its services and inject input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/SceneCatalog.h"
#include "app/TableScene.h"
#include "engine/core/App.h"
#include "engine/core/Scene.h"
#include "engine/core/KeyEvent.h"
#include "engine/core/PointerEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LogCapture.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Random.h"
#include "engine/text/Localization.h"
#include "flow/GameController.h"
#include "flow/StateBase.h"
#include "table/UIController.h"
#include "ui/PopupController.h"

namespace CorvaneLab::AppTest {

inline std::filesystem::path Assets() { return std::filesystem::path(GIN_SOURCE_DIR) / "assets"; }

class AppFixture : public ::testing::Test {
protected:
    static constexpr double Frame = 1.0 / 60.0;

    void SetUp() override {
        // The deal journal (and anything else the scene writes to the data folder) goes to a folder of
        // the test's own, never the user's.
        _dataFolder = std::filesystem::path(::testing::TempDir()) /
                      ("gin-app-data-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dataFolder);
        std::filesystem::create_directories(_dataFolder);
        Engine::DataFolder::SetOverride(_dataFolder);
        Engine::PreferenceStore::SetInstance(_store);
        // Consent was given on this device, so the consent popup does not cover the table.
        _store->SetInt("gdprconsent", 1);
        // A fresh store starts the tutorial (its how-to-play popup holds the first launch); tests of
        // ordinary play start past it.
        if (_skipTutorial) _store->SetInt("CurrentTutorialStageKey", 410);
        Engine::Random::UseThreadLocal(7);
        Engine::Localization::Instance().Clear();
        Engine::Localization::Instance().LoadFolder(Assets() / "localization");
    }
    void TearDown() override {
        _app.reset();
        Engine::DataFolder::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(_dataFolder, ec);
        Engine::PreferenceStore::SetInstance(nullptr);
        Engine::Random::UseThreadLocal(0);
        Engine::Localization::Instance().SetCurrentLanguage("en");
    }

    // Builds the scene (again, over the same store: a new launch) and runs it until the player may act.
    void Launch(const std::string& language = "en") {
        Build(language);
        if (::testing::Test::HasFatalFailure()) return;
        RunUntilPlayerTurn();
    }

    // Builds the scene without running it further.
    void Build(const std::string& language = "en") {
        _app.reset();
        _app = std::make_unique<Engine::App>(_clockMode, Frame);
        _app->SetInputSink(&_input);
        _app->SetWindowSize({1920, 1080});
        TableScene::Options options;
        options.AssetsDir = Assets();
        options.LanguageCode = language;
        options.AnalyticsEnabled = false; // nothing written to the user's data folder
        options.SafeArea = _safeArea;
        SceneCatalog::RegisterAll(*_app, options);
        _app->LoadScene(SceneCatalog::MainScene);
        _controller = _app->GetScene().FindObjectOfType<GameController>(true);
        _table = _app->GetScene().FindObjectOfType<UIController>(true);
        ASSERT_NE(_controller, nullptr);
        ASSERT_NE(_table, nullptr);
    }

    void RunUntilPlayerTurn(double maxSeconds = 30) {
        _app->RunUntil([this] { return State() == StateNames::WaitForPlayer && !_controller->GameContext().Busy; }, maxSeconds);
        ASSERT_EQ(State(), StateNames::WaitForPlayer);
    }

    std::optional<StateNames> State() const {
        if (_controller->CurrentState() == nullptr) return std::nullopt;
        return _controller->CurrentState()->Id();
    }
    void Run(double seconds) { _app->RunFor(seconds); }

    // A tap at the centre of the object's rectangle.
    void Tap(Engine::Object* object) {
        ASSERT_NE(object, nullptr);
        const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
        ASSERT_NE(rect, nullptr);
        auto* canvas = _app->GetScene().FindObjectOfType<Engine::Canvas>(true);
        Engine::PointerEvent event;
        event.Position = canvas->WorldToScreen(rect->Position());
        event.Type = Engine::PointerEventType::Down;
        _app->InjectPointer(event);
        _app->StepFrames(1);
        event.Type = Engine::PointerEventType::Up;
        _app->InjectPointer(event);
        _app->StepFrames(1);
    }
    void Escape() {
        Engine::KeyEvent key;
        key.Key = Engine::KeyCode::Back;
        _app->InjectKey(key);
        _app->StepFrames(1);
    }
    // Lets popup animations end.
    void Settle() { _app->RunFor(0.6); }

    PopupController& Popups() { return *PopupController::Instance(); }

    template <typename T>
    T* Find() {
        return _app->GetScene().FindObjectOfType<T>(true);
    }

    bool _skipTutorial = true;
    // Insets the desktop plug-in reports ("top/bottom/left/right"), none by default.
    std::string _safeArea;
    // Real: the window's loop (App::Run on a backend the test hands in) instead of fixed steps.
    Engine::Clock::Mode _clockMode = Engine::Clock::Mode::Virtual;
    std::shared_ptr<Engine::MemoryPreferenceStore> _store = std::make_shared<Engine::MemoryPreferenceStore>();
    std::filesystem::path _dataFolder;
    Engine::LogCapture _log{false};
    Engine::InputSystem _input;
    std::unique_ptr<Engine::App> _app;
    GameController* _controller = nullptr;
    UIController* _table = nullptr;
};

} // namespace CorvaneLab::AppTest
