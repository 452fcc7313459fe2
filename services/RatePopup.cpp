#include "services/RatePopup.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/RateController.h"
#include "table/GamePopupStyle.h"
#include "ui/UIButton.h"

namespace CorvaneLab {
namespace {

using Style = GamePopupStyle;
using Engine::Vec2;

} // namespace

RatePopup* RatePopup::Build(Engine::Object* parent, RateController* rate) {
    const Vec2 size{880, 430};
    const Style::Frame frame = Style::BuildFrame(parent, "RatePopup", size);
    RatePopup* popup = frame.Root->AddComponent<RatePopup>();
    popup->_rate = rate;
    Style::Attach(*popup, frame);
    popup->MaxWidth = 900;
    popup->CanBeHiddenByBackButton = true;
    popup->ContentCollapsedHeight = size.Y;
    Engine::RectTransform* content = frame.Content;
    Engine::Object* o = content->GetObject();

    Style::PinTop(Engine::RectTransform::Of(
                      Style::Term(o, "Title", "services/rate/title", 56, {620, 90}, {0, 0}, Style::Title(), true)->GetObject()),
                  80);
    Engine::Text* message =
        Style::Term(o, "Message", "services/rate/message", 38, {740, 110}, {0, 0}, Style::Ink())->GetComponent<Engine::Text>();
    message->SetWrap(true);
    Style::PinTop(Engine::RectTransform::Of(message->GetObject()), 175);
    UIButton* close = Style::CloseButton(content);
    popup->Keep(close->OnClick.Connect([popup] { popup->OnClose(); }));

    for (int i = 0; i < StarCount; ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * 130.0f;
        UIButton* star = Style::Button(o, "Star" + std::to_string(i + 1), "", {120, 120}, {x, 0}, Style::ButtonKind::Quiet);
        Style::PinTop(star->Area(), 310);
        popup->Stars[static_cast<std::size_t>(i)] =
            Style::Label(star->GetObject(), "Glyph", "\u2605", 96, {120, 120}, {0, 4}, popup->EmptyStarColor);
        const std::int32_t number = i + 1;
        popup->Keep(star->OnClick.Connect([popup, number] { popup->OnStarClicked(number); }));
    }

    UIButton* submit = Style::Button(o, "SubmitButton", "services/rate/submit", {340, 104}, {0, 0}, Style::ButtonKind::Primary);
    Style::PinBottom(submit->Area(), 80);
    popup->SubmitButton = submit->GetObject()->AddComponent<Engine::AlphaGroup>();
    popup->Keep(submit->OnClick.Connect([popup] { popup->OnSubmit(); }));
    return popup;
}

// The same popup object can be shown again, so everything the previous showing changed is put back
// here.
void RatePopup::OnShowing(const PopupData& /*inData*/) {
    _rating.reset();
    _finished = false;
    // Stopped before the size and alpha are reset, or a running animation would go on growing the
    // popup afterwards.
    Engine::Tweens::KillById(ExpandAnimationId);
    for (Engine::Text* star : Stars)
        if (star) star->SetColor(EmptyStarColor);
    if (PopupContent) PopupContent->SetSizeDelta({PopupContent->SizeDelta().X, ContentCollapsedHeight});
    if (SubmitButton) {
        SubmitButton->SetAlpha(0.0f);
        SubmitButton->SetInteractable(false);
        SubmitButton->GetObject()->SetActive(false);
    }
}

void RatePopup::OnStarClicked(std::int32_t star) {
    if (star < 1 || star > StarCount || _finished) return;
    PlaySound(Sfx::CommonTap);
    _rating = star;
    for (int i = 0; i < StarCount; ++i)
        if (Engine::Text* glyph = Stars[static_cast<std::size_t>(i)]) glyph->SetColor(i < star ? FilledStarColor : EmptyStarColor);
    Engine::Tweens::KillById(ExpandAnimationId);
    Engine::Sequence grow = Engine::Tweens::NewSequence();
    grow.SetId(ExpandAnimationId);
    if (PopupContent) grow.Insert(0.0, PopupContent->DoSizeDelta({PopupContent->SizeDelta().X, ContentExpandedHeight}, ExpandingAnimationDuration));
    if (SubmitButton) {
        SubmitButton->GetObject()->SetActive(true);
        SubmitButton->SetInteractable(true);
        grow.Insert(0.0, SubmitButton->DoFade(1.0f, ExpandingAnimationDuration));
    }
}

void RatePopup::OnSubmit() {
    if (!_rating) return;
    PlaySound(Sfx::CommonTap);
    Finish(_rating);
}

void RatePopup::OnClose() {
    PlaySound(Sfx::CommonTap);
    Finish(std::nullopt);
}

void RatePopup::Finish(std::optional<std::int32_t> rating) {
    if (_finished) return;
    _finished = true;
    Hide();
    if (_rate) _rate->CompleteRate(rating);
}

} // namespace CorvaneLab
