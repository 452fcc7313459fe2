/*
 * Builds the shared widgets of the popups as plain object trees and returns pointers into them.
 * BuildFrame makes the nested rectangles and Attach hands them to a popup; the popup's own labels,
 * buttons and lines are then added under the content. Term and Button build on Label, so its text
 * settings reach them too and a caller that wants others must change them afterwards. Nothing is
 * kept between calls, and Register comes last, once the popups are wired.
 */
#include "table/GamePopupStyle.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/Popup.h"
#include "ui/PopupBackground.h"
#include "ui/PopupController.h"
#include "ui/UIButton.h"

namespace CorvaneLab {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Engine::Vec2;

// Each byte is shifted down, masked and divided by 255: 0xE3C98A gives 227, 201 and 138, or about
// 0.89, 0.79 and 0.54. Alpha is separate and the top byte of rgb is ignored.
Color GamePopupStyle::Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

GamePopupStyle::Frame GamePopupStyle::BuildFrame(Engine::Object* parent, const std::string& name, Vec2 panelSize) {
    Frame frame;
    Engine::RectTransform* root = UI::CreateRect(parent, name);
    root->Stretch();
    frame.Root = root->GetObject();

    frame.Background = UI::CreateImage(frame.Root, "Background", {100, 100}, Color::Black());
    frame.Background->GetRectTransform()->Stretch();
    // Well beyond the reference area, so wide windows are dimmed edge to edge.
    frame.Background->GetRectTransform()->SetSizeDelta({4000, 4000});
    frame.Background->GetObject()->AddComponent<PopupBackground>();

    frame.Body = UI::CreateRect(frame.Root, "Body", panelSize);
    Engine::RectTransform* content = UI::CreateRect(frame.Body->GetObject(), "Content", panelSize);
    content->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition({0, 0});
    frame.Content = content;

    // Shadow, rim and panel are siblings created from back to front. Keep this order, or the rim
    // would cover the felt.
    Engine::Image* shadow = UI::CreateImage(content->GetObject(), "Shadow", panelSize, Hex(0x000000, 0.45f));
    shadow->GetRectTransform()->Stretch();
    shadow->GetRectTransform()->SetSizeDelta({16, 16});
    shadow->GetRectTransform()->SetAnchoredPosition({0, -14});
    shadow->SetCornerRadius(46);
    shadow->SetRaycastTarget(false);

    // The rim is a gold plate just behind the felt, so it follows the panel's size.
    Engine::Image* rim = UI::CreateImage(content->GetObject(), "Rim", panelSize, Color::White());
    rim->GetRectTransform()->Stretch();
    rim->SetGradient(Engine::Gradient{Hex(0xF6E3A6), Hex(0xB08A3E)});
    rim->SetCornerRadius(40);

    frame.Panel = UI::CreateImage(content->GetObject(), "Panel", panelSize, Color::White());
    frame.Panel->GetRectTransform()->Stretch();
    // On a stretched rectangle the size delta is added to the parent's size, so -12 leaves 6 units
    // of rim showing on each side. The corner radius drops by the same 6, from 40 to 34, which
    // keeps the rim evenly wide round the corners.
    frame.Panel->GetRectTransform()->SetSizeDelta({-12, -12});
    frame.Panel->SetGradient(Engine::Gradient{Hex(0x236A44), Hex(0x0E3A24)});
    frame.Panel->SetCornerRadius(34);
    frame.Panel->SetBorder(2.0f, Hex(0x0A2416, 0.8f));
    return frame;
}

void GamePopupStyle::Attach(Popup& popup, const Frame& frame) {
    popup.Background = frame.Background;
    popup.UIContainer = frame.Body;
    popup.PopupContent = frame.Content;
}

Engine::Text* GamePopupStyle::Label(Engine::Object* parent, const std::string& name, const std::string& value,
                                    float size, Vec2 box, Vec2 position, Color colour, bool bold,
                                    Engine::TextAlignment alignment) {
    Engine::Text* text = UI::CreateText(parent, name, value, size, box, colour);
    text->GetRectTransform()->SetAnchoredPosition(position);
    text->SetBold(bold);
    text->SetAlignment(alignment);
    text->SetRaycastTarget(false);
    text->SetWrap(false);
    // Best fit may shrink the text to 60 percent of its nominal size, so a label of 30 goes no
    // lower than 18. With wrapping off, this is what makes a longer translation fit its box.
    text->SetBestFit(true, size * 0.6f);
    return text;
}

Engine::LocalizationComponent* GamePopupStyle::Term(Engine::Object* parent, const std::string& name,
                                                    const std::string& term, float size, Vec2 box, Vec2 position,
                                                    Color colour, bool bold, Engine::TextAlignment alignment) {
    Engine::Text* text = Label(parent, name, "", size, box, position, colour, bold, alignment);
    auto* localized = text->GetObject()->AddComponent<Engine::LocalizationComponent>();
    // An empty term leaves the label blank, for text whose term is chosen only when the popup is
    // shown.
    if (!term.empty()) localized->SetTerm(term);
    return localized;
}

void GamePopupStyle::Register(PopupController& popups, const std::vector<Popup*>& added) {
    std::vector<Popup*> all = popups.Popups();
    all.insert(all.end(), added.begin(), added.end());
    // The controller's list is replaced as a whole, so it is set from a copy that holds the old
    // popups first. The loop below goes over the added ones only, so that popups already set up
    // are not initialized again.
    popups.SetPopups(all);
    if (popups.IsStarted())
        for (Popup* popup : added) popup->Initialize();
}

UIButton* GamePopupStyle::Button(Engine::Object* parent, const std::string& name, const std::string& term, Vec2 size,
                                 Vec2 position, ButtonKind kind) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    Engine::Object* object = rt->GetObject();
    Engine::Image* shadow = UI::CreateImage(object, "Shadow", size, Hex(0x000000, 0.35f));
    shadow->GetRectTransform()->SetAnchoredPosition({0, -6});
    // A radius of half the height rounds the ends fully: a button 104 high gets 52, and the square
    // 84 by 84 close button becomes a circle.
    shadow->SetCornerRadius(size.Y / 2);
    shadow->SetRaycastTarget(false);
    Engine::Image* body = UI::CreateImage(object, "Face", size, Color::White());
    body->SetCornerRadius(size.Y / 2);
    Color ink = Color::White();
    switch (kind) {
    case ButtonKind::Primary:
        body->SetGradient(Engine::Gradient{Hex(0xFFDD7A), Hex(0xE09A1E)});
        body->SetBorder(3.0f, Hex(0xFFF4D0, 0.9f));
        ink = Hex(0x4A2A00);
        break;
    case ButtonKind::Secondary:
        body->SetGradient(Engine::Gradient{Hex(0x4F8DB5), Hex(0x245170)});
        body->SetBorder(3.0f, Hex(0xFFFFFF, 0.55f));
        break;
    case ButtonKind::Quiet:
        body->SetGradient(Engine::Gradient{Hex(0x3B4A42), Hex(0x222D27)});
        body->SetBorder(3.0f, Hex(0xFFFFFF, 0.35f));
        break;
    }
    // Without a term the button has no label and the caller draws its own, as CloseButton does
    // with its cross. The label's size follows the height: 104 gives about 48.
    if (!term.empty()) {
        auto* label = Term(object, "Label", term, size.Y * 0.46f, {size.X - 30, size.Y - 8}, {0, 2}, ink, true);
        label->GetObject()->SetName("Label");
    }
    UIButton* button = object->AddComponent<UIButton>();
    // The button component sits on the outer object, so the face is named as its graphic; the
    // shadow is no raycast target and stays out of the pointer's way.
    button->SetTargetGraphic(body);
    button->SpamClickingProtection = true;
    return button;
}

