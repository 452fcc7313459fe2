#include "table/SettingsPopupsBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiBuilder.h"
#include "preferences/MediaController.h"
#include "preferences/SettingsController.h"
#include "table/AILevelControl.h"
#include "table/AILevelItem.h"
#include "table/GamePopupContext.h"
#include "table/GamePopupStyle.h"
#include "table/GamePopupsBuilder.h"
#include "table/GameScreen.h"
#include "table/RemainingCardsControl.h"
#include "table/ScoreControl.h"
#include "table/SettingChangedPopup.h"
#include "table/SettingSwitch.h"
#include "table/SettingsPopup.h"
#include "table/UIController.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Engine::Vec2;
using Style = GamePopupStyle;
using Align = Engine::TextAlignment;


// A wrapped text that shrinks to fit its box, down to a size that stays readable.
Engine::LocalizationComponent* Paragraph(Engine::Object* parent, const std::string& name, const std::string& term,
                                         float size, Vec2 box, Vec2 position, Color colour,
                                         Align alignment = Align::MiddleLeft) {
    Engine::LocalizationComponent* text = Style::Term(parent, name, term, size, box, position, colour, false, alignment);
    Engine::Text* t = text->GetComponent<Engine::Text>();
    t->SetWrap(true);
    // It takes more lines before it shrinks, and never shrinks below a size read at arm's length.
    t->SetBestFit(true, std::max(20.0f, size * 0.7f));
    return text;
}

// A tab of the popup: a rounded background and its label.
UIButton* Tab(Engine::Object* parent, const std::string& name, const std::string& term, Vec2 position,
              Engine::Image*& background) {
    // Three tabs of 340 at x -360, 0 and 360 leave gaps of 20 and span 1060 of the 1080-wide
    // strip. A wider tab needs new positions in BuildSettings too.
    const Vec2 size{340, 76};
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    // background refers to the caller's pointer, so this assignment fills the popup's own field
    // and lets it reach the image later. The radius of 38 is half the height, which rounds the
    // ends fully.
    background = UI::CreateImage(rt->GetObject(), "Background", size, Color::White());
    background->SetCornerRadius(38);
    background->SetBorder(2.0f, Style::Gold().WithAlpha(0.6f));
    Style::Term(rt->GetObject(), "Label", term, 36, {size.X - 30, size.Y - 6}, {0, 2}, Style::Ink(), true)
        ->GetComponent<Engine::Text>()
        ->SetBestFit(true, 24);
    UIButton* button = rt->GetObject()->AddComponent<UIButton>();
    button->SetTargetGraphic(background);
    return button;
}

// One option: its title and description on the left, the switch on the right.
SettingSwitch* SwitchRow(Engine::Object* parent, const std::string& name, const std::string& titleTerm,
                         const std::string& descriptionTerm, Vec2 position, int animationId, float width = 600) {
    const Vec2 size{width, 124};
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    Engine::Object* o = rt->GetObject();
    Engine::Image* band = UI::CreateImage(o, "Band", size, Style::Hex(0x000000, 0.2f));
    band->SetCornerRadius(22);
    // The texts end a clear gap before the switch's track (its left edge is 148 from the right).
    const float textWidth = size.X - 188;
    const float textX = -size.X / 2 + 24 + textWidth / 2;
    Style::Term(o, "Title", titleTerm, 36, {textWidth, 44}, {textX, 34}, Style::Title(), true, Align::MiddleLeft)
        ->GetComponent<Engine::Text>()
        ->SetBestFit(true, 26);
    // Room for three lines at the smallest size.
    if (!descriptionTerm.empty())
        Paragraph(o, "Description", descriptionTerm, 26, {textWidth, 72}, {textX, -26}, Style::Muted());

    // The track with its knob.
    Engine::RectTransform* track = UI::CreateRect(o, "Switch", {128, 64}, {size.X / 2 - 84, 0});
    Engine::Image* trackImage = UI::CreateImage(track->GetObject(), "Track", {128, 64}, Style::Hex(0x000000, 0.45f));
    trackImage->SetCornerRadius(32);
    trackImage->SetBorder(3.0f, Style::Gold().WithAlpha(0.7f));
    Engine::Image* circle = UI::CreateImage(track->GetObject(), "Circle", {52, 52}, Color::White());
    circle->SetCornerRadius(26);
    circle->SetRaycastTarget(false);
    auto* control = o->AddComponent<SettingSwitch>();
    control->Circle = circle;
    control->CircleRt = circle->GetRectTransform();
    control->CircleAnchoredPositionOffset = 32;
    control->OnColor = Style::Hex(0x4CD964);
    control->OffColor = Style::Hex(0xE5534B);
    control->AnimationId = animationId;
    UIButton* button = o->AddComponent<UIButton>();
    // The track shows the press; the band keeps its own shade.
    button->SetTargetGraphic(trackImage);
    control->Keep(button->OnClick.Connect([control] { control->OnClick(); }));
    control->Button = button;
    return control;
}

