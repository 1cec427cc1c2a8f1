#pragma once
// AttributionAnalyticsListener: the place of a further analytics back end. It implements no
// listener contract and does nothing.

#include "engine/scene/Component.h"

namespace TeskWorks::Analytics {

class AttributionAnalyticsListener : public engine::Component {};

}  // namespace TeskWorks::Analytics
