#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "online/ProfileControl.h"

namespace Engine {
class Button;
class Localization;
}

namespace CorvaneLab {

class EmojiItem;
class ISoundPlayer;
class MultiplayerController;
class OpponentProfileControl;

// The player's panel: in an online game a tap opens the emoji panel; a chosen emoji shows in the
// player's bubble and the opponent may answer it.
class PlayerProfileControl : public ProfileControl {
public:
    static constexpr int EmojiPanelAnimationId = 46414;

    std::vector<EmojiItem*> Emojis;
    Engine::AlphaGroup* EmojisPanel = nullptr;
    // The plate opens the emoji panel; only online, so only then a tap (or Tab) reaches it.
    Engine::Button* PlateButton = nullptr;
    double EmojiPanelAnimationDuration = 0.2;
    MultiplayerController* Controller = nullptr;
    OpponentProfileControl* Opponent = nullptr;
    ISoundPlayer* Sounds = nullptr; // none: silent
    // The translation of a term (the texts by default).
    std::function<std::string(const std::string&)> Translate;

    // The texts "You" is read from, followed when the language changes; they must outlive the control.
    explicit PlayerProfileControl(Engine::Localization& texts) : _texts(texts) {}

    void Awake() override;
    void OnDestroy() override;
    void Setup() override;
    void OnGameLaunch(bool multiplayerGame) override;
    // The panel was tapped.
    void OnClicked();
    void OnEmojiChosen(EmojiType type);
    void HideEmojiPanel();
    bool IsEmojiPanelShowing() const;
    void UpdateName();

private:
    void Listen();

    Engine::Localization& _texts;
    Engine::Subscription _nameChanged;
    bool _subscribed = false;
    Engine::Subscription _languageChanged;
};

} // namespace CorvaneLab