UIButton* GamePopupStyle::CloseButton(Engine::RectTransform* content) {
    UIButton* button = Button(content->GetObject(), "CloseButton", "", {84, 84}, {0, 0}, ButtonKind::Quiet);
    Engine::RectTransform* rt = button->Area();
    // With anchor and pivot both in the top-right corner, the offset of -18 is the gap between the
    // button's edges and the content's, whatever the panel's size.
    rt->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rt->SetAnchoredPosition({-18, -18});
    rt->SetPivot({1.0f, 1.0f});
    Label(button->GetObject(), "Cross", "\u00D7", 64, {84, 84}, {0, 4}, Ink(), true);
    return button;
}

Engine::Image* GamePopupStyle::Divider(Engine::Object* parent, float width, Vec2 position) {
    Engine::Image* line = UI::CreateImage(parent, "Divider", {width, 3}, Gold().WithAlpha(0.55f));
    line->GetRectTransform()->SetAnchoredPosition(position);
    line->SetCornerRadius(1.5f);
    line->SetRaycastTarget(false);
    return line;
}

Engine::AlphaGroup* GamePopupStyle::Line(Engine::Object* parent, const std::string& name, Vec2 size, Vec2 position) {
    Engine::RectTransform* rt = UI::CreateRect(parent, name, size, position);
    Engine::AlphaGroup* group = rt->GetObject()->AddComponent<Engine::AlphaGroup>();
    return group;
}

