/*
 * Supplies the tutorial's do-nothing services: a tip routine that ends at once, and one shared
 * instance.
 */
#include "tutorial/ITutorialServices.h"

namespace CorvaneLab {

Engine::Routine ITutorialServices::ShowTip(TutorialTips, std::optional<double>, std::string, bool) { co_return; }

ITutorialServices& ITutorialServices::None() {
    static ITutorialServices instance;
    return instance;
}

} // namespace CorvaneLab
