/*
 * Turns the placement list into text by position, counted from the front or the back, with every
 * lookup ending in the bounds check of GetPlacement.
 */
#include "framework/analytics/EventDistributionInfo.h"

namespace TeskWorks::Analytics {

std::string EventDistributionInfo::GetPlacement(int index) const
{
    if (index < 0 || index >= static_cast<int>(_placements.size())) {
        return PlacementName(DistributionPlacements::None);
    }
    return PlacementName(_placements[static_cast<std::size_t>(index)]);
}

std::string EventDistributionInfo::GetByLastIndex(int lastIndex) const
{
    return GetPlacement(static_cast<int>(_placements.size()) - 1 - lastIndex);
}

std::string EventDistributionInfo::ConcatLastPlacements(int count) const
{
    std::string text;
    const int length = static_cast<int>(_placements.size());
    // The start may be negative: with LvlSrt and Fs stored and a count of 3 it is -1, which gives
    // "None,LvlSrt,Fs".
    for (int index = length - count; index < length; ++index) {
        if (!text.empty()) {
            text += ',';
        }
        text += GetPlacement(index);
    }
    return text;
}

}  // namespace TeskWorks::Analytics
