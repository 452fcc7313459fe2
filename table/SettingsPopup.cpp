#include "table/SettingsPopup.h"

#include <vector>

#include "ai/AIController.h"
#include "engine/core/Object.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/routine/WaitSeconds.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "rules/GameSettings.h"
#include "table/AILevelControl.h"
#include "table/AccessibilityControl.h"
#include "table/HighContrastTheme.h"
#include "table/GamePopupContext.h"
#include "table/SettingSwitch.h"
#include "table/WinningScoreControl.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

const Engine::Gradient OnFace{{1.0f, 0.87f, 0.48f, 1.0f}, {0.88f, 0.6f, 0.12f, 1.0f}};
const Engine::Gradient OffFace{{0.23f, 0.29f, 0.26f, 1.0f}, {0.13f, 0.18f, 0.15f, 1.0f}};

// Dark ink on the lit face, light ink on the dark one: white on yellow is hard to read.
const Engine::Color OnInk{0.29f, 0.16f, 0.0f, 1.0f};
const Engine::Color OffInk{0.92f, 0.96f, 0.93f, 1.0f};

void ShowAudio(Engine::Image* face, Engine::LocalizationComponent* state, bool on) {
    if (face) face->SetGradient(on ? OnFace : OffFace);
    if (state == nullptr) return;
    state->SetTerm(on ? "common/on" : "common/off");
    Engine::Object* button = state->GetObject()->Parent();
    for (Engine::Object* text : {state->GetObject(), button ? button->Find("Label") : nullptr})
        if (auto* t = text ? text->GetComponent<Engine::Text>() : nullptr) t->SetColor(on ? OnInk : OffInk);
}

} // namespace

void SettingsPopup::OnShowing(const PopupData& /*inData*/) {
    if (PrivacyNotice) PrivacyNotice->GetObject()->SetActive(false);
    SelectTab(false);
    if (AILevel) AILevel->Setup();
    UpdateRender(false);
}

void SettingsPopup::SetOnlineHooks(OnlineHooks hooks) {
    // Stored first, because the availability checks below ask the new hooks.
    _online = std::move(hooks);
    if (OnlineTabButton) OnlineTabButton->SetInteractable(_online.Available());
    if (EmojisSwitch) EmojisSwitch->SetInteractable(_online.Available());
    // The name also needs its setter, since an edit could not be stored without one.
    if (PlayerNameField) PlayerNameField->SetInteractable(_online.Available() && _online.SetPlayerName != nullptr);
    // A hidden popup needs no redraw, as OnShowing renders it anyway.
    if (IsShowing) UpdateRender(false);
}

void SettingsPopup::SetLanguageHooks(LanguageHooks hooks) {
    _languageHooks = std::move(hooks);
    if (LanguageButton) LanguageButton->GetObject()->SetActive(_languageHooks.Available() && !LanguageChoices.empty());
    if (IsShowing) UpdateRender(false);
}

void SettingsPopup::ShowLanguages() {
    if (!_languageHooks.Available() || LanguageContent == nullptr) return;
    ShowTab(false, false);
    _languages = true;
    if (GeneralContent) GeneralContent->SetActive(false);
    LanguageContent->SetActive(true);
    UpdateLanguageChoice();
}

void SettingsPopup::OnLanguageChosen(const std::string& code) {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (_languageHooks.Choose) _languageHooks.Choose(code);
    // The bound texts followed the language by themselves; the ones drawn from values follow here.
    ShowTab(false, false);
    UpdateRender(false);
}

void SettingsPopup::UpdateLanguageChoice() {
    const std::string current = _languageHooks.Current ? _languageHooks.Current() : std::string();
    for (const LanguageChoice& choice : LanguageChoices) {
        const bool chosen = choice.Code == current;
        if (chosen && LanguageButtonName) LanguageButtonName->SetText(choice.NativeName);
        if (choice.Face) choice.Face->SetGradient(chosen ? ChosenLanguageFace : LanguageFace);
        if (choice.Label) choice.Label->SetColor(chosen ? ChosenLanguageInk : LanguageInk);
    }
}

