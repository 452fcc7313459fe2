#pragma once

namespace CorvaneLab {

class ActionBar;
struct AnimationData;
class CardPool;
class HintDisplay;
class TableGame;
class TableWidgets;
struct UIControllerData;

// What a table control is handed when it is built: the table's look and timing, the game it shows,
// its widgets and card items, the call buttons and the hint on show. The parts live as long as the
// table's scene.
struct TableContext {
    const UIControllerData& Data;
    const CorvaneLab::AnimationData& Animation;
    TableGame& Game;
    const TableWidgets& Widgets;
    CardPool& Pool;
    ActionBar& Actions;
    HintDisplay& Hints;
};

} // namespace CorvaneLab
