#pragma once
// A real table scene over a fixed deal, without a window or the game flow: the tests drive the
// table's operations and inject pointer events, on the virtual clock.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Random.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "table/CardItem.h"
#include "table/TableHarness.h"
#include "table/TableSceneBuilder.h"
#include "table/UIController.h"
#include "ui/ScreenController.h"

namespace CorvaneLab::TableTest {

// The rank is cast without a check: 1 is the ace and 11 to 13 are jack, queen and king.
inline Card C(CardSuit suit, int rank) { return Card(suit, static_cast<CardType>(rank)); }

// Player: a hearts run and a nines set with four deadwood cards; the upcard extends the run; the
// opponent holds the four of hearts, which lays off on it.
inline PredefinedCardSet KnockDeal() {
    using S = CardSuit;
    PredefinedCardSet set;
    // Deadwood is 2 + 3 + 1 + 10 = 16, a number that tests rely on.
    set.PlayerCards = {C(S::Hearts, 5), C(S::Hearts, 6), C(S::Hearts, 7), C(S::Clubs, 9),  C(S::Diamonds, 9),
                       C(S::Spades, 9), C(S::Clubs, 2),  C(S::Diamonds, 3), C(S::Spades, 1), C(S::Diamonds, 13)};
    // J-Q-K of clubs and the three twos are melds; the rest counts 4 + 7 + 8 + 10 = 29.
    set.OpponentCards = {C(S::Hearts, 4),  C(S::Clubs, 11),  C(S::Clubs, 12), C(S::Clubs, 13), C(S::Spades, 2),
                         C(S::Diamonds, 2), C(S::Hearts, 2), C(S::Clubs, 7),  C(S::Diamonds, 8), C(S::Spades, 10)};
    set.DiscardCard = C(S::Hearts, 8);
    return set;
}

class TableFixture : public ::testing::Test {
protected:
    // Seconds per frame; timing checks state their tolerance in multiples of it.
    static constexpr double Step = 0.01;

    TableFixture() : _app(Engine::Clock::Mode::Virtual, Step) {
        Engine::Random::SeedShared(11);
        Engine::Localization::Instance().LoadFolder(std::filesystem::path(GIN_SOURCE_DIR) / "assets" / "localization");
        Engine::Localization::Instance().SetCurrentLanguage("en");
        _app.SetInputSink(&_input);
        _scene = TableSceneBuilder::Build(_app.GetScene(), std::filesystem::path(GIN_SOURCE_DIR) / "assets", Engine::Localization::Instance());
        _table = _scene.Table;
        _scene.Screens->Initialize();
        _scene.Screens->Show(ScreenNames::Game, false, true, false);
        _app.StepFrames(1);
    }

    // Index 0 is the player, 1 the opponent. The cards do not move until the round start is
    // animated.
    void Deal(int dealerIndex = 1) {
        _harness.DealRound(KnockDeal(), dealerIndex);
        _harness.BindTo(*_table);
    }

    // Deals and plays the round start to its end.
    void DealAndAnimate(int dealerIndex = 1) {
        Deal(dealerIndex);
        Engine::Sequence s = _table->AnimateRoundStart();
        _app.RunUntil([&s] { return !s.IsActive(); }, 10);
    }

    double Now() const { return _app.GetClock().Time(); }

    // Running into the limit is not reported, so a test that depends on the end must check it.
    void RunUntilDone(const Engine::Tween& tween, double maxSeconds = 10) {
        _app.RunUntil([&tween] { return !tween.IsActive(); }, maxSeconds);
    }

    Engine::Vec2 ScreenOf(Engine::Vec2 world) const { return _scene.Canvas->WorldToScreen(world); }
    Engine::Vec2 WorldOf(const CardItem* item) const { return item->Rt->Position(); }

    // Takes a world position and converts it, since events carry screen positions. Each event gets
    // a frame of its own.
    void Pointer(Engine::PointerEventType type, Engine::Vec2 world) {
        Engine::PointerEvent event;
        event.Type = type;
        event.Position = ScreenOf(world);
        _app.InjectPointer(event);
        _app.StepFrames(1);
    }
    void Tap(Engine::Vec2 world) {
        Pointer(Engine::PointerEventType::Down, world);
        Pointer(Engine::PointerEventType::Up, world);
    }
    void Drag(Engine::Vec2 from, Engine::Vec2 to) {
        Pointer(Engine::PointerEventType::Down, from);
        const int steps = 6;
        // Six equal moves, the last exactly on the target: a drag over 600 units goes 100 at a
        // time.
        for (int i = 1; i <= steps; ++i) Pointer(Engine::PointerEventType::Move, from + (to - from) * (float(i) / steps));
        Pointer(Engine::PointerEventType::Up, to);
    }

    std::vector<StateTrigger> SentTriggers() const {
        std::vector<StateTrigger> triggers;
        for (const auto& sent : _harness.Sent) triggers.push_back(sent.Trigger);
        return triggers;
    }

    Engine::App _app;
    Engine::InputSystem _input;
    TableSceneBuilder::Result _scene;
    // Points into the built scene and is not owned here.
    UIController* _table = nullptr;
    TableHarness _harness;
};

} // namespace CorvaneLab::TableTest
