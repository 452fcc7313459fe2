#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/routine/Routine.h"
#include "preferences/SettingNames.h"
#include "ui/Popup.h"

namespace Engine {
class Image;
class Localization;
class LocalizationComponent;
class Object;
class Text;
class TextField;
}

namespace CorvaneLab {

class AILevelControl;
class SettingSwitch;
class SettingsController;
class UIButton;
class WinningScoreControl;

// The settings: a general tab (sound, music, the computer level, the winning score, the game
// options, the language, help and the privacy policy), an online-play tab (opponent emojis, the player's
// name) and an accessibility tab (large cards, four-colour deck, high contrast, meld marks, less motion, the
// music's quiet while another window has the keyboard).
class SettingsPopup : public Popup {
public:
    // What the online-play tab reads and changes. Until online play provides them the tab and its
    // controls are shown disabled.
    struct OnlineHooks {
        std::function<bool()> EmojisEnabled;
        std::function<bool()> ToggleEmojis;
        std::function<std::string()> PlayerName;
        // Whether the player chose the name; until then the field is empty and suggests the default.
        std::function<bool()> HasChosenName;
        std::function<void(const std::string&)> SetPlayerName;
        // Asks for an online game (the new-game handling plays the video first); offered while
        // CanPlayOnline answers true.
        std::function<void()> PlayOnline;
        std::function<bool()> CanPlayOnline;
        bool Available() const { return EmojisEnabled && ToggleEmojis; }
    };
    // What the language choice reads and changes; without them the choice is hidden.
    struct LanguageHooks {
        std::function<std::string()> Current;
        std::function<bool(const std::string&)> Choose;
        bool Available() const { return Current && Choose; }
    };
    // One language of the list, by its own name.
    struct LanguageChoice {
        std::string Code;
        std::string NativeName;
        UIButton* Button = nullptr;
        Engine::Image* Face = nullptr;
        Engine::Text* Label = nullptr;
    };

    // The language's texts, handed in by the builder.
    const Engine::Localization* Texts = nullptr;
    // The options the switches show, handed in by the builder (none when built on its own).
    const SettingsController* Settings = nullptr;
    UIButton* GeneralTabButton = nullptr;
    UIButton* OnlineTabButton = nullptr;
    Engine::Image* GeneralTabBackground = nullptr;
    Engine::Image* OnlineTabBackground = nullptr;
    Engine::Object* GeneralContent = nullptr;
    Engine::Object* OnlineContent = nullptr;
    UIButton* AccessibilityTabButton = nullptr;
    Engine::Image* AccessibilityTabBackground = nullptr;
    Engine::Object* AccessibilityContent = nullptr;
    // The accessibility options' switches, each with the option it flips.
    std::vector<std::pair<SettingNames, SettingSwitch*>> AccessibilitySwitches;
    // Pause the music while another window has the keyboard focus.
    SettingSwitch* MuteMusicUnfocusedSwitch = nullptr;
    Engine::Color ActiveTabColor{0.89f, 0.79f, 0.54f, 1.0f};
    Engine::Color InactiveTabColor{0.0f, 0.0f, 0.0f, 0.3f};
    // The tab labels: dark on the light active tab, light on the dark inactive ones.
    Engine::Color ActiveTabTextColor{0.23f, 0.15f, 0.0f, 1.0f};
    Engine::Color InactiveTabTextColor{0.92f, 0.96f, 0.93f, 1.0f};
    // The languages of the list: the current one gold like a primary button, the others quiet.
    Engine::Gradient ChosenLanguageFace{{1.0f, 0.87f, 0.48f, 1.0f}, {0.88f, 0.6f, 0.12f, 1.0f}};
    Engine::Gradient LanguageFace{{0.23f, 0.29f, 0.26f, 1.0f}, {0.13f, 0.18f, 0.15f, 1.0f}};
    Engine::Color ChosenLanguageInk{0.29f, 0.16f, 0.0f, 1.0f};
    Engine::Color LanguageInk{1.0f, 1.0f, 1.0f, 1.0f};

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
    // The general tab's language button (the current language by its own name) opens the list of
    // languages in place of the tab's other controls.
    UIButton* LanguageButton = nullptr;
    Engine::Text* LanguageButtonName = nullptr;
    Engine::Object* LanguageContent = nullptr;
    std::vector<LanguageChoice> LanguageChoices;
    UIButton* PlayOnlineButton = nullptr;
    // Under the privacy policy button: the address, and whether a browser is opening it.
    Engine::LocalizationComponent* PrivacyNotice = nullptr;
    double UrlOpenWatchSeconds = 5;
    double UrlOpenCheckInterval = 0.25;
    Engine::Text* PlayerNameText = nullptr;
    Engine::Text* PlayerNamePlaceholder = nullptr;
    Engine::TextField* PlayerNameField = nullptr;
    // Code points; a longer name would shrink to nothing in the profile panels.
    static constexpr std::size_t PlayerNameMaxLength = 16;

    PopupNames Id() const override { return PopupNames::Settings; }
    void OnShowing(const PopupData& inData) override;
    void OnBackgroundClicked() override { OnClose(); }

    void SetOnlineHooks(OnlineHooks hooks);
    const OnlineHooks& Online() const { return _online; }
    void SetLanguageHooks(LanguageHooks hooks);

    void SelectTab(bool online);
    void SelectAccessibilityTab();
    bool IsOnlineTabSelected() const { return _onlineTab; }
    bool IsAccessibilityTabSelected() const { return _accessibilityTab; }
    // The list of languages, in the general tab.
    void ShowLanguages();
    bool IsShowingLanguages() const { return _languages; }
    // A language of the list was chosen: every text follows at once, and the general tab returns.
    void OnLanguageChosen(const std::string& code);
    // Redraws every control from the services' current values.
    void UpdateRender(bool animate);

    void OnSound();
    void OnMusic();
    void OnHelp();
    void OnPrivacyPolicy();
    // Closes the settings and asks for an online game.
    void OnPlayOnline();
    void OnClose();
    // The name field was left: an empty name becomes the default player name.
    void OnPlayerNameEdited(std::string name);

private:
    void UpdateAudioButtons();
    void UpdateLanguageChoice();
    void ShowPlayerName(const std::string& name);
    // The name the field holds: empty until the player chose one (the placeholder suggests the default).
    std::string ChosenPlayerName() const;
    void ShowTab(bool online, bool accessibility);
    void ShowPrivacyNotice(const std::string& term, const std::string& url);
    Engine::Routine WatchUrlOpening(int failuresBefore, std::string url);

    OnlineHooks _online;
    LanguageHooks _languageHooks;
    bool _onlineTab = false;
    bool _languages = false;
    bool _accessibilityTab = false;
};

} // namespace CorvaneLab
