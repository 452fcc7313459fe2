#pragma once
#include <memory>

#include "table/PlayerHandControl.h"

namespace CorvaneLab {

// The demonstration hand of the how-to-play popup: its own fixed cards, laid out like the player's.
class HowToPlayHandControl : public PlayerHandControl {
public:
    using PlayerHandControl::PlayerHandControl;

    CardLocations CardLocation() const override { return CardLocations::None; }
    CorvaneLab::Hand* Hand() const override;
    float DeadwoodCardSpacing() const override;
    float MeldCardSpacing() const override;
    float GroupSpacing() const override;
    // Once per control.
    void SpawnCards() override;

protected:
    bool ShouldDarkenOnSpawn(const Card& /*card*/) const override { return false; }

private:
    bool _spawned = false;
    mutable std::unique_ptr<CorvaneLab::Hand> _hand;
};

} // namespace CorvaneLab
