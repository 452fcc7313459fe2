#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/LayoutGroup.h"
#include "table/TableLayout.h"

namespace Engine {
class Canvas;
class Object;
class RectTransform;
}

namespace CorvaneLab {

class ReferenceContentFitter;
class UIController;

// Keeps the table in the arrangement the window's shape asks for (TableLayout::For): the wide one,
// as built, or the tall one for 4:3 and 5:4 windows. When the shape crosses the threshold it refits
// the table to the arrangement's reference size and moves every piece to its place there, in the same
// layout pass. The cards follow once no move animates: a card in flight lands where it was going, then
// the hands and piles snap to their new places; the game itself is not touched.
class TableArrangementControl : public Engine::Component, public Engine::ILayoutSelfController {
public:
    explicit TableArrangementControl(UIController& table) : _table(table) {}
    TableArrangementControl(const TableArrangementControl& other) = default;
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<TableArrangementControl>(*this); }

    // Whose shape decides (the canvas, as large as the window), scaled from the arrangement's
    // reference size.
    Engine::Canvas* Canvas = nullptr;
    Engine::RectTransform* Window = nullptr;
    // The table's content, scaled from the arrangement's reference size.
    ReferenceContentFitter* Content = nullptr;
    // Layers that keep the popups' reference size (the popups, the storage notice).
    std::vector<ReferenceContentFitter*> PopupLayers;
    // Where pieces placed by name are looked for.
    Engine::Object* NamedRoot = nullptr;
    // The focus areas round the piles, which move with them.
    std::vector<Engine::RectTransform*> StockMasks;
    std::vector<Engine::RectTransform*> DiscardMasks;

    // The arrangements; the table is built in the wide one.
    void Setup(const TableLayout& layout);
    const TableLayout& Current() const { return _tall ? *_layout.Tall : _layout; }
    bool IsTall() const { return _tall; }
    // Raised after the pieces moved, for those built outside the table (the profiles).
    Engine::Event<const TableLayout&> Changed;

    void Start() override { SetLayout(); }
    void Update(float deltaTime) override;
    // Every frame while the cards wait for a move to end.
    std::optional<double> NextUpdateDue() const override;
    // Looks at the window's shape and changes the arrangement when it asks for the other one.
    void SetLayout() override;

private:
    void Apply(const TableLayout& layout);
    void PlaceNamed(const TableLayout& layout);
    // Puts the cards of the hands and piles where the arrangement has them, once nothing moves them.
    bool TryPlaceCards();

    UIController& _table;
    TableLayout _layout;
    bool _tall = false;
    bool _setUp = false;
    bool _cardsPending = false;
    // Where the pieces placed by name stood as built (the wide arrangement).
    std::map<std::string, WidgetPlace> _built;
};

} // namespace CorvaneLab
