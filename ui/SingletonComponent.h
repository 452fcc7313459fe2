#pragma once
// Moved to common/SingletonComponent.h; this forward goes once the branches that include the old place have merged.
#include "common/SingletonComponent.h"
