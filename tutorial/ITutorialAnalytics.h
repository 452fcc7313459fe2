#pragma once
#include "common/TutorialStage.h"

namespace CorvaneLab {

// The tutorial's progress as analytics records it.
class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;

    virtual void ReportTutorialStage(TutorialStage stage) = 0;
};

} // namespace CorvaneLab
