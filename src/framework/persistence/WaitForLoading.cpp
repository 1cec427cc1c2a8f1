/*
 * Tells a waiting coroutine whether loading is still going on; the list given at construction
 * decides whether the components or the centre are asked, and each call asks anew.
 */
#include "framework/persistence/WaitForLoading.h"

#include "framework/persistence/SerializationErrors.h"

namespace TeskWorks::Serialization {

WaitForLoading::WaitForLoading(std::initializer_list<ISerializableComponent*> waitForThem)
    : WaitForLoading(std::vector<ISerializableComponent*>(waitForThem))
{}

WaitForLoading::WaitForLoading(const std::vector<ISerializableComponent*>& waitForThem)
    : _serializationCenter(SerializationCenter::Instance())
{
    // With components listed, a missing centre is no error, since IsWaiting then never consults
    // it.
    if (waitForThem.empty() && !_serializationCenter) {
        throw MissingComponentError("Serialization Center Was Not Found");
    }
    for (ISerializableComponent* component : waitForThem) {
        _waitForThem.emplace_back(component);
    }
}

bool WaitForLoading::IsWaiting() const
{
    if (_waitForThem.empty()) {
        // A centre that is gone can no longer load anything: stop waiting for it.
        return _serializationCenter && !_serializationCenter->IsLoadedAll();
    }
    // Entries are never removed, so when all components are gone the wait ends instead of
    // switching to the centre.
    for (const engine::Ref<ISerializableComponent>& component : _waitForThem) {
        if (component && !component->IsLoaded()) {
            return true;
        }
    }
    return false;
}

}  // namespace TeskWorks::Serialization
