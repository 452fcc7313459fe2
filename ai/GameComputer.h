#pragma once
// Moved to rules/GameComputer.h; this forward goes once the branches that include the old place have merged.
#include "rules/GameComputer.h"
