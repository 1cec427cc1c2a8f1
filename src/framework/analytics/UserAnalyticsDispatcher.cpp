/*
 * Passes typed user-data updates on to the listeners. OnCreate gathers the listeners and then
 * subscribes one handler per value type; each handler repeats the key and value to the listeners
 * through the matching callback. Nothing is stored or converted on the way.
 */
#include "framework/analytics/UserAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"
#include "framework/analytics/UserDataProvider.h"

namespace TeskWorks::Analytics {

void UserAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    f("_userDataProvider", _userDataProvider);
}

void UserAnalyticsDispatcher::OnCreate()
{
    // Comes before the subscriptions, so the first forwarded value already finds its listeners.
    FindListeners();
    // An authored reference wins over the registered instance. If neither exists, no subscription
    // is made and nothing is forwarded.
    if (!_userDataProvider) {
        _userDataProvider = UserDataProvider::Instance();
    }
    if (UserDataProvider* user = _userDataProvider.Get()) {
        user->UserDataIntUpdatedEvent.Subscribe(this, &UserAnalyticsDispatcher::OnInt);
        user->UserDataFloatUpdatedEvent.Subscribe(this, &UserAnalyticsDispatcher::OnFloat);
        user->UserDataBoolUpdatedEvent.Subscribe(this, &UserAnalyticsDispatcher::OnBool);
        user->UserDataStringUpdatedEvent.Subscribe(this, &UserAnalyticsDispatcher::OnString);
    }
}

void UserAnalyticsDispatcher::OnInt(const std::string& key, int value)
{
    // The type picks the callback, so a listener has to handle a key in the method for the type it
    // was added with.
    ForEachListener([&](IUserAnalyticsListener& listener) { listener.OnUserDataIntUpdated(key, value); });
}
void UserAnalyticsDispatcher::OnFloat(const std::string& key, float value)
{
    ForEachListener([&](IUserAnalyticsListener& listener) { listener.OnUserDataFloatUpdated(key, value); });
}
void UserAnalyticsDispatcher::OnBool(const std::string& key, bool value)
{
    ForEachListener([&](IUserAnalyticsListener& listener) { listener.OnUserDataBoolUpdated(key, value); });
}
void UserAnalyticsDispatcher::OnString(const std::string& key, const std::string& value)
{
    ForEachListener([&](IUserAnalyticsListener& listener) { listener.OnUserDataStringUpdated(key, value); });
}

}  // namespace TeskWorks::Analytics
