#pragma once
// WaitForLoading: a wait object for coroutines (`co_await WaitForLoading(...)`) that
// holds the coroutine until the given serializable components have loaded, or — given
// none — until the scene's SerializationCenter has loaded everything.

#include "engine/core/Ref.h"
#include "framework/persistence/ISerializableComponent.h"
#include "framework/persistence/SerializationCenter.h"

#include <initializer_list>
#include <vector>

namespace TeskWorks::Serialization {

class WaitForLoading {
public:
    // Looks up SerializationCenter::Instance(). With no components and no centre it
    // throws MissingComponentError("Serialization Center Was Not Found").
    WaitForLoading(std::initializer_list<ISerializableComponent*> waitForThem = {});
    explicit WaitForLoading(const std::vector<ISerializableComponent*>& waitForThem);

    // With no components: while the centre has not loaded all. Otherwise: while one of
    // the components has not loaded (a destroyed component no longer holds the wait).
    bool IsWaiting() const;

private:
    std::vector<engine::Ref<ISerializableComponent>> _waitForThem;
    engine::Ref<SerializationCenter> _serializationCenter;
};

}  // namespace TeskWorks::Serialization
