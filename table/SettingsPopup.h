#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "ui/Popup.h"

namespace Engine {
class Image;
class LocalizationComponent;
class Object;
class Text;
class TextField;
}

namespace CorvaneLab {

class AILevelControl;
class SettingSwitch;
class UIButton;
class WinningScoreControl;

// The settings: a general tab (sound, music, the computer level, the winning score, the game
// options, help and the privacy policy) and an online-play tab (opponent emojis, the player's name).
class SettingsPopup : public Popup {
public:
    // What the online-play tab reads and changes. Until online play provides them the tab and its
    // controls are shown disabled.
    struct OnlineHooks {
        std::function<bool()> EmojisEnabled;
        std::function<bool()> ToggleEmojis;
        std::function<std::string()> PlayerName;
        std::function<void(const std::string&)> SetPlayerName;
        bool Available() const { return EmojisEnabled && ToggleEmojis; }
    };

    UIButton* GeneralTabButton = nullptr;
    UIButton* OnlineTabButton = nullptr;
    Engine::Image* GeneralTabBackground = nullptr;
    Engine::Image* OnlineTabBackground = nullptr;
    Engine::Object* GeneralContent = nullptr;
    Engine::Object* OnlineContent = nullptr;
    Engine::Color ActiveTabColor{0.89f, 0.79f, 0.54f, 1.0f};
    Engine::Color InactiveTabColor{0.0f, 0.0f, 0.0f, 0.3f};

    // Sound and music: the face and the On/Off label of each button swap with the switch.
    UIButton* SoundButton = nullptr;
    UIButton* MusicButton = nullptr;
    Engine::Image* SoundFace = nullptr;
    Engine::Image* MusicFace = nullptr;
    Engine::LocalizationComponent* SoundState = nullptr;
    Engine::LocalizationComponent* MusicState = nullptr;

    WinningScoreControl* WinningScore = nullptr;
    AILevelControl* AILevel = nullptr;

    SettingSwitch* StraightGinSwitch = nullptr;
    SettingSwitch* EmojisSwitch = nullptr;
    SettingSwitch* ConfirmCardSwitch = nullptr;
    SettingSwitch* CardsTooltipSwitch = nullptr;
    SettingSwitch* HintSwitch = nullptr;
    Engine::Text* PlayerNameText = nullptr;
    Engine::TextField* PlayerNameField = nullptr;
    // Code points; a longer name would shrink to nothing in the profile panels.
    static constexpr std::size_t PlayerNameMaxLength = 16;

    PopupNames Id() const override { return PopupNames::Settings; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void SetOnlineHooks(OnlineHooks hooks);
    const OnlineHooks& Online() const { return _online; }

    void SelectTab(bool online);
    bool IsOnlineTabSelected() const { return _onlineTab; }
    // Redraws every control from the services' current values.
    void UpdateRender(bool animate);

    void OnSound();
    void OnMusic();
    void OnHelp();
    void OnPrivacyPolicy();
    void OnClose();
    // The name field was left: an empty name becomes the default player name.
    void OnPlayerNameEdited(std::string name);

private:
    void UpdateAudioButtons();
    void ShowPlayerName(const std::string& name);

    OnlineHooks _online;
    bool _onlineTab = false;
};

} // namespace CorvaneLab
