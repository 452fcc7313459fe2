#pragma once

namespace CorvaneLab {

class ActionBar;
class TableWidgets;
class GameAction;

// Shows the hinted move on the table (the card raised and glowing, the pile's top card or the call
// button glowing) until it is taken down; one hint at a time.
class HintDisplay {
public:
    HintDisplay(const TableWidgets& widgets, ActionBar& actions) : _widgets(widgets), _actions(actions) {}

    void Show(const GameAction& hint);
    void HideAll();
    bool IsShowing() const { return _showing; }

private:
    const TableWidgets& _widgets;
    ActionBar& _actions;
    bool _showing = false;
};

} // namespace CorvaneLab
