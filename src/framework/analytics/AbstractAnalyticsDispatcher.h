#pragma once
// AbstractAnalyticsDispatcher<T>: the base of every analytics dispatcher. On creation it
// collects the listeners of contract T on its own object and its active descendants, in
// hierarchy order; that list never changes afterwards, so a listener added later, or one
// under an object that was inactive then, is never called. Listeners are wired by
// placing them under the dispatcher in the scene.
//
// Each concrete dispatcher runs FindListeners first in its own creation step, then looks
// up and subscribes to its sources. Dispatch calls every listener in list order with the
// same event value; a listener destroyed since is skipped. A dispatcher whose scene gave
// it no CommonAnalyticsParamHelper sends its events without the common parameters, and
// says so in one warning.

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/analytics/CommonAnalyticsParamHelper.h"

#include <vector>

namespace TeskWorks::Analytics {

template <class T>
class AbstractAnalyticsDispatcher : public engine::Component {
public:
    // The listeners found at creation, in hierarchy order.
    const std::vector<engine::Ref<T>>& Listeners() const { return _listeners; }

protected:
    // Fills the listener list (run by the concrete dispatcher's creation step).
    virtual void FindListeners()
    {
        _listeners.clear();
        for (T* listener : Owner().template FindAllInChildren<T>(false)) {
            _listeners.emplace_back(listener);
        }
    }

    // Calls `call(listener)` on every listener still alive, in list order.
    template <class Call>
    void ForEachListener(const Call& call) const
    {
        const std::vector<engine::Ref<T>> listeners = _listeners;
        for (const engine::Ref<T>& listener : listeners) {
            if (T* alive = listener.Get()) {
                call(*alive);
            }
        }
    }

    // The helper the scene set (`helper`), or nullptr, with a warning the first time.
    const CommonAnalyticsParamHelper* CommonParamsHelper(const engine::Ref<CommonAnalyticsParamHelper>& helper) const
    {
        const CommonAnalyticsParamHelper* found = helper.Get();
        if (found == nullptr && !_warnedOfMissingHelper) {
            _warnedOfMissingHelper = true;
            engine::Log::Warning("{} on '{}' has no CommonAnalyticsParamHelper (\"_commonAnalyticsParamHelper\"): its "
                                 "events go out without the common parameters",
                                 TypeName(), Owner().Path());
        }
        return found;
    }

    std::vector<engine::Ref<T>> _listeners;

private:
    mutable bool _warnedOfMissingHelper = false;
};

}  // namespace TeskWorks::Analytics
