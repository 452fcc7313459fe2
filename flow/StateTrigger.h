#pragma once
// Moved to common/StateTrigger.h; this forward goes once the branches that include the old place have merged.
#include "common/StateTrigger.h"
