/*
 * Hands the views the current record, throwing std::logic_error when there is none.
 */
#include "rules/GameContext.h"

#include <stdexcept>

namespace CorvaneLab {

CorvaneLab::GameSave& GameContext::Record() const {
    CorvaneLab::GameSave* save = GameSave();
    if (save == nullptr) throw std::logic_error("Game context has no current game");
    return *save;
}

} // namespace CorvaneLab
