#pragma once
// EventDistributionInfo: the placements of one session, oldest first, and their text
// views for the distribution events. Its JSON form is {"_placements":[1,5,2]}.

#include "engine/scene/Fields.h"
#include "framework/analytics/DistributionPlacements.h"

#include <string>
#include <vector>

namespace TeskWorks::Analytics {

class EventDistributionInfo {
public:
    // The list itself (shared, not a copy).
    std::vector<DistributionPlacements>& Placements() { return _placements; }
    const std::vector<DistributionPlacements>& Placements() const { return _placements; }

    // The name of the placement at `index`; "None" outside the list.
    std::string GetPlacement(int index) const;
    // GetPlacement(length - 1 - lastIndex): 0 is the newest entry.
    std::string GetByLastIndex(int lastIndex) const;
    // The names of the last `count` entries joined by ","; positions before the first
    // entry give "None"; empty for count <= 0.
    std::string ConcatLastPlacements(int count) const;

    void Reflect(engine::Fields& f) { f("_placements", _placements); }

private:
    std::vector<DistributionPlacements> _placements;
};

}  // namespace TeskWorks::Analytics