// Flips a stored option of the settings controller.
std::function<bool()> Toggle(SettingsController* settings, SettingNames name) {
    return [settings, name] { return settings != nullptr && settings->ToggleBoolSetting(name); };
}

// A sound or music button: its face, its name and its On/Off state.
UIButton* AudioButton(Engine::Object* parent, const std::string& name, const std::string& term, Vec2 position,
                      Engine::Image*& face, Engine::LocalizationComponent*& state) {
    // The button is created with an empty term because its name and its state are two separate
    // texts, one on each side. Both the face and the state pointer are handed back through
    // references to the popup's fields.
    const Vec2 size{280, 96};
    UIButton* button = Style::Button(parent, name, "", size, position, Style::ButtonKind::Quiet);
    // This depends on Style::Button naming a child "Face" that carries an Image; neither lookup is
    // checked, so renaming that child breaks both audio buttons.
    face = button->GetObject()->Find("Face")->GetComponent<Engine::Image>();
    Style::Term(button->GetObject(), "Label", term, 34, {170, 80}, {-40, 2}, Style::Ink(), true, Align::MiddleLeft)
        ->GetComponent<Engine::Text>()
        ->SetBestFit(true, 24);
    // "common/on" is just the starting term. The component is kept in state so that the popup can
    // swap it for the real value.
    state = Style::Term(button->GetObject(), "State", "common/on", 30, {90, 60}, {88, 2}, Color::White(), true);
    state->GetComponent<Engine::Text>()->SetBestFit(true, 22);
    return button;
}

// The width is that of a box centred on the position. The winning-score heading, 620 wide at x
// -330, spans -640 to -20 and leaves the right half free for the audio buttons.
Engine::LocalizationComponent* SectionLabel(Engine::Object* parent, const std::string& term, Vec2 position, float width) {
    Engine::LocalizationComponent* label =
        Style::Term(parent, "Label", term, 34, {width, 50}, position, Style::Gold(), true);
    label->GetComponent<Engine::Text>()->SetBestFit(true, 24);
    return label;
}

Vec2 RectSize(Engine::Object* object) {
    const Engine::RectTransform* rt = Engine::RectTransform::Of(object);
    return rt ? rt->SizeDelta() : Vec2{1380, 780};
}

} // namespace

SettingsPopupsBuilder::Result SettingsPopupsBuilder::Build(Engine::Object* popupLayer, PopupController& popups,
                                                           UIController* table, const PopupServices& services,
                                                           int levelCount) {
    Result result;
    result.Settings = BuildSettings(popupLayer, services, levelCount);
    result.SettingChanged = BuildSettingChanged(popupLayer, services);
    if (table) BuildTableButtons(*table);
    Style::Register(popups, {result.Settings, result.SettingChanged});
    return result;
}

