#pragma once
// Moved to common/JsonRecord.h; this forward goes once the branches that include the old place have merged.
#include "common/JsonRecord.h"
