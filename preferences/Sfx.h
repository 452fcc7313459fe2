#pragma once
// Moved to common/Sfx.h; this forward goes once the branches that include the old place have merged.
#include "common/Sfx.h"
