#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace Engine {
class Button;
class Image;
class Text;
}

namespace CorvaneLab {

// Plain dialogs over the table for the popups of the game that are not built yet: the round and game
// results (continue), the choice of a new game and its confirmation, and the scoreboard. One dialog at
// a time, with a title, a body and up to two buttons.
class PlainPopups : public Engine::Component {
public:
    // Builds the dialog under `layer` (hidden).
    void Build(Engine::Object* layer);

    void Show(const std::string& title, const std::string& body, const std::string& primary,
              std::function<void()> onPrimary, const std::string& secondary = {},
              std::function<void()> onSecondary = nullptr);
    void Hide();
    bool IsShowing() const;

private:
    Engine::Object* _root = nullptr;
    Engine::Text* _title = nullptr;
    Engine::Text* _body = nullptr;
    Engine::Button* _primary = nullptr;
    Engine::Button* _secondary = nullptr;
    std::function<void()> _onPrimary;
    std::function<void()> _onSecondary;
};

} // namespace CorvaneLab
