/*
 * Decides a yes or no by comparing one shared random draw with a probability.
 */
#include "rules/RandomUtils.h"

namespace CorvaneLab {

bool RandomUtils::True(float probability) { return Engine::Random::Shared().Value() < probability; }

} // namespace CorvaneLab
