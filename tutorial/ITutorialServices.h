#pragma once
#include "tutorial/ITutorialAnalytics.h"
#include "tutorial/ITutorialCards.h"
#include "tutorial/ITutorialControls.h"
#include "tutorial/ITutorialPointing.h"
#include "tutorial/ITutorialSettings.h"

namespace CorvaneLab {

// What the tutorial asks of the table, the settings and analytics, one role each; the table's
// presenter answers them all.
class ITutorialServices : public ITutorialCards,
                          public ITutorialPointing,
                          public ITutorialControls,
                          public ITutorialSettings,
                          public ITutorialAnalytics {};

} // namespace CorvaneLab
