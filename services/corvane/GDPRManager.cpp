#include "services/corvane/GDPRManager.h"

#include <algorithm>
#include <utility>

#include "common/CommonLogger.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "services/corvane/Settings.h"
#include "storage/IGameStorage.h"
#include "table/GamePopupStyle.h"
#include "ui/UIButton.h"

namespace Corvane {
namespace {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Style = CorvaneLab::GamePopupStyle;

// Above everything, the stand-in advertisements included.
constexpr int CanvasOrder = 1000;
// The popup is laid out on a reference 400 units tall; drawn at 2.7 times that many units, the same
// picture, so its texts are measured at the sizes they are drawn at.
constexpr float U = 2.7f;

} // namespace

void GDPRManager::OnConsentRequested(CorvaneLab::IGameStorage& storage, Engine::Localization& texts) {
    if (storage.HasKey(ConsentKey) || _instance != nullptr) return;
    Engine::Scene* scene = Engine::Scene::Active();
    if (scene == nullptr) return;
    const Settings& settings = Settings::Current();
    scene->CreateObject(ObjectName)
        ->AddComponent<GDPRManager>(storage, texts, settings.TermsOfServiceUrl, settings.PrivacyPolicyUrl);
}

GDPRManager::GDPRManager(CorvaneLab::IGameStorage& storage, Engine::Localization& texts, std::string termsUrl,
                         std::string privacyUrl)
    : _storage(storage), _texts(texts), _termsUrl(std::move(termsUrl)), _privacyUrl(std::move(privacyUrl)) {}

void GDPRManager::Awake() {
    _instance = this;
    _language = _texts.CurrentLanguageCode();
    _showingGDPR = true;
    BuildPopup();
    CommonLogger::Log("Consent asked for in language {0}", _language);
}

// The canvas is an object of its own in the scene, so it has to be destroyed here explicitly.
// Clearing _instance lets a later request open the popup again.
void GDPRManager::OnDestroy() {
    if (_instance == this) _instance = nullptr;
    if (_canvas) _canvas->Destroy();
    _canvas = nullptr;
    _showingGDPR = false;
}

void GDPRManager::BuildPopup() {
    Engine::Scene* scene = GetScene();
    if (scene == nullptr) return;
    // A small reference height, so the popup reads the same on any window.
    const float width = static_cast<float>(std::max(1, Engine::DeviceInfo::ScreenWidth()));
    const float height = static_cast<float>(std::max(1, Engine::DeviceInfo::ScreenHeight()));
    Engine::Canvas* canvas = UI::CreateCanvas(*scene, "GDPRCanvas", {(width / height * 400.0f + 230.0f) * U, 400.0f * U}, 0.0f);
    canvas->SetSortOrder(CanvasOrder);
    _canvas = canvas->GetObject();
    Engine::Image* shade = UI::CreateImage(_canvas, "Shade", {100, 100}, Style::Hex(0x000000, 0.7f));
    shade->GetRectTransform()->Stretch();

    Engine::Image* panel = UI::CreateImage(_canvas, "Panel", {500 * U, 360 * U}, Color::White());
    panel->SetGradient(Engine::Gradient{Style::Hex(0x2F7D4F), Style::Hex(0x143F28)});
    panel->SetCornerRadius(22 * U);
    panel->SetBorder(2.5f * U, Style::Gold());
    Engine::Object* p = panel->GetObject();
    // Each text follows the table's language; the message's {1} and {2} are the two addresses.
    const auto bind = [this](Engine::Text* text, const char* term) {
        auto* localized = text->GetObject()->AddComponent<Engine::LocalizationComponent>(_texts);
        localized->SetParameter("1", _termsUrl);
        localized->SetParameter("2", _privacyUrl);
        localized->SetTerm(term);
        return text;
    };
    _title = bind(Style::Label(p, "Title", "", 30 * U, {440 * U, 50 * U}, {0, 132 * U}, Style::Title(), true),
                  "consent/title");
    // The message fills the middle of the panel at a size read at arm's length; a long language wraps
    // to more lines before it shrinks.
    _description = Style::Label(p, "Description", "", 21 * U, {440 * U, 180 * U}, {0, 12 * U}, Style::Ink());
    _description->SetWrap(true);
    _description->SetBestFit(true, 17 * U);
    _description->SetLineSpacing(1.1f);
    _description->SetRichText(true);
    _description->SetRaycastTarget(true); // its links take taps
    Keep(_description->LinkClicked.Connect([](const std::string& url) { Engine::DeviceInfo::OpenUrl(url); }));
    bind(_description, "consent/message");

    CorvaneLab::UIButton* accept = Style::Button(p, "AcceptButton", "", {220 * U, 52 * U}, {0, -130 * U}, Style::ButtonKind::Primary);
    _button = bind(Style::Label(accept->GetObject(), "Label", "", 24 * U, {206 * U, 46 * U}, {0, 1}, Style::Hex(0x4A2A00), true),
                   "consent/accept");
    Keep(accept->OnClick.Connect([this] { Accept(); }));
}

void GDPRManager::Accept() {
    // Stored and committed before the popup goes, so that a request arriving afterwards finds the
    // key and returns.
    _storage.SetInt(ConsentKey, 1);
    _storage.CommitChanges();
    CommonLogger::Log("Consent given");
    GetObject()->Destroy(); // the popup goes with it
    // The flag is static, so writing it after Destroy does not touch this object, and it is down
    // when Accept returns whether or not OnDestroy has run yet.
    _showingGDPR = false;
}

} // namespace Corvane