Engine::Tween GamePopupStyle::WriteIn(Engine::Text* text, const std::string& value, double duration, int animationId) {
    if (text == nullptr) return {};
    // Cleared at once rather than by the tween, so the old value is not seen before the writing
    // starts.
    text->SetText("");
    Engine::Tween tween = text->DoText(value, duration);
    tween.SetId(animationId);
    return tween;
}

Engine::Tween GamePopupStyle::FadeIn(Engine::AlphaGroup* group, double duration, int animationId) {
    if (group == nullptr) return {};
    // The fade starts from the group's present alpha. A line that should appear from nothing must
    // be set to 0 beforehand.
    Engine::Tween tween = group->DoFade(1.0f, duration);
    tween.SetId(animationId);
    return tween;
}

void GamePopupStyle::PinTop(Engine::RectTransform* rect, float offsetFromTop) {
    // The position is read before the anchors change, to keep x; y is replaced by the offset,
    // negative because y points up. The pivot is left alone, so for a centred rectangle the offset
    // is measured to its middle: 90 high at 78 spans 33 to 123 below the edge.
    const Vec2 position = rect->AnchoredPosition();
    rect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect->SetAnchoredPosition({position.X, -offsetFromTop});
}

void GamePopupStyle::PinBottom(Engine::RectTransform* rect, float offsetFromBottom) {
    const Vec2 position = rect->AnchoredPosition();
    rect->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect->SetAnchoredPosition({position.X, offsetFromBottom});
}

Engine::AlphaGroup* GamePopupStyle::NoAdsNotice(Engine::RectTransform* content, float fromBottom) {
    Engine::AlphaGroup* group = Line(content->GetObject(), "NoAdsAvailable", {760, 70}, {0, 0});
    PinBottom(Engine::RectTransform::Of(group->GetObject()), fromBottom);
    Engine::Image* back = UI::CreateImage(group->GetObject(), "Back", {760, 70}, Hex(0x3A1010, 0.85f));
    back->SetCornerRadius(35);
    back->SetRaycastTarget(false);
    Engine::LocalizationComponent* text = Term(group->GetObject(), "Text", "online/no-ads", 30, {720, 60}, {0, 0}, Ink());
    text->GetComponent<Engine::Text>()->SetBestFit(true, 18);
    group->SetBlocksRaycasts(false);
    // Hidden twice over: the popup has to activate the object as well as raise its alpha. Raycasts
    // stay off, so the notice cannot take clicks meant for a button near it.
    group->SetAlpha(0);
    group->GetObject()->SetActive(false);
    return group;
}

} // namespace CorvaneLab