void SettingsPopup::SelectTab(bool online) {
    // A request for the online tab falls back to the general one while the online service is
    // unavailable.
    if (online && !_online.Available()) online = false;
    ShowTab(online, false);
}

void SettingsPopup::SelectAccessibilityTab() { ShowTab(false, true); }

void SettingsPopup::ShowTab(bool online, bool accessibility) {
    _onlineTab = online;
    _accessibilityTab = accessibility;
    _languages = false;
    const bool general = !online && !accessibility;
    if (LanguageContent) LanguageContent->SetActive(false);
    if (GeneralContent) GeneralContent->SetActive(general);
    if (OnlineContent) OnlineContent->SetActive(online);
    if (AccessibilityContent) AccessibilityContent->SetActive(accessibility);
    if (GeneralTabBackground) GeneralTabBackground->SetColor(general ? ActiveTabColor : InactiveTabColor);
    if (OnlineTabBackground) OnlineTabBackground->SetColor(online ? ActiveTabColor : InactiveTabColor);
    if (AccessibilityTabBackground) AccessibilityTabBackground->SetColor(accessibility ? ActiveTabColor : InactiveTabColor);
    const auto label = [this](UIButton* tab, bool active) {
        Engine::Object* text = tab ? tab->GetObject()->Find("Label") : nullptr;
        if (auto* t = text ? text->GetComponent<Engine::Text>() : nullptr)
            t->SetColor(active ? ActiveTabTextColor : InactiveTabTextColor);
    };
    label(GeneralTabButton, general);
    label(OnlineTabButton, online);
    label(AccessibilityTabButton, accessibility);
    // The tabs were recoloured: the high-contrast look goes over them again.
    if (AccessibilityControl::IsOn(SettingNames::HighContrast)) HighContrastTheme::Apply({GetObject()}, true);
}

void SettingsPopup::UpdateRender(bool animate) {
    UpdateAudioButtons();
    UpdateLanguageChoice();
    if (WinningScore) WinningScore->UpdateRender();
    if (AILevel) AILevel->UpdateRender();
    const SettingsController* settings = Settings;
    const auto show = [&](SettingSwitch* control, SettingNames name) {
        if (control == nullptr) return;
        control->SetInteractable(settings != nullptr);
        control->UpdateRender(settings && settings->GetBoolSetting(name), animate);
    };
    show(StraightGinSwitch, SettingNames::StraightGin);
    show(ConfirmCardSwitch, SettingNames::ConfirmCard);
    show(CardsTooltipSwitch, SettingNames::CardRemainingTooltip);
    show(HintSwitch, SettingNames::Hint);
    for (const auto& [name, control] : AccessibilitySwitches) show(control, name);
    if (PlayOnlineButton)
        PlayOnlineButton->SetInteractable(_online.PlayOnline && (!_online.CanPlayOnline || _online.CanPlayOnline()));
    if (EmojisSwitch) {
        EmojisSwitch->SetInteractable(_online.Available());
        EmojisSwitch->UpdateRender(_online.Available() && _online.EmojisEnabled(), animate);
    }
    if (PlayerNamePlaceholder)
        PlayerNamePlaceholder->SetText(Texts->Translate("multiplayer/default-player-name"));
    if (!PlayerNameField || !PlayerNameField->IsEditing()) ShowPlayerName(ChosenPlayerName());
}

// The editable field takes precedence; the plain text is written only when there is no field.
void SettingsPopup::ShowPlayerName(const std::string& name) {
    if (PlayerNameField) {
        PlayerNameField->SetValue(name);
    } else if (PlayerNameText) {
        PlayerNameText->SetText(name);
    }
}

