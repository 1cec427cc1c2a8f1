#pragma once
// AnalyticsEventData: one occurrence of an analytics event — its name and parameters.
// A dispatcher builds one per occurrence and hands the same value to every listener;
// listeners read it and do not keep it past the call.

#include "framework/analytics/AnalyticsParameters.h"

#include <memory>
#include <string>
#include <utility>

namespace TeskWorks::Analytics {

struct AnalyticsEventData {
    AnalyticsEventData(std::string name, std::shared_ptr<AnalyticsParameters> parameters)
        : name(std::move(name)), parameters(std::move(parameters))
    {}

    std::string name;
    std::shared_ptr<AnalyticsParameters> parameters;
};

}  // namespace TeskWorks::Analytics
