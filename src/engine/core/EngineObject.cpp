/*
 * Gives each object its life record and number at construction and ends that life at destruction.
 */
#include "engine/core/EngineObject.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<std::uint64_t> nextInstanceId{1};
}

EngineObject::EngineObject() : _life(std::make_shared<ObjectLife>()), _instanceId(nextInstanceId.fetch_add(1))
{
    _life->object = this;
}

EngineObject::~EngineObject()
{
    EndLife();
}

}  // namespace engine