SettingsPopup* SettingsPopupsBuilder::BuildSettings(Engine::Object* parent, const PopupServices& services, int levelCount) {
    const Vec2 size{1380, 1000};
    const Style::Frame frame = Style::BuildFrame(parent, "SettingsPopup", size);
    SettingsPopup* popup = Style::AddPopup<SettingsPopup>(frame);
    popup->Texts = &services.Texts;
    popup->Settings = services.Settings;
    popup->MaxWidth = 1400;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    Style::PinTop(Engine::RectTransform::Of(
                      Style::Term(o, "Title", "settings/title", 62, {800, 86}, {0, 0}, Style::Title(), true)->GetObject()),
                  70);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));

    // Tabs.
    Engine::RectTransform* tabs = UI::CreateRect(o, "Tabs", {1080, 76});
    Style::PinTop(tabs, 160);
    popup->GeneralTabButton = Tab(tabs->GetObject(), "GeneralTab", "settings/tab/general", {-360, 0}, popup->GeneralTabBackground);
    popup->OnlineTabButton = Tab(tabs->GetObject(), "OnlineTab", "multiplayer/title", {0, 0}, popup->OnlineTabBackground);
    popup->AccessibilityTabButton = Tab(tabs->GetObject(), "AccessibilityTab", "accessibility/tab", {360, 0},
                                        popup->AccessibilityTabBackground);
    popup->Keep(popup->AccessibilityTabButton->OnClick.Connect([popup] {
        GamePopupContext::PlaySound(Sfx::CommonTap);
        popup->SelectAccessibilityTab();
    }));
    popup->Keep(popup->GeneralTabButton->OnClick.Connect([popup] {
        GamePopupContext::PlaySound(Sfx::CommonTap);
        popup->SelectTab(false);
    }));
    popup->Keep(popup->OnlineTabButton->OnClick.Connect([popup] {
        GamePopupContext::PlaySound(Sfx::CommonTap);
        popup->SelectTab(true);
    }));
    popup->OnlineTabButton->SetInteractable(false);

    // The general tab: both columns hang from the top of the page.
    Engine::RectTransform* general = UI::CreateRect(o, "GeneralContent", {size.X, 780});
    Style::PinTop(general, 220 + 390);
    popup->GeneralContent = general->GetObject();
    Engine::Object* g = general->GetObject();
    const float top = 390; // y of the page's top edge, from its centre

    SectionLabel(g, "ai-level/title", {0, top - 40}, 1000);
    popup->AILevel = GamePopupsBuilder::BuildAILevelControl(g, services, {0, top - 110}, levelCount > 0 ? levelCount : 5);
    // A long level name takes two lines rather than a tiny size.
    for (AILevelItem* item : popup->AILevel->Items)
        if (item->Text)
            if (auto* text = item->Text->GetComponent<Engine::Text>()) {
                text->SetWrap(true);
                text->SetBestFit(true, 20);
                text->SetLineSpacing(0.9f);
            }

    SectionLabel(g, "settings/winning-score/title", {-330, top - 200}, 620);
    popup->WinningScore = GamePopupsBuilder::BuildWinningScoreControl(g, services, {-330, top - 270}, 3);
    popup->SoundButton = AudioButton(g, "SoundButton", "settings/sound", {185, top - 245}, popup->SoundFace, popup->SoundState);
    popup->MusicButton = AudioButton(g, "MusicButton", "settings/music", {475, top - 245}, popup->MusicFace, popup->MusicState);
    popup->Keep(popup->SoundButton->OnClick.Connect([popup] { popup->OnSound(); }));
    popup->Keep(popup->MusicButton->OnClick.Connect([popup] { popup->OnMusic(); }));

    popup->StraightGinSwitch = SwitchRow(g, "StraightGin", "settings/straight-gin/title", "settings/straight-gin/description",
                                         {-330, top - 390}, 10550, 630);
    popup->ConfirmCardSwitch = SwitchRow(g, "ConfirmCard", "settings/confirm-card/title", "settings/confirm-card/description",
                                         {330, top - 390}, 10551, 630);
    popup->CardsTooltipSwitch = SwitchRow(g, "CardRemainingTooltip", "settings/cards-tooltip/title",
                                          "settings/cards-tooltip/description", {-330, top - 520}, 10552, 630);
    popup->HintSwitch =
        SwitchRow(g, "Hint", "settings/hint/title", "settings/hint/description", {330, top - 520}, 10553, 630);
    popup->StraightGinSwitch->Toggle = Toggle(services.Settings, SettingNames::StraightGin);
    popup->ConfirmCardSwitch->Toggle = Toggle(services.Settings, SettingNames::ConfirmCard);
    popup->CardsTooltipSwitch->Toggle = Toggle(services.Settings, SettingNames::CardRemainingTooltip);
    popup->HintSwitch->Toggle = Toggle(services.Settings, SettingNames::Hint);
    for (SettingSwitch* control : {popup->StraightGinSwitch, popup->ConfirmCardSwitch, popup->CardsTooltipSwitch,
                                   popup->HintSwitch})
        control->ColorAnimationDuration = popup->AnimationDuration;

    UIButton* help = Style::Button(g, "HelpButton", "common/how-to-play", {400, 96}, {-440, top - 660},
                                   Style::ButtonKind::Secondary);
    popup->Keep(help->OnClick.Connect([popup] { popup->OnHelp(); }));
    // The language: its name over the language's own name; shown once the languages are handed in.
    popup->LanguageButton = Style::Button(g, "LanguageButton", "", {400, 96}, {0, top - 660}, Style::ButtonKind::Quiet);
    Style::Term(popup->LanguageButton->GetObject(), "Label", "common/language", 24, {360, 32}, {0, 22}, Style::Gold(), true);
    popup->LanguageButtonName =
        Style::Label(popup->LanguageButton->GetObject(), "Name", "", 34, {360, 46}, {0, -14}, Color::White(), true);
    popup->Keep(popup->LanguageButton->OnClick.Connect([popup] {
        GamePopupContext::PlaySound(Sfx::CommonTap);
        popup->ShowLanguages();
    }));
    popup->LanguageButton->GetObject()->SetActive(false);
    UIButton* privacy = Style::Button(g, "PrivacyPolicyButton", "settings/privacy-policy", {400, 96}, {440, top - 660},
                                      Style::ButtonKind::Quiet);
    popup->Keep(privacy->OnClick.Connect([popup] { popup->OnPrivacyPolicy(); }));
    popup->PrivacyNotice = Style::Term(g, "PrivacyNotice", "", 24, {1240, 60}, {0, top - 745}, Style::Ink());
    popup->PrivacyNotice->GetComponent<Engine::Text>()->SetWrap(true);
    popup->PrivacyNotice->GetComponent<Engine::Text>()->SetBestFit(true, 20);
    popup->PrivacyNotice->GetObject()->SetActive(false);

    // The online-play tab: its controls stay disabled until online play hands in its hooks.
    Engine::RectTransform* online = UI::CreateRect(o, "OnlineContent", {size.X, 780});
    Style::PinTop(online, 220 + 390);
    popup->OnlineContent = online->GetObject();
    Engine::Object* n = online->GetObject();
    SectionLabel(n, "settings/player-name", {0, top - 40}, 1000);
    Engine::Image* field = UI::CreateImage(n, "PlayerNameField", {700, 90}, Style::Hex(0x000000, 0.35f));
    field->GetRectTransform()->SetAnchoredPosition({0, top - 120});
    field->SetCornerRadius(20);
    field->SetBorder(2.0f, Style::Gold().WithAlpha(0.6f));
    popup->PlayerNameText = Style::Label(field->GetObject(), "Text", "", 40, {660, 80}, {0, 0}, Style::Ink(), false);
    popup->PlayerNameText->SetBestFit(true, 24);
    popup->PlayerNamePlaceholder = Style::Label(field->GetObject(), "Placeholder", "", 40, {660, 80}, {0, 0}, Style::Muted().WithAlpha(0.7f), false);
    popup->PlayerNamePlaceholder->SetBestFit(true, 24);
    popup->PlayerNamePlaceholder->SetRaycastTarget(false);
    popup->PlayerNameField = field->GetObject()->AddComponent<Engine::TextField>();
    popup->PlayerNameField->Label = popup->PlayerNameText;
    popup->PlayerNameField->Placeholder = popup->PlayerNamePlaceholder;
    popup->PlayerNameField->Caret = UI::CreateImage(popup->PlayerNameText->GetObject(), "Caret", {4, 50}, Style::Ink());
    popup->PlayerNameField->MaxLength = SettingsPopup::PlayerNameMaxLength;
    popup->PlayerNameField->SetInteractable(false);
    popup->Keep(popup->PlayerNameField->EditEnded.Connect([popup](const std::string& name) { popup->OnPlayerNameEdited(name); }));
    popup->EmojisSwitch = SwitchRow(n, "OpponentEmojis", "multiplayer/emojis", "", {0, top - 270}, 10440, 700);
    popup->EmojisSwitch->ColorAnimationDuration = popup->AnimationDuration;
    popup->EmojisSwitch->Toggle = [popup] {
        return popup->Online().ToggleEmojis ? popup->Online().ToggleEmojis() : false;
    };
    // Online play from where its settings are, saying first that a video comes before the game.
    popup->PlayOnlineButton = Style::Button(n, "PlayOnlineButton", "online/choose/online", {520, 104}, {0, top - 430},
                                            Style::ButtonKind::Primary);
    popup->Keep(popup->PlayOnlineButton->OnClick.Connect([popup] { popup->OnPlayOnline(); }));
    popup->PlayOnlineButton->SetInteractable(false);
    Engine::LocalizationComponent* note =
        Style::Term(n, "VideoNote", "multiplayer/watch-ad-to-play", 30, {900, 50}, {0, top - 520}, Style::Muted());
    note->GetComponent<Engine::Text>()->SetBestFit(true, 20);
    popup->OnlineContent->SetActive(false);
    BuildAccessibilityTab(*popup, services, o, size.X);
    return popup;
}

