#pragma once
// IUserAnalyticsListener: a back end for user-data updates, one call per key and value.

#include <string>

class IUserAnalyticsListener {
public:
    virtual ~IUserAnalyticsListener() = default;
    virtual void OnUserDataIntUpdated(const std::string& key, int value) = 0;
    virtual void OnUserDataFloatUpdated(const std::string& key, float value) = 0;
    virtual void OnUserDataBoolUpdated(const std::string& key, bool value) = 0;
    virtual void OnUserDataStringUpdated(const std::string& key, const std::string& value) = 0;
};
