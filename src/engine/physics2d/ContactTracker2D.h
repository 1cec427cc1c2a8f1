#pragma once
// ContactTracker2D: the Physics2DWorld's Box2D contact listener and contact filter.
//
// Box2D reports contacts between fixtures; a capsule or an edge chain has several, so the
// tracker merges them into one contact per pair of colliders. During the step it only
// records (the world is locked then); Deliver() hands out the callbacks after the step:
// begins and ends in the order they happened, then a stay for every contact that went on
// and is awake. Callbacks may change bodies and colliders freely.

#include "engine/core/Vector2.h"
#include "engine/physics/LayerMatrix.h"

#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class b2Contact;
class b2Fixture;

namespace engine {

class Collider2D;
class RigidBody2D;
class Runtime;
class SceneObject;
struct Contact2D;

// The filter is the first base: Box2D asks it about every pair its broadphase finds, far more
// often than it reports contacts.
class ContactTracker2D : public b2ContactFilter, public b2ContactListener {
public:
    // Calls go to the runtime's components through Runtime::Guard; the matrix is the world's.
    ContactTracker2D(Runtime& runtime, const LayerMatrix& matrix);

    // Box2D callbacks (inside the step): the filter applies the matrix and the ignored pairs;
    // begins and ends are only recorded.
    bool ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Pairs of colliders that never touch (kept while both exist).
    void SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore);
    bool IsIgnored(const Collider2D& a, const Collider2D& b) const;
    // Drops the collider's ignored pairs (it is being destroyed).
    void ForgetIgnores(const Collider2D& collider);

    // The collider has left the world (fixtures and body link gone; `formerBody` and
    // `formerVelocity` are what it had): ends its contacts and overlaps now, with end
    // callbacks to both sides that are still active.
    void EndAllOf(Collider2D& collider, RigidBody2D* formerBody, Vector2 formerVelocity);

    // Delivers the callbacks of the step that just ran.
    void Deliver();

    // Collider pairs touching now (contacts and overlaps).
    int TouchingPairCount() const;

private:
    struct PairKey {
        std::uint64_t low = 0, high = 0;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& k) const noexcept
        {
            return std::hash<std::uint64_t>()(k.low * 0x9E3779B97F4A7C15ull ^ k.high);
        }
    };
    struct Pair {
        Collider2D* a = nullptr;  // the collider with the lower instance id
        Collider2D* b = nullptr;
        int touching = 0;  // touching Box2D contacts between their fixtures
        b2Contact* shown = nullptr;  // one of them, for the contact points
        bool trigger = false;
        bool reported = false;  // begin delivered, end not yet
        bool pendingBegin = false;  // began since the last delivery
        bool dirty = false;  // listed in _dirty
        std::uint64_t reportSerial = 0;
        std::uint64_t beganInDelivery = 0;
        std::uint8_t begunSides = 0;  // sides (bit 0: a, bit 1: b) that got the begin
        Vector2 relativeVelocityAtBegin;  // b's velocity minus a's, when it began
    };
    struct Reported {
        PairKey key;
        std::uint64_t serial;
    };
    enum class Kind { Begin, Stay, End };

    static PairKey KeyOf(const Collider2D& a, const Collider2D& b);
    void MarkDirty(const PairKey& key, Pair& pair);
    b2Contact* FindTouching(const Pair& pair, const b2Contact* except) const;
    Vector2 VelocityOf(const Collider2D& collider) const;
    void ErasePair(std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it);
    // Calls the begin or stay callbacks on both sides of a pair (a side is skipped once a
    // callback has ended the pair).
    void NotifyTouching(const PairKey& key, Kind kind);
    // Calls the end callbacks on the sides that got the begin.
    void NotifyEnd(Collider2D& a, Collider2D& b, bool trigger, std::uint8_t sides);
    void FillContact(Contact2D& out, Collider2D& self, Collider2D& other, const Pair* pair, Kind kind) const;
    void NotifyObject(SceneObject& object, const Contact2D* contact, Collider2D* other, Kind kind, bool trigger);
    void NotifySide(Collider2D& self, const Contact2D* contact, Collider2D& other, Kind kind, bool trigger);
    // Whether a contact callback of this kind on `self`'s side may reach a component that
    // listens (the objects NotifySide would call).
    bool SideListens(const Collider2D& self, Kind kind) const;

    Runtime& _runtime;
    const LayerMatrix& _matrix;
    std::unordered_map<PairKey, Pair, PairKeyHash> _pairs;
    std::unordered_set<PairKey, PairKeyHash> _ignored;
    std::vector<PairKey> _dirty;
    std::vector<PairKey> _dirtyWork;
    std::vector<Reported> _reportedOrder;  // begun pairs, in the order their begins were delivered
    std::vector<PairKey> _stayWork;
    struct Leaving {
        const Collider2D* collider = nullptr;
        RigidBody2D* body = nullptr;
        Vector2 velocity;
    } _leaving;
    std::uint64_t _serial = 0;
    std::uint64_t _delivery = 1;
};

}  // namespace engine
