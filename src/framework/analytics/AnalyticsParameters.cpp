/*
 * Maintains the merged object view beside the four typed maps. The view is a copy rebuilt on each
 * request, so values added later appear only after the next request.
 */
#include "framework/analytics/AnalyticsParameters.h"

namespace TeskWorks::Analytics {

void AnalyticsParameters::IterateOverObjects(const Callback<AnalyticsObject>& callback)
{
    UpdateObjectParams();
    _objectParams.IterateOver(callback);
}

const AnalyticsParameterDictionary<AnalyticsObject>& AnalyticsParameters::ToObjectDictionary()
{
    UpdateObjectParams();
    return _objectParams;
}

void AnalyticsParameters::Clear()
{
    _intParams.Clear();
    _floatParams.Clear();
    _boolParams.Clear();
    _stringParams.Clear();
    _objectParams.Clear();
}

bool AnalyticsParameters::IsEmpty() const
{
    return _intParams.IsEmpty() && _floatParams.IsEmpty() && _boolParams.IsEmpty() && _stringParams.IsEmpty() &&
           _objectParams.IsEmpty();
}

void AnalyticsParameters::UpdateObjectParams()
{
    // Clearing first drops leftovers and keeps the order that of the merge. With int "A" = 1 and
    // string "A" = "x", one entry remains, in the int's place, holding "x".
    _objectParams.Clear();
    auto merge = [this](const auto& map) {
        for (const auto& [key, value] : map.GetParams()) {
            _objectParams.Add(key, AnalyticsObject(value));
        }
    };
    merge(_intParams);
    merge(_floatParams);
    merge(_boolParams);
    merge(_stringParams);
}

}  // namespace TeskWorks::Analytics
