#pragma once
// Moved to common/IGameFlowState.h; this forward goes once the branches that include the old place have merged.
#include "common/IGameFlowState.h"