void SettingsPopupsBuilder::BuildAccessibilityTab(SettingsPopup& popup, const PopupServices& services,
                                                  Engine::Object* page, float width) {
    Engine::RectTransform* rt = UI::CreateRect(page, "AccessibilityContent", {width, 780});
    Style::PinTop(rt, 220 + 390);
    popup.AccessibilityContent = rt->GetObject();
    Engine::Object* a = rt->GetObject();
    const float top = 390;
    Paragraph(a, "Intro", "accessibility/intro", 30, {1200, 60}, {0, top - 40}, Style::Muted(), Align::MiddleCenter);
    struct Row {
        SettingNames Name;
        const char* Key;
    };
    const Row rows[] = {{SettingNames::LargeCards, "large-cards"},
                        {SettingNames::FourColorDeck, "four-colour"},
                        {SettingNames::HighContrast, "high-contrast"},
                        {SettingNames::MeldPatterns, "meld-patterns"},
                        {SettingNames::ReducedMotion, "reduced-motion"}};
    int index = 0;
    for (const Row& row : rows) {
        const std::string key = row.Key;
        const Vec2 position{index % 2 == 0 ? -330.0f : 330.0f, top - 150 - 130.0f * static_cast<float>(index / 2)};
        SettingSwitch* control = SwitchRow(a, std::string(SettingNamesName(row.Name)), "accessibility/" + key + "/title",
                                           "accessibility/" + key + "/description", position, 10554 + index, 630);
        control->Toggle = Toggle(services.Settings, row.Name);
        control->ColorAnimationDuration = popup.AnimationDuration;
        popup.AccessibilitySwitches.emplace_back(row.Name, control);
        ++index;
    }
    // Beside the last option: the music's quiet while another window has the keyboard (the media
    // controller keeps it).
    popup.MuteMusicUnfocusedSwitch =
        SwitchRow(a, "MuteMusicWhenUnfocused", "settings/mute-music-unfocused/title",
                  "settings/mute-music-unfocused/description", {330, top - 150 - 130.0f * 2}, 10560, 630);
    popup.MuteMusicUnfocusedSwitch->Toggle = [] {
        MediaController* media = MediaController::Existing();
        return media != nullptr && media->ToggleMuteMusicWhenUnfocused();
    };
    popup.MuteMusicUnfocusedSwitch->ColorAnimationDuration = popup.AnimationDuration;
    popup.AccessibilityContent->SetActive(false);
}

