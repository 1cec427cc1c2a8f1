#pragma once
// UserAnalyticsDispatcher: forwards every user-data value the UserDataProvider sends
// to its user-data listeners, one call per key.

#include "engine/core/Ref.h"
#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/IUserAnalyticsListener.h"

#include <string>

namespace TeskWorks::Analytics {

class UserDataProvider;

class UserAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IUserAnalyticsListener> {
public:
    // Authored: "_userDataProvider" (the scene's instance when left empty).
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void OnInt(const std::string& key, int value);
    void OnFloat(const std::string& key, float value);
    void OnBool(const std::string& key, bool value);
    void OnString(const std::string& key, const std::string& value);

    engine::Ref<UserDataProvider> _userDataProvider;
};

}  // namespace TeskWorks::Analytics
