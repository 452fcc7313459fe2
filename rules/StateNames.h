#pragma once
// Moved to common/StateNames.h; this forward goes once the branches that include the old place have merged.
#include "common/StateNames.h"