void SettingsPopupsBuilder::BuildLanguageChoice(SettingsPopup& popup,
                                                const std::vector<Engine::Localization::Language>& languages) {
    if (popup.GeneralContent == nullptr || popup.LanguageContent != nullptr || languages.empty()) return;
    Engine::RectTransform* rt = UI::CreateRect(popup.GeneralContent->Parent(), "LanguageContent",
                                               RectSize(popup.GeneralContent));
    Style::PinTop(rt, 220 + 390);
    popup.LanguageContent = rt->GetObject();
    Engine::Object* l = rt->GetObject();
    const float top = 390;
    SectionLabel(l, "common/language", {0, top - 40}, 1000);
    // Five to a row, in the table's order.
    constexpr int Columns = 5;
    const Vec2 button{236, 92};
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const Engine::Localization::Language& language = languages[i];
        const int column = static_cast<int>(i) % Columns;
        const int row = static_cast<int>(i) / Columns;
        const Vec2 position{(static_cast<float>(column) - (Columns - 1) / 2.0f) * 252.0f,
                            top - 150 - 112.0f * static_cast<float>(row)};
        UIButton* choice = Style::Button(l, "Language-" + language.Code, "", button, position, Style::ButtonKind::Quiet);
        Engine::Text* label = Style::Label(choice->GetObject(), "Label", language.NativeName, 32,
                                           {button.X - 24, button.Y - 8}, {0, 2}, Color::White(), true);
        const std::string code = language.Code;
        SettingsPopup* owner = &popup;
        owner->Keep(choice->OnClick.Connect([owner, code] { owner->OnLanguageChosen(code); }));
        popup.LanguageChoices.push_back({language.Code, language.NativeName, choice,
                                         choice->GetObject()->Find("Face")->GetComponent<Engine::Image>(), label});
    }
    const float rows = static_cast<float>((languages.size() + Columns - 1) / Columns);
    UIButton* back = Style::Button(l, "BackButton", "common/back", {340, 96}, {0, top - 150 - 112.0f * rows - 40},
                                   Style::ButtonKind::Secondary);
    SettingsPopup* owner = &popup;
    owner->Keep(back->OnClick.Connect([owner] {
        GamePopupContext::PlaySound(Sfx::CommonTap);
        owner->SelectTab(false);
    }));
    popup.LanguageContent->SetActive(false);
}

