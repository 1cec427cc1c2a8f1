/*
 * Finds a placement's text by scanning the registered enum names, so a new enumerator needs an
 * entry there too; otherwise it reads as "None".
 */
#include "framework/analytics/DistributionPlacements.h"

namespace TeskWorks::Analytics {

std::string PlacementName(DistributionPlacements placement)
{
    for (const auto& [name, value] : engine::EnumNames<DistributionPlacements>::Values()) {
        if (value == placement) {
            return std::string(name);
        }
    }
    return "None";
}

}  // namespace TeskWorks::Analytics
