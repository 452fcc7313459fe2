#pragma once
#include "rules/Card.h"

namespace CorvaneLab {

// Seam to the tutorial: while a scripted round runs it may forbid moves the rules allow. The legal-move
// checks ask it; this base allows everything (no tutorial running).
class ITutorialPermissions {
public:
    virtual ~ITutorialPermissions() = default;
    virtual bool CanPass() const { return true; }
    virtual bool CanTakeFromStock() const { return true; }
    virtual bool CanTakeFromDiscard() const { return true; }
    virtual bool CanDiscard(Card /*card*/) const { return true; }

    static ITutorialPermissions& AllowAll() {
        static ITutorialPermissions instance;
        return instance;
    }
};

} // namespace CorvaneLab
