#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "online/EmojiType.h"

namespace Engine {
class Image;
}

namespace CorvaneLab {

class ISoundPlayer;
class PlayerProfileControl;

// One button of the player's emoji panel.
class EmojiItem : public Engine::Component {
public:
    Engine::Image* Icon = nullptr;
    PlayerProfileControl* Owner = nullptr;
    ISoundPlayer* Sounds = nullptr; // none: silent
    EmojiType Type = EmojiType::Laughing;

    void SetEmoji(EmojiType type);
    void OnClick();
};

} // namespace CorvaneLab
