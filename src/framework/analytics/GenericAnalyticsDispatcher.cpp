/*
 * Routes custom events from static calls to the one dispatcher registered in the current runtime,
 * which hands them to its listeners. Each public call looks that dispatcher up and then works
 * through a private Internal method on it. The path with default parameters only adds the cohort
 * set and then joins the plain path, so both end in the same event construction and listener loop.
 */
#include "framework/analytics/GenericAnalyticsDispatcher.h"

#include "engine/scene/Fields.h"
#include "engine/scene/Runtime.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"

namespace TeskWorks::Analytics {
namespace {
// The registered dispatcher, per runtime.
struct Registration {
    engine::Ref<GenericAnalyticsDispatcher> instance;
};
// Looks the slot up anew on each call, so it follows whichever runtime is current; null when there
// is none.
Registration* CurrentRegistration()
{
    engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
    return runtime != nullptr ? &runtime->ClassState<Registration>() : nullptr;
}
}  // namespace

GenericAnalyticsDispatcher* GenericAnalyticsDispatcher::Registered()
{
    const Registration* registration = CurrentRegistration();
    return registration != nullptr ? registration->instance.Get() : nullptr;
}

void GenericAnalyticsDispatcher::Reflect(engine::Fields& f)
{
    f("_commonAnalyticsParamHelper", _commonAnalyticsParamHelper);
}

void GenericAnalyticsDispatcher::OnCreate()
{
    FindListeners();
    Registration* registration = CurrentRegistration();
    // The slot is taken once the first dispatcher has stored itself, so a later one must leave
    // before the assignment below or it would replace the first.
    if (registration->instance) {
        engine::Destroy(*this);
        return;
    }
    registration->instance = this;
}

void GenericAnalyticsDispatcher::CustomEvent(const std::string& eventName)
{
    CustomEvent(eventName, std::make_shared<AnalyticsParameters>());
}

void GenericAnalyticsDispatcher::CustomEvent(const std::string& eventName,
                                             std::shared_ptr<AnalyticsParameters> parameters)
{
    if (GenericAnalyticsDispatcher* instance = Registered()) {
        instance->CustomEventInternal(eventName, std::move(parameters));
    }
}

void GenericAnalyticsDispatcher::CustomEventWithDefaultParams(const std::string& eventName)
{
    CustomEventWithDefaultParams(eventName, std::make_shared<AnalyticsParameters>());
}

void GenericAnalyticsDispatcher::CustomEventWithDefaultParams(const std::string& eventName,
                                                              std::shared_ptr<AnalyticsParameters> parameters)
{
    if (GenericAnalyticsDispatcher* instance = Registered()) {
        instance->CustomEventWithDefaultParamsInternal(eventName, std::move(parameters));
    }
}

void GenericAnalyticsDispatcher::CustomEventInternal(const std::string& eventName,
                                                     std::shared_ptr<AnalyticsParameters> parameters)
{
    // A null set from the caller becomes an empty one, so listeners get an event whose parameters
    // they can read.
    if (!parameters) {
        parameters = std::make_shared<AnalyticsParameters>();
    }
    const AnalyticsEventData eventData(eventName, std::move(parameters));
    ForEachListener([&](IGenericAnalyticsListener& listener) { listener.OnCustomEvent(eventData); });
}

void GenericAnalyticsDispatcher::CustomEventWithDefaultParamsInternal(const std::string& eventName,
                                                                      std::shared_ptr<AnalyticsParameters> parameters)
{
    // This check can't be left to CustomEventInternal, because the cohort is added through the
    // dereferenced pointer before that method runs.
    if (!parameters) {
        parameters = std::make_shared<AnalyticsParameters>();
    }
    if (const CommonAnalyticsParamHelper* helper = CommonParamsHelper(_commonAnalyticsParamHelper)) {
        helper->AddCohort(*parameters);
    }
    // The pointer is given away only here, after the helper has finished with the set.
    CustomEventInternal(eventName, std::move(parameters));
}

}  // namespace TeskWorks::Analytics
