#pragma once
// GenericAnalyticsDispatcher: custom events that game code names itself, sent to the
// generic listeners of the registered dispatcher (the first one created in the runtime;
// a later one removes its own component). Calls made while none is registered are
// dropped.
//
//     GenericAnalyticsDispatcher::CustomEventWithDefaultParams("TutorialSkipped");

#include "framework/analytics/AbstractAnalyticsDispatcher.h"
#include "framework/analytics/IGenericAnalyticsListener.h"

#include <memory>
#include <string>

namespace TeskWorks::Analytics {

class CommonAnalyticsParamHelper;

class GenericAnalyticsDispatcher : public AbstractAnalyticsDispatcher<IGenericAnalyticsListener> {
public:
    // The event with no parameters / with the caller's parameters unchanged.
    static void CustomEvent(const std::string& eventName);
    static void CustomEvent(const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters);
    // The event with the cohort set only / with the cohort set added into the caller's
    // parameters (the caller's object is changed).
    static void CustomEventWithDefaultParams(const std::string& eventName);
    static void CustomEventWithDefaultParams(const std::string& eventName,
                                             std::shared_ptr<AnalyticsParameters> parameters);

    // The registered dispatcher of the current runtime, or nullptr.
    static GenericAnalyticsDispatcher* Registered();

    // Authored: "_commonAnalyticsParamHelper".
    void Reflect(engine::Fields& f) override;

protected:
    void OnCreate() override;

private:
    void CustomEventInternal(const std::string& eventName, std::shared_ptr<AnalyticsParameters> parameters);
    void CustomEventWithDefaultParamsInternal(const std::string& eventName,
                                              std::shared_ptr<AnalyticsParameters> parameters);

    engine::Ref<CommonAnalyticsParamHelper> _commonAnalyticsParamHelper;
};

}  // namespace TeskWorks::Analytics
