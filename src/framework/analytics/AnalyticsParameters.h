#pragma once
// AnalyticsParameters: the typed parameters of one analytics event — ints, floats,
// bools and strings, each in its own map. A key is unique within one map; the same key
// may stand in two maps at once. The object view merges the four maps into one (ints,
// then floats, bools, strings, a later type overwriting an earlier one's value).

#include "framework/analytics/AnalyticsParameterDictionary.h"

#include <functional>
#include <string>
#include <variant>

namespace TeskWorks::Analytics {

// A parameter value of any of the four types (the object view's values).
using AnalyticsObject = std::variant<int, float, bool, std::string>;

class AnalyticsParameters {
public:
    template <class T>
    using Callback = std::function<void(const std::string& key, const T& value)>;

    // Put the value into the map of its type, overwriting an entry with the same key.
    void AddInt(const std::string& key, int value) { _intParams.Add(key, value); }
    void AddFloat(const std::string& key, float value) { _floatParams.Add(key, value); }
    void AddBool(const std::string& key, bool value) { _boolParams.Add(key, value); }
    void AddString(const std::string& key, std::string value) { _stringParams.Add(key, std::move(value)); }

    // callback(key, value) for every entry of one map; an empty callback does nothing.
    void IterateOverInts(const Callback<int>& callback) const { _intParams.IterateOver(callback); }
    void IterateOverFloats(const Callback<float>& callback) const { _floatParams.IterateOver(callback); }
    void IterateOverBools(const Callback<bool>& callback) const { _boolParams.IterateOver(callback); }
    void IterateOverStrings(const Callback<std::string>& callback) const { _stringParams.IterateOver(callback); }
    // Rebuilds the object view, then calls callback(key, value) for each of its entries.
    void IterateOverObjects(const Callback<AnalyticsObject>& callback);
    // Rebuilds the object view and returns it; it stays owned by these parameters and
    // is rebuilt by the next call.
    const AnalyticsParameterDictionary<AnalyticsObject>& ToObjectDictionary();

    const AnalyticsParameterDictionary<int>& Ints() const { return _intParams; }
    const AnalyticsParameterDictionary<float>& Floats() const { return _floatParams; }
    const AnalyticsParameterDictionary<bool>& Bools() const { return _boolParams; }
    const AnalyticsParameterDictionary<std::string>& Strings() const { return _stringParams; }

    // Empties all five maps.
    void Clear();
    // True when every map is empty.
    bool IsEmpty() const;

private:
    void UpdateObjectParams();

    AnalyticsParameterDictionary<int> _intParams;
    AnalyticsParameterDictionary<float> _floatParams;
    AnalyticsParameterDictionary<bool> _boolParams;
    AnalyticsParameterDictionary<std::string> _stringParams;
    AnalyticsParameterDictionary<AnalyticsObject> _objectParams;
};

}  // namespace TeskWorks::Analytics
