#pragma once
// DistributionPlacements: the kinds of happening the event distribution records. The
// names go out as text in the distribution events; the numbers are stored.

#include "engine/scene/FieldCodec.h"

#include <cstdint>
#include <string>

namespace TeskWorks::Analytics {

enum class DistributionPlacements : std::int32_t {
    None = 0,  // no placement; also a position before the first recorded one
    LvlSrt = 1,  // a level started
    LvlCpl = 2,  // a level was completed
    LvlFl = 3,  // a level was failed
    Rv = 4,  // a rewarded video
    Fs = 5,  // a full-screen (interstitial) advertisement
};

// The placement's name ("LvlSrt", ...); "None" for a value outside the enumeration.
std::string PlacementName(DistributionPlacements placement);

}  // namespace TeskWorks::Analytics

ENGINE_ENUM_NAMES(TeskWorks::Analytics::DistributionPlacements,
                  {"None", TeskWorks::Analytics::DistributionPlacements::None},
                  {"LvlSrt", TeskWorks::Analytics::DistributionPlacements::LvlSrt},
                  {"LvlCpl", TeskWorks::Analytics::DistributionPlacements::LvlCpl},
                  {"LvlFl", TeskWorks::Analytics::DistributionPlacements::LvlFl},
                  {"Rv", TeskWorks::Analytics::DistributionPlacements::Rv},
                  {"Fs", TeskWorks::Analytics::DistributionPlacements::Fs});
