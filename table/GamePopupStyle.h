#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Engine {
class AlphaGroup;
class Image;
class LocalizationComponent;
class Object;
class RectTransform;
}

namespace CorvaneLab {

class Popup;
class PopupController;
class UIButton;

// The card-table look shared by the game's popups: a felt-green panel with a gold rim, cream titles,
// pill buttons. Everything is built in code (the scene has no editor).
class GamePopupStyle {
public:
    enum class ButtonKind : int { Primary = 0, Secondary = 1, Quiet = 2 };

    // The parts every popup has: a full-screen root, the dimmer, the body that grows and shrinks, and
    // the content (shadow, felt panel, then whatever the popup adds) whose width is limited.
    struct Frame {
        Engine::Object* Root = nullptr;
        Engine::Image* Background = nullptr;
        Engine::RectTransform* Body = nullptr;
        Engine::RectTransform* Content = nullptr;
        Engine::Image* Panel = nullptr;
    };

    static Engine::Color Hex(std::uint32_t rgb, float alpha = 1.0f);
    static Engine::Color Gold() { return Hex(0xE3C98A); }
    static Engine::Color Title() { return Hex(0xFFE9A8); }
    static Engine::Color Ink() { return Hex(0xEAF4EC); }
    static Engine::Color Muted() { return Hex(0xB9D3C1); }

    // The body is centred; the content hangs from its top edge, so a change of height keeps the title in
    // place and moves what is pinned to the bottom.
    static Frame BuildFrame(Engine::Object* parent, const std::string& name, Engine::Vec2 panelSize);
    // Wires the frame into the popup (background, body, content).
    static void Attach(Popup& popup, const Frame& frame);
    // Adds the popup component of type T to the frame's root and attaches the frame to it.
    template <typename T>
    static T* AddPopup(const Frame& frame) {
        T* popup = frame.Root->template AddComponent<T>();
        Attach(*popup, frame);
        return popup;
    }
    // Adds built popups to the controller's own (those already there stay); popups that join a
    // running controller are set up here rather than by its start.
    static void Register(PopupController& popups, const std::vector<Popup*>& added);

    static Engine::Text* Label(Engine::Object* parent, const std::string& name, const std::string& value, float size,
                               Engine::Vec2 box, Engine::Vec2 position, Engine::Color colour, bool bold = false,
                               Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
    // A label showing a localization term.
    static Engine::LocalizationComponent* Term(Engine::Object* parent, const std::string& name, const std::string& term,
                                               float size, Engine::Vec2 box, Engine::Vec2 position,
                                               Engine::Color colour, bool bold = false,
                                               Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter);
    static UIButton* Button(Engine::Object* parent, const std::string& name, const std::string& term, Engine::Vec2 size,
                            Engine::Vec2 position, ButtonKind kind);
    // The round "x" in the content's top-right corner.
    static UIButton* CloseButton(Engine::RectTransform* content);
    static Engine::Image* Divider(Engine::Object* parent, float width, Engine::Vec2 position);
    // A rectangle with an alpha group, for a line that fades in.
    static Engine::AlphaGroup* Line(Engine::Object* parent, const std::string& name, Engine::Vec2 size,
                                    Engine::Vec2 position);
    // Empties the text and writes the value in, character by character (none without a text).
    static Engine::Tween WriteIn(Engine::Text* text, const std::string& value, double duration, int animationId);
    // Fades a line in to full alpha (none without a group).
    static Engine::Tween FadeIn(Engine::AlphaGroup* group, double duration, int animationId);
    // The notice of a popup that offers an advertisement when none is ready, near the content's bottom
    // edge; hidden until the popup shows it.
    static Engine::AlphaGroup* NoAdsNotice(Engine::RectTransform* content, float fromBottom);
    // Anchors a child to the top (or bottom) edge of its parent, keeping its offset from that edge.
    static void PinTop(Engine::RectTransform* rect, float offsetFromTop);
    static void PinBottom(Engine::RectTransform* rect, float offsetFromBottom);
};

} // namespace CorvaneLab
