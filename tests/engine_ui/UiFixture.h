#pragma once
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/input/InputSystem.h"
#include "engine/render/HeadlessRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

// A headless app with a 1920x1080 canvas, the software renderer and the UI input, on the virtual clock.
class UiFixture : public ::testing::Test {
protected:
    Engine::App App{Engine::Clock::Mode::Virtual};
    Engine::HeadlessRenderer Renderer{1920, 1080};
    Engine::InputSystem Input;
    Engine::Canvas* RootCanvas = nullptr;

    void SetUp() override {
        App.SetRenderer(&Renderer);
        App.SetInputSink(&Input);
        RootCanvas = Engine::UiBuilder::CreateCanvas(App.GetScene(), "canvas");
        App.StepFrames(1);
    }

    Engine::Object* Root() const { return RootCanvas->GetObject(); }

    // Window coordinates (y down, origin top-left) of a canvas world point.
    Engine::Vec2 Screen(Engine::Vec2 world) const { return RootCanvas->WorldToScreen(world); }

    void Pointer(Engine::PointerEventType type, Engine::Vec2 screen, int id = 0) {
        Engine::PointerEvent e;
        e.Type = type;
        e.PointerId = id;
        e.Position = screen;
        App.InjectPointer(e);
    }
    void Tap(Engine::Vec2 screen) {
        Pointer(Engine::PointerEventType::Down, screen);
        Pointer(Engine::PointerEventType::Up, screen);
        App.StepFrames(1);
    }
    // Press, move in steps to the end point (one frame each), release.
    void Drag(Engine::Vec2 from, Engine::Vec2 to, int steps = 4, int id = 0) {
        Pointer(Engine::PointerEventType::Down, from, id);
        App.StepFrames(1);
        for (int i = 1; i <= steps; ++i) {
            Pointer(Engine::PointerEventType::Move, from + (to - from) * (static_cast<float>(i) / steps), id);
            App.StepFrames(1);
        }
        Pointer(Engine::PointerEventType::Up, to, id);
        App.StepFrames(1);
    }
};
