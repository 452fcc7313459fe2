#include "app/web/TestProbe.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameController.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/StorageNoticeControl.h"
#include "table/UIController.h"

namespace CorvaneLab {
namespace {

// The object's rectangle on screen (its own canvas scales it): its corners' bounds, top-left origin.
nlohmann::json ScreenRect(Engine::Object* object) {
    const Engine::RectTransform* rect = object ? Engine::RectTransform::Of(object) : nullptr;
    const Engine::Canvas* canvas = object ? object->GetComponentInParent<Engine::Canvas>() : nullptr;
    if (!rect || !canvas) return nullptr;
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Engine::Vec2 corner : rect->GetWorldCorners()) {
        const Engine::Vec2 p = canvas->WorldToScreen(corner);
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    return {{"x", left}, {"y", top}, {"w", right - left}, {"h", bottom - top}};
}

} // namespace

std::string TestProbe::Describe(Engine::App& app) {
    Engine::Scene& scene = app.GetScene();
    nlohmann::json out = nlohmann::json::object();
    out["frames"] = app.RenderedFrames();
    const Engine::AudioSystem& audio = Engine::AudioSystem::Instance();
    out["audio"] = {{"device", audio.CurrentOutput() == Engine::AudioSystem::Output::Device},
                    {"played", audio.PlayedSounds().size()},
                    {"tracks", audio.GenerationStats().TracksGenerated}};
    auto* controller = scene.FindObjectOfType<GameController>(true);
    if (controller && controller->CurrentState()) {
        out["state"] = std::string(StateNamesName(controller->CurrentState()->Id()));
        out["busy"] = controller->GameContext().Busy;
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (Engine::Button* button : scene.FindObjectsOfType<Engine::Button>()) {
        if (!button->GetObject()->ActiveInHierarchy()) continue;
        const Engine::Text* label = button->GetObject()->GetComponentInChildren<Engine::Text>();
        buttons.push_back({{"text", label ? label->GetText() : ""},
                           {"interactable", button->IsInteractable()},
                           {"rect", ScreenRect(button->GetObject())}});
    }
    // The table's own action buttons (pass, knock, gin...), shown or hidden by the flow.
    for (ActionButton* button : scene.FindObjectsOfType<ActionButton>()) {
        if (!button->GetObject()->ActiveInHierarchy() || !button->IsShown()) continue;
        const Engine::Text* label = button->GetObject()->GetComponentInChildren<Engine::Text>();
        buttons.push_back({{"text", label ? label->GetText() : ""},
                           {"interactable", true},
                           {"rect", ScreenRect(button->GetObject())}});
    }
    out["buttons"] = std::move(buttons);
    if (auto* notice = scene.FindObjectOfType<StorageNoticeControl>(true); notice && notice->IsShown())
        out["notice"] = notice->ShownText();
    if (UIController* table = UIController::Exists() ? UIController::Instance() : nullptr) {
        nlohmann::json hand = nlohmann::json::array();
        for (CardItem* card : table->Widgets().PlayerHandControl().Cards) {
            hand.push_back({{"card", card->Card ? card->Card->ToString() : ""}, {"rect", ScreenRect(card->GetObject())}});
        }
        out["hand"] = std::move(hand);
        out["stock"] = ScreenRect(table->Widgets().StockPile().GetObject());
        out["discard"] = ScreenRect(table->Widgets().DiscardPile().GetObject());
    }
    return out.dump();
}

std::string TestProbe::Links(Engine::App& app) {
    nlohmann::json links = nlohmann::json::object();
    std::map<std::string, Engine::Vec2> sums;
    std::map<std::string, int> counts;
    for (Engine::Text* text : app.GetScene().FindObjectsOfType<Engine::Text>()) {
        Engine::Object* object = text->GetObject();
        const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
        const Engine::Canvas* canvas = object->GetComponentInParent<Engine::Canvas>();
        if (!object->ActiveInHierarchy() || !rect || !canvas) continue;
        const Engine::Rect local = rect->GetRect();
        const Engine::Affine2D toWorld = rect->WorldMatrix();
        constexpr int Steps = 60;
        for (int i = 0; i <= Steps; ++i) {
            for (int j = 0; j <= Steps; ++j) {
                const Engine::Vec2 point{local.X + local.Width * i / Steps, local.Y + local.Height * j / Steps};
                const std::string link = text->LinkAt(point);
                if (link.empty()) continue;
                Engine::Vec2 world;
                toWorld.Apply(point.X, point.Y, world.X, world.Y);
                const Engine::Vec2 screen = canvas->WorldToScreen(world);
                auto& sum = sums[link];
                sum.X += screen.X;
                sum.Y += screen.Y;
                ++counts[link];
            }
        }
    }
    // The middle of the points found on each link.
    for (const auto& [link, sum] : sums) links[link] = {{"x", sum.X / counts[link]}, {"y", sum.Y / counts[link]}};
    return links.dump();
}

} // namespace CorvaneLab