void SettingsPopup::UpdateAudioButtons() {
    const MediaController* media = MediaController::Existing();
    ShowAudio(SoundFace, SoundState, media && media->IsSoundOn());
    ShowAudio(MusicFace, MusicState, media && media->IsMusicOn());
    if (SoundButton) SoundButton->SetInteractable(media != nullptr);
    if (MusicButton) MusicButton->SetInteractable(media != nullptr);
    // The pills were recoloured: the high-contrast look goes over them again.
    if (AccessibilityControl::IsOn(SettingNames::HighContrast)) {
        std::vector<Engine::Object*> pills;
        for (UIButton* button : {SoundButton, MusicButton})
            if (button) pills.push_back(button->GetObject());
        HighContrastTheme::Apply(pills, true);
    }
    if (MuteMusicUnfocusedSwitch) {
        MuteMusicUnfocusedSwitch->SetInteractable(media != nullptr);
        MuteMusicUnfocusedSwitch->UpdateRender(media && media->IsMuteMusicWhenUnfocused(), false);
    }
}

void SettingsPopup::OnSound() {
    // Requested before the toggle, so the tap that turns the sound off is played while it is still
    // on.
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (MediaController* media = MediaController::Existing()) media->ToggleSound();
    UpdateAudioButtons();
}

void SettingsPopup::OnMusic() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (MediaController* media = MediaController::Existing()) media->ToggleMusic();
    UpdateAudioButtons();
}

void SettingsPopup::OnHelp() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    if (PopupController* popups = ShownBy()) popups->Show(PopupNames::HowToPlay);
}

void SettingsPopup::OnPrivacyPolicy() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    const std::string url = GamePopupContext::Settings().PrivacyPolicyUrl;
    const int failures = Engine::DeviceInfo::UrlOpenFailures();
    // The desktop's opener gets the address as its only argument; no shell sees it.
    const bool started = Engine::DeviceInfo::OpenUrl(url);
    // The address is shown either way: a browser may still not come.
    ShowPrivacyNotice(started ? "settings/privacy-policy/opening" : "settings/privacy-policy/no-browser", url);
    if (started) StartRoutine(WatchUrlOpening(failures, url));
}

void SettingsPopup::ShowPrivacyNotice(const std::string& term, const std::string& url) {
    if (PrivacyNotice == nullptr) return;
    PrivacyNotice->SetParameter("url", url);
    PrivacyNotice->SetTerm(term);
    PrivacyNotice->GetObject()->SetActive(true);
}

Engine::Routine SettingsPopup::WatchUrlOpening(int failuresBefore, std::string url) {
    // The opener reports a missing browser within moments; a later report is not this press's.
    for (double waited = 0; waited < UrlOpenWatchSeconds; waited += UrlOpenCheckInterval) {
        co_await Engine::WaitSeconds(UrlOpenCheckInterval);
        if (Engine::DeviceInfo::UrlOpenFailures() > failuresBefore) {
            ShowPrivacyNotice("settings/privacy-policy/no-browser", url);
            co_return;
        }
    }
}

void SettingsPopup::OnPlayOnline() {
    if (!_online.PlayOnline || (_online.CanPlayOnline && !_online.CanPlayOnline())) return;
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
    _online.PlayOnline();
}

void SettingsPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

std::string SettingsPopup::ChosenPlayerName() const {
    if (_online.HasChosenName && !_online.HasChosenName()) return {};
    const std::string name = _online.PlayerName ? _online.PlayerName() : std::string();
    return name.empty() && !PlayerNamePlaceholder
               ? Texts->Translate("multiplayer/default-player-name")
               : name;
}

void SettingsPopup::OnPlayerNameEdited(std::string name) {
    // Left empty before any name was chosen: the suggestion stays a suggestion.
    if (name.empty() && _online.HasChosenName && !_online.HasChosenName()) {
        ShowPlayerName({});
        return;
    }
    if (name.empty()) name = Texts->Translate("multiplayer/default-player-name");
    if (_online.SetPlayerName) _online.SetPlayerName(name);
    // What was stored, after the filter.
    ShowPlayerName(_online.PlayerName ? _online.PlayerName() : name);
}

} // namespace CorvaneLab
