#include "table/TutorialControlBuilder.h"

#include "engine/core/Object.h"
#include "engine/text/LocalizationComponent.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "table/PointingControl.h"
#include "table/PointingHandPainter.h"
#include "table/TapSpriteAnimation.h"
#include "table/TutorialControl.h"
#include "table/TutorialTipControl.h"
#include "table/UIController.h"

namespace CorvaneLab {
namespace {

namespace UI = Engine::UiBuilder;
using Engine::Color;
using Engine::Vec2;

constexpr Vec2 BubbleSize{640, 230};
// Left of the piles, clear of the hands, the score and the counters.
constexpr Vec2 BubblePosition{-560, 40};
constexpr float HandScale = 0.9f;

TutorialTipControl* BuildBubble(Engine::Object* screen, const UIController& table) {
    Engine::Image* shadow = UI::CreateImage(screen, "TutorialTipShadow", BubbleSize, Color{0, 0, 0, 0.35f});
    Engine::Object* bubble = shadow->GetObject();
    shadow->GetRectTransform()->SetAnchoredPosition(BubblePosition);
    shadow->SetCornerRadius(34);
    shadow->SetRaycastTarget(false);
    auto* tip = bubble->AddComponent<TutorialTipControl>(table.Parts());
    tip->CG = bubble->AddComponent<Engine::AlphaGroup>();
    tip->CG->SetBlocksRaycasts(false);
    tip->CG->SetInteractable(false);

    Engine::Image* panel = UI::CreateImage(bubble, "Panel", BubbleSize - Vec2{8, 8}, Color::White());
    panel->GetRectTransform()->SetAnchoredPosition({-4, 5});
    panel->SetCornerRadius(30);
    panel->SetBorder(3.0f, Color::FromBytes(0xE3, 0xC9, 0x8A).WithAlpha(0.9f));
    panel->SetGradient(Engine::Gradient{Color::FromBytes(0x1E, 0x5A, 0x7A), Color::FromBytes(0x10, 0x31, 0x46)});
    panel->SetRaycastTarget(false);
    // A small tail towards the piles.
    Engine::Image* tail = UI::CreateImage(bubble, "Tail", {48, 48}, Color::FromBytes(0x17, 0x45, 0x5F));
    tail->GetRectTransform()->SetAnchoredPosition({BubbleSize.X / 2 - 14, 5});
    tail->GetRectTransform()->SetLocalEulerAngles({0, 0, 45});
    tail->SetBorder(3.0f, Color::FromBytes(0xE3, 0xC9, 0x8A).WithAlpha(0.9f));
    tail->SetRaycastTarget(false);
    tail->GetObject()->SetSiblingIndex(0);

    Engine::Text* text = UI::CreateText(panel->GetObject(), "Text", "", 34, BubbleSize - Vec2{60, 30}, Color::White());
    text->SetWrap(true);
    text->SetBestFit(true, 26);
    text->SetRaycastTarget(false);
    tip->TipLocalize = text->GetObject()->AddComponent<Engine::LocalizationComponent>();
    tip->Gradient = panel;
    tip->Text = text;
    tip->ShowHideAnimationDuration = table.Animation().TutorialTipShowHideAnimationDuration;
    tip->Awake();
    return tip;
}

PointingControl* BuildHand(Engine::Object* layer, PointingTypes type, double spriteChangeInterval) {
    const Vec2 size = Vec2{PointingHandPainter::DesignWidth, PointingHandPainter::DesignHeight} * HandScale;
    Engine::RectTransform* rt = UI::CreateRect(layer, std::string("PointingHand") + std::string(PointingTypesName(type)), size);
    rt->SetPivot({0.5f, 1.0f - PointingHandPainter::FingertipY / PointingHandPainter::DesignHeight});
    Engine::Object* object = rt->GetObject();
    auto* hand = object->AddComponent<PointingControl>();
    hand->PointingType = type;
    hand->Rt = rt;
    hand->CG = object->AddComponent<Engine::AlphaGroup>();
    hand->CG->SetBlocksRaycasts(false);
    Engine::Image* image = UI::CreateImage(object, "Hand", size, Color::White());
    image->GetRectTransform()->Stretch();
    image->SetRaycastTarget(false);
    const Engine::SpritePtr up = PointingHandPainter::MakeSprite(false);
    image->SetSprite(up);
    auto* cycler = object->AddComponent<TapSpriteAnimation>(spriteChangeInterval);
    cycler->Image = image;
    cycler->Sprites = {up, PointingHandPainter::MakeSprite(true)};
    return hand;
}

} // namespace

TutorialControl* TutorialControlBuilder::Build(Engine::Object* root, Engine::Object* screen, Engine::Object* popupLayer,
                                               UIController& table) {
    if (root == nullptr || screen == nullptr) return nullptr;
    Engine::RectTransform* controlRt = UI::CreateRect(screen, "TutorialControl");
    controlRt->Stretch();
    auto* control = controlRt->GetObject()->AddComponent<TutorialControl>();
    control->TipControl = BuildBubble(controlRt->GetObject(), table);

    Engine::RectTransform* layer = UI::CreateRect(root, "PointingControls");
    layer->Stretch();
    if (popupLayer && popupLayer->Parent() == root) layer->GetObject()->SetSiblingIndex(popupLayer->GetSiblingIndex());
    control->PointingControlCanvas = layer->GetObject();
    control->PopupsContainer = popupLayer;
    for (PointingTypes type : {PointingTypes::FromTop, PointingTypes::Alternative})
        control->PointingControls.push_back(
            BuildHand(layer->GetObject(), type, table.Animation().TutorialFingerSpriteChangeInterval));
    control->Awake();
    table.Widgets().AttachTutorialControl(*control);
    return control;
}

} // namespace CorvaneLab
