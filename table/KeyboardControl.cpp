#include "table/KeyboardControl.h"

#include <algorithm>

#include "common/IGameFlowState.h"
#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiBuilder.h"
#include "rules/GameContext.h"
#include "table/ActionButton.h"
#include "table/CardItem.h"
#include "table/DiscardPile.h"
#include "table/DiscardPileHighlight.h"
#include "table/FocusOrder.h"
#include "table/GameScreen.h"
#include "table/HintButton.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/ActionBar.h"
#include "table/DiscardPileHighlight.h"
#include "table/GameScreen.h"
#include "table/HintButton.h"
#include "table/PlayerHandControl.h"
#include "table/StockPile.h"
#include "table/DiscardPile.h"
#include "table/TableContext.h"
#include "table/TableGame.h"
#include "table/TableWidgets.h"
#include "table/UIControllerData.h"
#include "ui/Popup.h"
#include "ui/PopupController.h"

namespace CorvaneLab {
namespace {

// The nearest canvas wins, starting with the object itself. Null means the object lies in no
// canvas: conversions between canvases are then skipped, and reachability tests fail.
Engine::Canvas* CanvasOf(const Engine::Object* object) {
    for (const Engine::Object* o = object; o != nullptr; o = o->Parent())
        if (auto* canvas = o->GetComponent<Engine::Canvas>()) return canvas;
    return nullptr;
}

Engine::Scene* SceneOf() {
    Engine::App* app = Engine::App::Current();
    return app ? &app->GetScene() : nullptr;
}

// The handler a tap on the object reaches: the object's own, or the nearest parent's.
Engine::IPointerClickHandler* ClickHandlerOf(Engine::Object* object) {
    for (Engine::Object* o = object; o != nullptr; o = o->Parent())
        for (const auto& component : o->Components()) {
            // Disabled and destroyed components are passed over, so the search can go on to a
            // handler further up the parents.
            if (component->IsDestroyed() || !component->IsActiveAndEnabled()) continue;
            if (auto* handler = dynamic_cast<Engine::IPointerClickHandler*>(component.get());
                handler && handler->AcceptsPointerEvents())
                return handler;
        }
    return nullptr;
}

// Taps the object as the pointer would at its centre.
void Tap(Engine::Object* object) {
    // No raycast is made here, so an object lying on top goes unnoticed. PressIfReachable is the
    // way in that tests for this first.
    Engine::IPointerClickHandler* handler = ClickHandlerOf(object);
    const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    if (handler == nullptr || rect == nullptr) return;
    Engine::PointerEventData data;
    // Press and current positions are the same point, so the handler sees a tap without any
    // movement.
    data.WorldPosition = data.PressWorldPosition = rect->Position();
    data.EventCanvas = CanvasOf(object);
    if (data.EventCanvas) data.ScreenPosition = data.PressScreenPosition = data.EventCanvas->WorldToScreen(rect->Position());
    data.PointerPress = data.PointerCurrentRaycast = object;
    handler->OnPointerClick(data);
}

// The rectangle's corners as an upright box in the space of `space`, which may lie in another canvas.
Engine::Rect BoxIn(const Engine::RectTransform& target, const Engine::RectTransform& space) {
    const Engine::Canvas* from = CanvasOf(target.GetObject());
    const Engine::Canvas* to = CanvasOf(space.GetObject());
    auto local = [&](Engine::Vec2 world) {
        // World points of two canvases cannot be compared directly, so the point goes through
        // screen space, which they share. Within one canvas the step is skipped.
        if (from && to && from != to) world = to->ScreenToWorld(from->WorldToScreen(world));
        return space.InverseTransformPoint(world);
    };
    const auto corners = target.GetWorldCorners();
    // Both extremes start at the first corner and grow with the others, so a tilted card gets the
    // upright box that encloses it. Corners (0,0), (4,3), (1,7), (-3,4) give lo (-3,0) and hi
    // (4,7), a box of 7 by 7.
    Engine::Vec2 lo = local(corners[0]), hi = lo;
    for (const Engine::Vec2& world : corners) {
        const Engine::Vec2 p = local(world);
        lo = {std::min(lo.X, p.X), std::min(lo.Y, p.Y)};
        hi = {std::max(hi.X, p.X), std::max(hi.Y, p.Y)};
    }
    return {lo.X, lo.Y, hi.X - lo.X, hi.Y - lo.Y};
}

// The rounding of the object's picture (its own, or its first picture's), in the ring's canvas units.
float CornerRadiusOf(const Engine::Object* object, const Engine::Object* ring) {
    const Engine::Image* image = object->GetComponent<Engine::Image>();
    if (image == nullptr || image->CornerRadius() <= 0) image = object->GetComponentInChildren<Engine::Image>();
    const float radius = image ? image->CornerRadius() : 0.0f;
    const Engine::Canvas* from = CanvasOf(object);
    const Engine::Canvas* to = CanvasOf(ring);
    // A radius of 20 on a canvas scaled by 1.5 covers 30 screen pixels, which is 15 units on a
    // ring canvas scaled by 2. The test for a positive scale keeps the division from zero; without
    // it the radius is passed on unscaled.
    return from && to && to->ScaleFactor() > 0 ? radius * from->ScaleFactor() / to->ScaleFactor() : radius;
}

} // namespace

KeyboardControl* KeyboardControl::Build(Engine::Scene& scene, const Engine::Canvas& like, const TableContext& table,
                                        PopupController& popups) {
    // A canvas of its own above every other (popups, the consent view, stand-in advertisements).
    Engine::Canvas* canvas = Engine::UiBuilder::CreateCanvas(scene, "KeyboardFocusCanvas", like.ReferenceResolution(),
                                                             like.MatchWidthOrHeight());
    canvas->SetScaleMode(like.ScaleMode());
    canvas->SetSortOrder(CanvasOrder);
    Engine::RectTransform* rt = Engine::UiBuilder::CreateRect(canvas->GetObject(), "KeyboardFocus");
    rt->Stretch();
    auto* control = rt->GetObject()->AddComponent<KeyboardControl>(table, popups);
    // White, unlike the yellow glow of a hint and the gold of the side on turn.
    Engine::Image* ring = Engine::UiBuilder::CreateImage(rt->GetObject(), "Ring", {100, 100}, Engine::Color{1, 1, 1, 0});
    ring->SetBorder(6.0f, RingColor);
    ring->SetRaycastTarget(false);
    // A dark edge round the bright one, so the ring shows on the white popups as on the felt.
    Engine::Image* edge = Engine::UiBuilder::CreateImage(ring->GetObject(), "Edge", {100, 100}, Engine::Color{0, 0, 0, 0});
    edge->GetRectTransform()->Stretch();
    edge->GetRectTransform()->SetSizeDelta({6, 6});
    edge->SetBorder(3.0f, Engine::Color{0.05f, 0.08f, 0.06f, 0.85f});
    edge->SetRaycastTarget(false);
    control->Ring = ring->GetRectTransform();
    control->RingImage = ring;
    control->RingEdge = edge;
    ring->GetObject()->SetActive(false);
    return control;
}

void KeyboardControl::Start() {
    // Views such as the consent question are destroyed when done: focus must not outlive its button.
    if (Engine::Scene* scene = GetObject()->GetScene())
        _destroying = scene->ObjectDestroying.Connect([this](Engine::Object* object) {
            if (_button != nullptr && (_button == object || _button->IsChildOf(object))) _button = nullptr;
        });
}

void KeyboardControl::OnDestroy() {
    _destroying.Reset();
    _button = nullptr;
}

bool KeyboardControl::IsTableCovered() const {
    return _popups.IsShowingPopups() || IsCoveredByView();
}

bool KeyboardControl::IsUnderAnotherCanvas(const Engine::Object& target) const {
    // A view on a canvas of its own (a stand-in advertisement) over the ring's target: a tap there would
    // land on that view, so the ring is not drawn over it.
    Engine::Scene* scene = SceneOf();
    const Engine::Canvas* canvas = CanvasOf(&target);
    const Engine::RectTransform* rect = Engine::RectTransform::Of(&target);
    if (scene == nullptr || canvas == nullptr || rect == nullptr) return false;
    const auto hit = Engine::InputSystem::Raycast(*scene, canvas->WorldToScreen(rect->Position()));
    if (!hit || !hit->Target) return false;
    const Engine::Canvas* over = CanvasOf(hit->Target);
    return over != canvas && (Ring == nullptr || over != CanvasOf(Ring->GetObject()));
}

bool KeyboardControl::IsCoveredByView() const {
    // Views outside the popups (the consent question, a stand-in advertisement) lie on canvases of
    // their own: a tap on the stock would land there.
    Engine::Scene* scene = SceneOf();
    if (scene == nullptr) return false;
    Engine::Object* stockObject = _table.Widgets.StockPile().GetObject();
    const Engine::Canvas* canvas = CanvasOf(stockObject);
    const Engine::RectTransform* stock = Engine::RectTransform::Of(stockObject);
    if (canvas == nullptr || stock == nullptr) return false;
    const auto hit = Engine::InputSystem::Raycast(*scene, canvas->WorldToScreen(stock->Position()));
    return hit && hit->Target && CanvasOf(hit->Target) != canvas;
}

void KeyboardControl::OnKeyPressed(const Engine::KeyEvent& key) {
    // While a text field takes the typing, the keys are its own.
    if (const Engine::InputSystem* input = Engine::InputSystem::Current(); input && input->TextFocus()) return;
    const KeyCommand command = IsTableCovered() ? KeyMap::ForPopup(key) : KeyMap::ForTable(key);
    if (command == KeyCommand::None || (key.Repeat && !KeyMap::Repeats(command))) return;
    Run(command, key.Repeat);
}

void KeyboardControl::Run(KeyCommand command, bool repeat) {
    const TableWidgets& widgets = _table.Widgets;
    // An arrow first shows where the ring is; the next one moves it.
    const bool ringOnCard = FocusedCard().has_value();
    _keyboardInUse = true;
    switch (command) {
    case KeyCommand::PreviousCard: MoveCardFocus(ringOnCard ? -1 : 0); break;
    case KeyCommand::NextCard: MoveCardFocus(ringOnCard ? 1 : 0); break;
    case KeyCommand::MoveCardLeft: MoveCard(-1); break;
    case KeyCommand::MoveCardRight: MoveCard(1); break;
    case KeyCommand::Activate: Activate(); break;
    case KeyCommand::NextButton: MoveButtonFocus(1); break;
    case KeyCommand::PreviousButton: MoveButtonFocus(-1); break;
    // Up and Down go on to the buttons where the list cannot move, but a held key stops at its end.
    case KeyCommand::ScrollLineUp:
        if (!ScrollList(Engine::ScrollStep::LineBack) && !repeat) MoveButtonFocus(-1);
        break;
    case KeyCommand::ScrollLineDown:
        if (!ScrollList(Engine::ScrollStep::LineForward) && !repeat) MoveButtonFocus(1);
        break;
    case KeyCommand::ScrollPageUp: ScrollList(Engine::ScrollStep::PageBack); break;
    case KeyCommand::ScrollPageDown: ScrollList(Engine::ScrollStep::PageForward); break;
    case KeyCommand::ScrollTop: ScrollList(Engine::ScrollStep::Start); break;
    case KeyCommand::ScrollBottom: ScrollList(Engine::ScrollStep::End); break;
    case KeyCommand::DrawStock:
        if (CardItem* top = widgets.StockPile().Peek()) Tap(top->GetObject());
        break;
    case KeyCommand::TakeDiscard:
        if (CardItem* top = widgets.DiscardPile().Peek()) Tap(top->GetObject());
        break;
    case KeyCommand::Pass:
    case KeyCommand::Knock:
    case KeyCommand::Gin:
    case KeyCommand::BigGin: {
        const ActionNames id = command == KeyCommand::Pass    ? ActionNames::Pass
                               : command == KeyCommand::Knock ? ActionNames::Knock
                               : command == KeyCommand::Gin   ? ActionNames::Gin
                                                              : ActionNames::BigGin;
        if (ActionButton* button = _table.Actions.Get(id)) PressIfReachable(button->GetObject());
        break;
    }
    case KeyCommand::Hint:
        PressIfReachable(widgets.HintButton().GetObject());
        break;
    case KeyCommand::NewGame:
        // The key asks for a new game from the first game on, before the table offers its button.
        if (!PressIfReachable(&widgets.NewGameButton()) && !IsTableCovered()) widgets.GameScreen().OnNewGame();
        break;
    case KeyCommand::HowToPlay:
        if (!_popups.IsBusy() && !IsCoveredByView() && !_popups.IsShowingPopup(PopupNames::HowToPlay)) {
            _table.Game.Sound().PlaySound(Sfx::CommonTap);
            _popups.Show(PopupNames::HowToPlay);
        }
        break;
    case KeyCommand::None: break;
    }
    PlaceRing();
}

std::optional<Card> KeyboardControl::CardToFocus() const {
    const std::vector<Card> cards = _table.Widgets.PlayerHandControl().LayoutCards();
    if (cards.empty()) return std::nullopt;
    if (_card && std::find(cards.begin(), cards.end(), *_card) != cards.end()) return _card;
    // The focused card left the hand: its neighbour takes its place; at first the rightmost card,
    // where the highest deadwood lies.
    const int index = _cardIndex < 0 ? static_cast<int>(cards.size()) - 1
                                     : std::min(_cardIndex, static_cast<int>(cards.size()) - 1);
    return cards[static_cast<std::size_t>(index)];
}

void KeyboardControl::MoveCardFocus(int direction) {
    _button = nullptr;
    if (IsTableCovered()) return;
    const std::vector<Card> cards = _table.Widgets.PlayerHandControl().LayoutCards();
    const std::optional<Card> current = CardToFocus();
    if (!current) return;
    const int at = static_cast<int>(std::find(cards.begin(), cards.end(), *current) - cards.begin());
    const int next = direction == 0 ? at : *FocusOrder::Step(static_cast<int>(cards.size()), at, direction, false);
    _card = cards[static_cast<std::size_t>(next)];
    _cardIndex = next;
}

void KeyboardControl::MoveCard(int direction) {
    _button = nullptr;
    PlayerHandControl& hand = _table.Widgets.PlayerHandControl();
    const GameContext* context = _table.Game.Context();
    if (IsTableCovered() || context == nullptr || context->Busy) return;
    _card = CardToFocus();
    if (!_card) return;
    if (CardItem* item = hand.GetCard(*_card); item == nullptr || item->IsDragging()) return;
    if (hand.MoveDeadwoodCard(*_card, direction)) {
        _table.Widgets.GameScreen().UpdateLastActiveAt();
        const std::vector<Card> cards = hand.LayoutCards();
        _cardIndex = static_cast<int>(std::find(cards.begin(), cards.end(), *_card) - cards.begin());
    }
}

void KeyboardControl::MoveButtonFocus(int direction) {
    const std::vector<Engine::Object*> buttons = ReachableButtons();
    const auto at = std::find(buttons.begin(), buttons.end(), _button);
    const std::optional<int> current =
        at == buttons.end() ? std::nullopt : std::optional<int>(static_cast<int>(at - buttons.begin()));
    const std::optional<int> next = FocusOrder::Step(static_cast<int>(buttons.size()), current, direction, true);
    _button = next ? buttons[static_cast<std::size_t>(*next)] : nullptr;
    _buttonScope = _popups.CurrentPopup();
}

bool KeyboardControl::ScrollList(Engine::ScrollStep step) {
    Engine::Scene* scene = SceneOf();
    if (scene == nullptr) return false;
    std::vector<Engine::ScrollView*> lists;
    for (Engine::ScrollView* list : scene->FindObjectsOfType<Engine::ScrollView>()) {
        Engine::RectTransform* viewport = list->Viewport();
        // Lists that are disabled, have no viewport or are covered at the viewport's position are
        // left out, so a list behind a popup does not scroll.
        if (!list->IsActiveAndEnabled() || viewport == nullptr || !IsHitAtCentre(viewport->GetObject())) continue;
        const bool holdsFocus = _button != nullptr && _button->IsChildOf(viewport->GetObject());
        lists.insert(holdsFocus ? lists.begin() : lists.end(), list);
    }
    // any_of stops at the first list that moves, so one key scrolls at most one list. A list
    // already at its end passes the key on to the next, and false lets Run move the button focus
    // instead.
    return std::any_of(lists.begin(), lists.end(), [step](Engine::ScrollView* list) { return list->Scroll(step); });
}

void KeyboardControl::Activate() {
    if (_button != nullptr) {
        PressIfReachable(_button);
        return;
    }
    if (IsTableCovered()) {
        // Nothing chosen yet in the popup: Enter presses its default button where it has one;
        // otherwise the first press shows where focus starts.
        const Popup* top = _popups.CurrentPopup();
        if (top && top->DefaultButton && !IsCoveredByView() && PressIfReachable(top->DefaultButton)) return;
        MoveButtonFocus(1);
        return;
    }
    if (!FocusedCard()) {
        MoveCardFocus(0);
        return;
    }
    PressCard();
}

void KeyboardControl::PressCard() {
    CardItem* item = FocusedCardItem();
    if (item == nullptr) return;
    // Where the second tap does not confirm, the highlighted discard pile does.
    DiscardPileHighlight& highlight = _table.Widgets.DiscardPileHighlight();
    if (item->ConfirmationPending && _table.Game.PlayerSettings().IsConfirmCardDiscardOn() &&
        !_table.Data.ConfirmCardDiscardOnSecondTap && highlight.IsShown()) {
        Tap(highlight.GetObject());
        return;
    }
    Tap(item->GetObject());
}

bool KeyboardControl::IsReachable(Engine::Object* object) const {
    if (object == nullptr || !object->ActiveInHierarchy()) return false;
    // The raycast does not ask whether a control accepts input, so buttons and text fields are
    // tested for it separately, and before the costlier raycast.
    if (const auto* button = object->GetComponent<Engine::Button>(); button && !button->IsInteractable()) return false;
    if (const auto* field = object->GetComponent<Engine::TextField>(); field && !field->Interactable()) return false;
    return IsHitAtCentre(object);
}

bool KeyboardControl::IsHitAtCentre(Engine::Object* object) {
    Engine::Scene* scene = SceneOf();
    const Engine::Canvas* canvas = CanvasOf(object);
    const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    if (scene == nullptr || canvas == nullptr || rect == nullptr) return false;
    const std::optional<Engine::InputSystem::Hit> hit =
        Engine::InputSystem::Raycast(*scene, canvas->WorldToScreen(rect->Position()));
    // A hit on a child counts, since ClickHandlerOf climbs from there to the parent's handler.
    // Just one point is tested: an object partly covered elsewhere still counts as reachable.
    return hit && hit->Target && (hit->Target == object || hit->Target->IsChildOf(object));
}

bool KeyboardControl::PressIfReachable(Engine::Object* object) {
    if (!IsReachable(object)) return false;
    Tap(object);
    return true;
}

std::vector<Engine::Object*> KeyboardControl::ReachableButtons() const {
    Engine::Scene* scene = SceneOf();
    if (scene == nullptr) return {};
    std::vector<Engine::Object*> objects;
    auto add = [&](Engine::Component* component) {
        Engine::Object* object = component->GetObject();
        // One object can carry several of the component types searched below, and listing it twice
        // would make Tab stop on it twice. The duplicate test comes first and spares a second
        // raycast.
        if (std::find(objects.begin(), objects.end(), object) == objects.end() && IsReachable(object))
            objects.push_back(object);
    };
    for (auto* button : scene->FindObjectsOfType<Engine::Button>()) add(button);
    for (auto* button : scene->FindObjectsOfType<ActionButton>()) add(button);
    for (auto* button : scene->FindObjectsOfType<HintButton>()) add(button);
    // A text box: Enter on it starts typing, as a tap does.
    for (auto* field : scene->FindObjectsOfType<Engine::TextField>()) add(field);
    std::vector<Engine::Vec2> points;
    for (Engine::Object* object : objects) {
        // The rectangle needs no null test, because IsReachable has already turned down objects
        // without one.
        const Engine::Vec2 p = Engine::RectTransform::Of(object)->Position();
        points.push_back({p.X, -p.Y}); // reading order runs down the screen
    }
    std::vector<Engine::Object*> ordered;
    // The order comes back as indices into points, so points and objects must stay parallel. With
    // a tolerance of 40, two buttons whose centres differ by 25 vertically share a row.
    for (int index : FocusOrder::ReadingOrder(points, RowTolerance)) ordered.push_back(objects[static_cast<std::size_t>(index)]);
    return ordered;
}

CardItem* KeyboardControl::FocusedCardItem() const {
    const std::optional<Card> card = FocusedCard();
    if (!card) return nullptr;
    return _table.Widgets.PlayerHandControl().GetCard(*card);
}

std::optional<Card> KeyboardControl::FocusedCard() const {
    if (!_keyboardInUse || _button != nullptr || IsTableCovered() || !_card || !IsHandInPlay()) return std::nullopt;
    return CardToFocus();
}

bool KeyboardControl::IsHandInPlay() const {
    const std::optional<StateNames> state = _table.Game.FlowState().CurrentStateId();
    return state == StateNames::WaitForPlayer || state == StateNames::WaitForOpponent;
}

Engine::Object* KeyboardControl::FocusedButton() const { return _keyboardInUse ? _button : nullptr; }

bool KeyboardControl::IsRingShown() const { return Ring != nullptr && Ring->GetObject()->ActiveSelf(); }

void KeyboardControl::Update(float /*deltaTime*/) {
    // The pointer took over: the ring goes until the next key.
    if (_keyboardInUse && Engine::InputSystem::Current() && Engine::InputSystem::Current()->PointerCount() > 0) {
        _keyboardInUse = false;
        _button = nullptr;
    }
    const void* scope = _popups.CurrentPopup();
    if (_button != nullptr && (scope != _buttonScope || !_button->ActiveInHierarchy())) _button = nullptr;
    // The hands are shown or dealt anew: the card focus of the round that ended is gone, and the
    // next round's first arrow starts again at the rightmost card.
    if (_card && !IsHandInPlay()) {
        _card.reset();
        _cardIndex = -1;
    }
    PlaceRing();
}

void KeyboardControl::PlaceRing() {
    if (Ring == nullptr) return;
    Engine::Object* target = _button;
    if (target == nullptr)
        if (CardItem* item = FocusedCardItem()) target = item->GetObject();
    Engine::Object* ring = Ring->GetObject();
    const Engine::RectTransform* space = Ring->ParentRect();
    const Engine::RectTransform* rect = target ? Engine::RectTransform::Of(target) : nullptr;
    if (!_keyboardInUse || rect == nullptr || space == nullptr || !target->ActiveInHierarchy() || IsUnderAnotherCanvas(*target)) {
        if (ring->ActiveSelf()) ring->SetActive(false);
        _ringRect.reset();
        return;
    }
    Engine::Rect box = BoxIn(*rect, *space);
    box = {box.X - RingPadding, box.Y - RingPadding, box.Width + 2 * RingPadding, box.Height + 2 * RingPadding};
    if (!ring->ActiveSelf()) ring->SetActive(true);
    if (_ringRect == box) return;
    _ringRect = box;
    Ring->SetAnchors({0, 0}, {0, 0});
    Ring->SetPivot({0.5f, 0.5f});
    Ring->SetSizeDelta({box.Width, box.Height});
    Ring->SetLocalPosition(box.Center());
    const float radius = CornerRadiusOf(target, ring) + RingPadding;
    if (RingImage) RingImage->SetCornerRadius(radius);
    if (RingEdge) RingEdge->SetCornerRadius(radius + 3);
    // The ring follows a moving card: one more frame to catch up once it has stopped.
    if (Engine::App* app = Engine::App::Current()) app->RequestFrame();
}

} // namespace CorvaneLab
