#pragma once

namespace Engine {
class Localization;
}

namespace CorvaneLab {

class ActionBar;
struct AnimationData;
class CardPool;
class HintDisplay;
class TableGame;
class TableWidgets;
struct UIControllerData;

// What a table control is handed when it is built: the table's look and timing, the game it shows,
// its widgets and card items, the call buttons, the hint on show and the texts of the language. The parts live as long as the
// table's scene.
struct TableContext {
    const UIControllerData& Data;
    const CorvaneLab::AnimationData& Animation;
    TableGame& Game;
    const TableWidgets& Widgets;
    CardPool& Pool;
    ActionBar& Actions;
    HintDisplay& Hints;
    Engine::Localization& Texts;
};

} // namespace CorvaneLab