SettingChangedPopup* SettingsPopupsBuilder::BuildSettingChanged(Engine::Object* parent, const PopupServices& services) {
    const Vec2 size{940, 600};
    const Style::Frame frame = Style::BuildFrame(parent, "SettingChangedPopup", size);
    SettingChangedPopup* popup = Style::AddPopup<SettingChangedPopup>(frame);
    popup->Texts = &services.Texts;
    popup->Settings = services.Settings;
    popup->Computer = services.Computer;
    popup->MaxWidth = 960;
    popup->CanBeHiddenByBackButton = true;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    popup->Title = Style::Term(o, "Title", "", 60, {720, 86}, {0, 0}, Style::Title(), true);
    popup->Title->GetComponent<Engine::Text>()->SetBestFit(true, 40);
    Style::PinTop(Engine::RectTransform::Of(popup->Title->GetObject()), 80);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));
    popup->Description = Paragraph(o, "Description", "", 40, {800, 130}, {0, 0}, Style::Ink(), Align::MiddleCenter);
    Style::PinTop(Engine::RectTransform::Of(popup->Description->GetObject()), 215);
    Engine::LocalizationComponent* question =
        Paragraph(o, "Question", "popup/setting-changed/question", 40, {800, 70}, {0, 0}, Style::Title(), Align::MiddleCenter);
    Style::PinTop(Engine::RectTransform::Of(question->GetObject()), 330);

    UIButton* later = Style::Button(o, "CloseButtonBottom", "common/close", {340, 104}, {-200, 0}, Style::ButtonKind::Quiet);
    Style::PinTop(later->Area(), 470);
    popup->Keep(later->OnClick.Connect([popup] { popup->OnClose(); }));
    // Enter keeps the game: a new one is chosen on purpose.
    popup->DefaultButton = later->GetObject();
    UIButton* newGame = Style::Button(o, "NewGameButton", "common/new-game", {340, 104}, {200, 0}, Style::ButtonKind::Primary);
    Style::PinTop(newGame->Area(), 470);
    popup->Keep(newGame->OnClick.Connect([popup] { popup->OnNewGame(); }));
    return popup;
}

void SettingsPopupsBuilder::BuildTableButtons(UIController& table) {
    const TableWidgets& widgets = table.Widgets();
    GameScreen* screen = &widgets.GameScreen();
    Engine::Object* parent = screen->GetObject();
    // The settings button sits in the top corner, next to the new-game button.
    UIButton* settings = Style::Button(parent, "SettingsButton", "", {96, 96}, {590, 480}, Style::ButtonKind::Secondary);
    Style::Label(settings->GetObject(), "Icon", "\u2699", 60, {96, 96}, {0, 4}, Color::White(), true);
    screen->Keep(settings->OnClick.Connect([screen] { screen->OnSettings(); }));
    // The remaining-cards panel closes with its own "x" in its corner.
    {
        RemainingCardsControl* panel = &widgets.RemainingCardsControl();
        UIButton* close = Style::Button(panel->GetObject(), "CloseButton", "", {56, 56}, {0, 0}, Style::ButtonKind::Quiet);
        Engine::RectTransform* rt = close->Area();
        rt->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rt->SetPivot({0.5f, 0.5f});
        rt->SetAnchoredPosition({-6, -6});
        Style::Label(close->GetObject(), "Cross", "\u00D7", 44, {56, 56}, {0, 3}, Style::Ink(), true);
        panel->Keep(close->OnClick.Connect([panel] { panel->OnClose(); }));
    }
    // A tap on the score panel opens the scoreboard.
    {
        Engine::Object* panel = widgets.ScoreControl().GetObject();
        if (auto* image = panel->GetComponent<Engine::Image>()) image->SetRaycastTarget(true);
        UIButton* button = panel->AddComponent<UIButton>();
        screen->Keep(button->OnClick.Connect([screen] { screen->OnShowScore(); }));
    }
}

} // namespace CorvaneLab
