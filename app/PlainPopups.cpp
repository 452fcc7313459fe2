/*
 * Builds one reusable dialog and refills it for each message. Build creates the objects once and
 * leaves them hidden; Show sets the texts, stores the two actions and brings the dialog up; a tap
 * hides it and then runs the stored action. Because there is a single dialog, a second Show
 * replaces the first, whose actions are then never run.
 */
#include "app/PlainPopups.h"

#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace CorvaneLab {
namespace UI = Engine::UiBuilder;
using Engine::Color;

namespace {
// The caption is looked up by the child name "label", so it depends on how the builder names it.
// Null when there is no such child or it has no Text; callers then skip the caption.
Engine::Text* Label(Engine::Button* button) {
    Engine::Object* label = button->GetObject()->Find("label");
    return label ? label->GetComponent<Engine::Text>() : nullptr;
}
} // namespace

// Must run before Show, which does nothing without _root. It is meant to run once, as a second
// call would create another set of objects and leave the first under the layer.
void PlainPopups::Build(Engine::Object* layer) {
    Engine::RectTransform* root = UI::CreateRect(layer, "PlainPopup");
    root->Stretch();
    _root = root->GetObject();
    // The shade takes every tap, so the table cannot be played under a dialog.
    Engine::Image* shade = UI::CreateImage(_root, "Shade", {100, 100}, Color{0.0f, 0.0f, 0.0f, 0.55f});
    shade->GetRectTransform()->Stretch();
    // Created after the shade, so it is the later sibling of the two.
    Engine::Image* panel = UI::CreateImage(_root, "Panel", {960, 600}, Color{0.98f, 0.96f, 0.90f, 1.0f});
    panel->SetCornerRadius(36);
    Engine::Object* p = panel->GetObject();
    _title = UI::CreateText(p, "Title", "", 60, {880, 100}, Color{0.12f, 0.25f, 0.16f, 1.0f});
    _title->GetRectTransform()->SetAnchoredPosition({0, 220});
    _body = UI::CreateText(p, "Body", "", 40, {860, 300}, Color{0.15f, 0.15f, 0.15f, 1.0f});
    _body->GetRectTransform()->SetAnchoredPosition({0, 20});
    _primary = UI::CreateButton(p, "Primary", "", {360, 110}, Color{0.16f, 0.48f, 0.27f, 1.0f});
    _primary->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0, -210});
    _secondary = UI::CreateButton(p, "Secondary", "", {300, 110}, Color{0.55f, 0.55f, 0.55f, 1.0f});
    _secondary->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({200, -210});
    for (Engine::Button* button : {_primary, _secondary}) {
        if (Engine::Text* text = Label(button)) {
            text->SetFontSize(44);
            text->SetColor(Color::White());
        }
    }
    _primary->OnClick.Subscribe([this] {
        // The action is copied and the dialog hidden before it runs, because the action may itself
        // call Show. That would overwrite _onPrimary while it is executing, and hiding afterwards
        // would close the new dialog.
        std::function<void()> action = _onPrimary;
        Hide();
        if (action) action();
    });
    // Same order as for the primary button, for the same reason.
    _secondary->OnClick.Subscribe([this] {
        std::function<void()> action = _onSecondary;
        Hide();
        if (action) action();
    });
    _root->SetActive(false);
}

void PlainPopups::Show(const std::string& title, const std::string& body, const std::string& primary,
                       std::function<void()> onPrimary, const std::string& secondary,
                       std::function<void()> onSecondary) {
    if (_root == nullptr) return;
    _title->SetText(title);
    _body->SetText(body);
    if (Engine::Text* text = Label(_primary)) text->SetText(primary);
    _onPrimary = std::move(onPrimary);
    _onSecondary = std::move(onSecondary);
    // An empty secondary caption means a one-button dialog; onSecondary is still stored but its
    // button is inactive.
    const bool two = !secondary.empty();
    if (two) {
        if (Engine::Text* text = Label(_secondary)) text->SetText(secondary);
    }
    _secondary->GetObject()->SetActive(two);
    // Set on each Show because the dialog is reused: x is -200 beside a second button at 200, and
    // 0 when the primary stands alone.
    _primary->GetComponent<Engine::RectTransform>()->SetAnchoredPosition({two ? -200.0f : 0.0f, -210});
    _root->SetActive(true);
    // Moves the dialog behind no sibling that was added to the layer since Build.
    _root->SetAsLastSibling();
}

// Runs neither action and leaves both stored until the next Show.
void PlainPopups::Hide() {
    if (_root) _root->SetActive(false);
}

// Reports the dialog's own active flag, and false before Build.
bool PlainPopups::IsShowing() const { return _root && _root->ActiveSelf(); }

} // namespace CorvaneLab
