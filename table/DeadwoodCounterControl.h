#pragma once
#include <cstddef>
#include <optional>

#include "engine/core/Component.h"

namespace Engine {
class Text;
}

namespace CorvaneLab {

struct TableContext;

// "Deadwood: 12" beside a hand; it follows a change of language at once.
class DeadwoodCounterControl : public Engine::Component {
public:
    explicit DeadwoodCounterControl(const TableContext& table) : _table(table) {}

    void Awake() override;
    void OnDestroy() override;

    Engine::Text* Text = nullptr;
    // The side whose hand the counter stands for (0 the player, 1 the opponent).
    int HandIndex = 0;

    void Show();
    void Hide();
    bool IsShown() const;
    // Without a value: the deadwood of its own hand, whoever is on turn.
    void UpdateRender(std::optional<int> deadwoodValue = std::nullopt);
    std::optional<int> ShownValue() const { return _value; }

private:
    std::optional<int> _value;
    Engine::Subscription _languageChanged;
    const TableContext& _table;
};

} // namespace CorvaneLab
