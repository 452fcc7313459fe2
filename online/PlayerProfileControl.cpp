#include "online/PlayerProfileControl.h"

#include "engine/core/Object.h"
#include "engine/text/Localization.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/EmojiItem.h"
#include "online/MultiplayerController.h"
#include "online/OpponentProfileControl.h"
#include "common/ISoundPlayer.h"

namespace CorvaneLab {

void PlayerProfileControl::Awake() {
    // "You" and the default name follow a change of language at once.
    _languageChanged = _texts.LanguageChanged.Connect([this] { UpdateName(); });
}

void PlayerProfileControl::Listen() {
    if (Controller && !_subscribed) {
        _nameChanged = Controller->PlayerNameChanged.Connect([this] { UpdateName(); });
        _subscribed = true;
    }
}

void PlayerProfileControl::OnDestroy() {
    _languageChanged.Reset();
    _nameChanged.Reset();
    _subscribed = false;
}

void PlayerProfileControl::Setup() {
    ProfileControl::Setup();
    Listen();
    if (EmojisPanel) {
        EmojisPanel->SetAlpha(0);
        EmojisPanel->GetObject()->SetActive(false);
    }
    // Items beyond the configured emojis are hidden: with 8 items and 6 emojis, items 6 and 7 go
    // inactive. Without Settings the count is 0, so every item is hidden.
    const std::size_t count = Settings ? Settings->Emojis.size() : 0;
    for (std::size_t i = 0; i < Emojis.size(); ++i) {
        EmojiItem* item = Emojis[i];
        if (item == nullptr) continue;
        item->Owner = this;
        item->GetObject()->SetActive(i < count);
        if (i < count) item->SetEmoji(Settings->Emojis[i].Type);
    }
}

void PlayerProfileControl::OnGameLaunch(bool multiplayerGame) {
    ProfileControl::OnGameLaunch(multiplayerGame);
    if (PlateButton) PlateButton->SetInteractable(multiplayerGame);
    HideEmojiPanel();
    UpdateName();
}

void PlayerProfileControl::UpdateName() {
    if (PlayerName == nullptr) return;
    // Against the computer the plate says whose side it is; online it carries the name the player chose,
    // and "You" only while there is none.
    const bool named = Controller && Controller->HasChangedPlayerName();
    const bool you = !_multiplayerGame || Controller == nullptr ||
                     (!named && (Settings == nullptr || Settings->ShowYouInsteadOfPlayerNickname));
    if (you) {
        const std::string term = "multiplayer/you";
        ShowName(Translate ? Translate(term) : _texts.Translate(term));
    } else {
        ShowName(Controller->PlayerProfile().Name);
    }
}

bool PlayerProfileControl::IsEmojiPanelShowing() const {
    // Just after a tap the panel is active but its alpha is still 0, so this turns true only once
    // the fade-in has begun.
    return EmojisPanel && EmojisPanel->GetObject()->ActiveSelf() && EmojisPanel->Alpha() > 0;
}

void PlayerProfileControl::OnClicked() {
    if (!_multiplayerGame || EmojisPanel == nullptr) return;
    if (Sounds) Sounds->PlaySound(Sfx::CommonTap);
    if (EmojisPanel->GetObject()->ActiveSelf()) {
        HideEmojiPanel();
        return;
    }
    Engine::Tweens::KillById(EmojiPanelAnimationId);
    EmojisPanel->GetObject()->SetActive(true);
    EmojisPanel->DoFade(1, EmojiPanelAnimationDuration).SetId(EmojiPanelAnimationId);
}

void PlayerProfileControl::HideEmojiPanel() {
    if (EmojisPanel == nullptr || !EmojisPanel->GetObject()->ActiveSelf()) return;
    // Both fades share this id, so an opening fade still in progress stops before the closing one
    // starts.
    Engine::Tweens::KillById(EmojiPanelAnimationId);
    Engine::AlphaGroup* panel = EmojisPanel;
    Engine::Tweens::NewSequence()
        .SetId(EmojiPanelAnimationId)
        .Append(panel->DoFade(0, EmojiPanelAnimationDuration))
        .AppendCallback([panel] { panel->GetObject()->SetActive(false); });
}

void PlayerProfileControl::OnEmojiChosen(EmojiType type) {
    ShowEmoji(type);
    HideEmojiPanel();
    if (Opponent) Opponent->OnPlayerEmoji(type);
}

} // namespace CorvaneLab
