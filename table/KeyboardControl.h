#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/EventHandlers.h"
#include "rules/Card.h"
#include "table/KeyMap.h"

namespace Engine {
class Canvas;
class Image;
class Scene;
class Object;
class RectTransform;
class ScrollView;
enum class ScrollStep : int;
}

namespace CorvaneLab {

class PopupController;
struct TableContext;

class CardItem;

// Plays the game from the keyboard. A focus ring walks over the hand's cards (in their layout) and,
// with Tab, over the buttons a tap could reach now (the top popup's, or the table's); every key is
// carried out as the tap it stands for, so the game states get the same triggers and show the same
// refusal tips. The ring shows once a key is used and hides when the pointer is used.
class KeyboardControl : public Engine::Component, public Engine::IKeyHandler {
public:
    KeyboardControl(const TableContext& table, PopupController& popups) : _table(table), _popups(popups) {}

    Engine::RectTransform* Ring = nullptr;
    Engine::Image* RingImage = nullptr;
    Engine::Image* RingEdge = nullptr;
    float RingPadding = 10;
    static constexpr Engine::Color RingColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Buttons whose centres are closer than this vertically (canvas units) count as one row.
    float RowTolerance = 40;

    // Above the consent view and the stand-in advertisements.
    static constexpr int CanvasOrder = 5000;

    // The control and its ring, on a canvas of its own laid out like the table's.
    static KeyboardControl* Build(Engine::Scene& scene, const Engine::Canvas& like, const TableContext& table,
                                  PopupController& popups);

    void Start() override;
    void OnDestroy() override;
    void OnKeyPressed(const Engine::KeyEvent& key) override;
    void Update(float deltaTime) override;

    // What the ring is on (tests, screenshots): a card of the hand or a button.
    std::optional<Card> FocusedCard() const;
    Engine::Object* FocusedButton() const;
    bool IsRingShown() const;
    // The buttons a tap reaches now, in reading order.
    std::vector<Engine::Object*> ReachableButtons() const;

private:
    const TableContext& _table;
    PopupController& _popups;
    // A held key's repeats run only the commands that repeat (KeyMap::Repeats).
    void Run(KeyCommand command, bool repeat);
    bool IsTableCovered() const;
    // The hand is in play (a turn is on): the card ring belongs there, not to a reveal or a deal.
    bool IsHandInPlay() const;
    // A view on a canvas of its own (the consent question, an advertisement) lies over the table.
    bool IsCoveredByView() const;
    bool IsUnderAnotherCanvas(const Engine::Object& target) const;
    void MoveCardFocus(int direction);
    void MoveCard(int direction);
    void MoveButtonFocus(int direction);
    // Scrolls the list in reach, the one holding the focused button first; false when none moved.
    bool ScrollList(Engine::ScrollStep step);
    void Activate();
    void PressCard();
    // A tap on the object if one would reach it now.
    bool PressIfReachable(Engine::Object* object);
    bool IsReachable(Engine::Object* object) const;
    // A tap at the object's centre lands on it (or on a child).
    static bool IsHitAtCentre(Engine::Object* object);
    CardItem* FocusedCardItem() const;
    std::optional<Card> CardToFocus() const;
    void PlaceRing();

    std::optional<Card> _card;
    // The focused card's place in the layout, where focus stays when that card leaves the hand.
    int _cardIndex = -1;
    Engine::Object* _button = nullptr;
    // The popup (or the table, null) the button focus was taken in; focus is dropped when it changes.
    const void* _buttonScope = nullptr;
    bool _keyboardInUse = false;
    Engine::Subscription _destroying;
    std::optional<Engine::Rect> _ringRect;
};

} // namespace CorvaneLab
