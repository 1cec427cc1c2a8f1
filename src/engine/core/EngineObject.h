#pragma once
// EngineObject: the base of everything the engine owns and hands out by reference
// (scene objects, components, assets).
//
// Each object has a shared life record. `Ref<T>` keeps the record, not the object, so a
// reference tests false once the object is destroyed, even after its memory is gone.

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class EngineObject;

// The shared record that outlives its object. `object` is cleared on destruction.
struct ObjectLife {
    EngineObject* object = nullptr;
};

class EngineObject {
public:
    EngineObject();
    virtual ~EngineObject();
    EngineObject(const EngineObject&) = delete;
    EngineObject& operator=(const EngineObject&) = delete;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // A number unique among all objects made in this process.
    std::uint64_t InstanceId() const { return _instanceId; }

    // False once the object has been destroyed (the engine destroys at the end of the
    // frame; until then the object is alive but may be marked for destruction).
    bool IsAlive() const { return _life->object != nullptr; }

    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

    // How many object lives have ended in this process so far: caches of object
    // references compare it to tell whether any reference may have gone dead since.
    static std::uint64_t EndedLifeCount() { return _endedLives; }

protected:
    // Ends the object's life for every `Ref` to it. Called by the owner when the object is
    // destroyed; the destructor calls it too.
    void EndLife()
    {
        if (_life->object != nullptr) ++_endedLives;
        _life->object = nullptr;
    }

private:
    static inline std::uint64_t _endedLives = 0;
    std::shared_ptr<ObjectLife> _life;
    std::string _name;
    std::uint64_t _instanceId;
};

}  // namespace engine
