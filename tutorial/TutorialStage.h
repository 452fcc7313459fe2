#pragma once
// Moved to common/TutorialStage.h; this forward goes once the branches that include the old place have merged.
#include "common/TutorialStage.h"
