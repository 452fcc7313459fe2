#include "table/SettingChangedPopup.h"

#include <string>

#include "ai/AIController.h"
#include "engine/text/Localization.h"
#include "engine/text/LocalizationComponent.h"
#include "preferences/LocalizationController.h"
#include "preferences/SettingsController.h"
#include "rules/NewGameOptions.h"
#include "table/AILevelItem.h"
#include "table/GamePopupContext.h"
#include "table/ITableTutorial.h"
#include "ui/PopupController.h"

namespace CorvaneLab {

void SettingChangedPopup::OnShowing(const PopupData& inData) {
    const SettingNames* name = inData.empty() ? nullptr : std::any_cast<SettingNames>(&inData.front());
    const LocalizationController* localization = LocalizationController::Existing();
    const SettingLocalizationInfo* info =
        name && localization ? localization->Data.GetSettingLocalizationInfo(*name) : nullptr;
    if (info == nullptr) {
        _setting.reset();
        Hide();
        return;
    }
    _setting = *name;
    if (Title) Title->SetTerm(info->TitleTerm);
    if (Description == nullptr) return;
    const SettingsController* settings = Settings;
    switch (*name) {
    case SettingNames::WinningScore:
        Description->SetTerm(info->NewGameDescriptionTerm);
        Description->SetNumber("value", settings ? settings->WinningScore() : 0);
        break;
    case SettingNames::AILevel: {
        std::string level;
        if (Computer) level = Texts->Translate(AILevelItem::LocalizationTerm(Computer->CurrentAI()));
        Description->SetTerm(info->NewGameDescriptionTerm);
        Description->SetParameter("value", level);
        break;
    }
    default: {
        const bool on = settings && settings->GetBoolSetting(*name);
        Description->SetTerm(on ? info->NewGameTrueValueDescriptionTerm : info->NewGameFalseValueDescriptionTerm);
        break;
    }
    }
}

void SettingChangedPopup::OnClose() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    Hide();
}

void SettingChangedPopup::OnNewGame() {
    GamePopupContext::PlaySound(Sfx::CommonTap);
    // The controller that showed this popup shows the settings under it.
    PopupController* popups = ShownBy();
    Hide();
    if (popups) popups->Hide(PopupNames::Settings);
    NewGameOptions options;
    options.Multiplayer = false;
    // In the tutorial's rounds a new game ends the tutorial: the new-game question says so first.
    options.ForceStart = !GamePopupContext::Tutorial().IsPlayingTutorialRounds();
    GamePopupContext::SendTrigger(StateTrigger::NewGame, options);
}

} // namespace CorvaneLab
