#pragma once
#include "flow/IFlowAdvertising.h"
#include "flow/IFlowAnalytics.h"
#include "flow/IFlowOnline.h"
#include "flow/IFlowPopups.h"
#include "flow/IFlowProfiles.h"
#include "flow/IFlowSettings.h"
#include "flow/IFlowSound.h"
#include "flow/IFlowStartup.h"
#include "flow/IFlowStatistics.h"
#include "flow/IFlowTips.h"
#include "flow/IFlowTutorial.h"

namespace CorvaneLab {

// The roles the game states use of the subsystems around the table, each answered by the subsystem
// that owns it; the composition root hands them in. The references must outlive the controller.
struct FlowServices {
    IFlowStartup& Startup;
    IFlowSound& Sound;
    IFlowSettings& Settings;
    IFlowStatistics& Statistics;
    IFlowTutorial& Tutorial;
    IFlowTips& Tips;
    IFlowPopups& Popups;
    IFlowAdvertising& Advertising;
    IFlowAnalytics& Analytics;
    IFlowOnline& Online;
    IFlowProfiles& Profiles;
};

} // namespace CorvaneLab
