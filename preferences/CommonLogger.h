#pragma once
// Moved to common/CommonLogger.h; this forward goes once the branches that include the old place have merged.
#include "common/CommonLogger.h"
