/*
 * Holds the fixed table of debug commands, each a button label with the component type and method
 * to call, built on the first call and shared by reference from then on.
 */
#include "app/DebugCommands.h"

namespace flingkeep {

const std::vector<DebugCommand>& DebugCommands()
{
    static const std::vector<DebugCommand> commands{
        {"Show interstitial", "DebugAdsManager", "ShowDebugFS"},
        {"Rewarded video (reward)", "DebugAdsManager", "ShowDebugRV_WithReward"},
        {"Rewarded video (no reward)", "DebugAdsManager", "ShowDebugRV_WithoutReward"},
        {"Test purchase: success", "DebugIAPManager", "TestIAPPurchasingProcessedSuccess"},
        {"Test purchase: cancelled", "DebugIAPManager", "TestIAPPurchasingProcessedFail"},
    };
    return commands;
}

}  // namespace flingkeep
