#pragma once
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/input/EventHandlers.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "rules/Card.h"

namespace Engine {
class Image;
class RectTransform;
class Object;
class Text;
}

namespace CorvaneLab {

struct TableContext;

// The picture of one card on the table: face or back, turns edge-on, glows, tints, carries its meld's
// colours, and turns taps and drags into triggers.
class CardItem : public Engine::Component,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    static constexpr double TintSeconds = 0.15;
    static constexpr double RiseSeconds = 0.2;

    // Set up by the scene (template) and copied to every pooled item.
    Engine::Image* Back = nullptr;
    Engine::Image* Face = nullptr;
    Engine::Image* Highlight = nullptr;
    Engine::RectTransform* Rt = nullptr;
    Engine::RectTransform* ContainerRt = nullptr;
    Engine::Object* Glow = nullptr;
    // The meld's number on a shape of its own, shown with the meld-patterns option so that melds
    // differ by more than colour.
    Engine::Object* ComboMark = nullptr;
    Engine::Image* ComboShape = nullptr;
    Engine::Text* ComboNumber = nullptr;

    bool FaceUp = false;
    CardLocations Location = CardLocations::None;
    bool ConfirmationPending = false;
    std::optional<CorvaneLab::Card> Card;
    std::optional<int> ComboIndex;
    int ReturnAnimationId = 35359;
    float ConfirmationOffsetY = 100;
    float RaiseOffsetY = 30;

    explicit CardItem(const TableContext& table) : _table(table) {}
    // A pooled copy of the template: its settings, none of its state.
    CardItem(const CardItem& other);
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<CardItem>(*this); }
    void Awake() override;

    CardItem* SetCard(CorvaneLab::Card card);
    CardItem* SetFaceDown();
    CardItem* SetFaceUp();
    CardItem* SetCardBack();
    // The turn over, or an empty handle when the card already shows that side.
    Engine::Sequence Reveal();
    Engine::Sequence Hide();
    void ShowGlow();
    void HideGlow();
    bool IsGlowing() const;
    Engine::Tween Darken();
    void ResetFade();
    void ResetHighlight();
    void SetCombo(int comboIndex);
    // SetCombo now, or as soon as the face is up (a card drawn from the stock still turning over).
    void SetComboWhenFaceUp(int comboIndex);
    // Shows or hides the meld mark for the current meld and option.
    void UpdateComboMark();
    Engine::Tween Raise(bool animate);
    Engine::Tween AnimateConfirmation();
    Engine::Tween ResetConfirmation();
    bool IsDragging() const { return _dragging; }

    void OnPointerClick(Engine::PointerEventData& data) override;
    void OnBeginDrag(Engine::PointerEventData& data) override;
    void OnDrag(Engine::PointerEventData& data) override;
    void OnEndDrag(Engine::PointerEventData& data) override;

private:
    Engine::Sequence Turn(bool toFaceUp, double duration);
    Engine::Tween MoveToLine(float offset, double duration);
    bool CanStartDrag() const;
    // Copies the scene references of the template over to this clone's own children.
    void RebindChildren();

    const TableContext& _table;
    bool _dragging = false;
    bool _dragAllowed = false;
    std::optional<int> _comboWhenFaceUp;
};

} // namespace CorvaneLab
