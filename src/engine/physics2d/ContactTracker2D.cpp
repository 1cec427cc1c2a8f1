/*
 * Turns Box2D's contacts between fixtures into begin, stay and end callbacks between colliders.
 * During the step BeginContact and EndContact only count touching fixtures and list the changed
 * pairs; Deliver, called outside the step, sends the begins and ends of that list and then the
 * stays. EndAllOf serves a collider that is leaving and sends its ends at once. A callback may end
 * or erase pairs, so keys are kept across callbacks and pairs looked up again. Pairs hold plain
 * collider pointers and must be erased while both colliders exist.
 */
#include "engine/physics2d/ContactTracker2D.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/physics2d/RigidBody2D.h"
#include "engine/scene/Runtime.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

namespace engine {
namespace {

// The fixture's user data holds its collider's address; callers handle null.
Collider2D* ColliderOf(b2Fixture* fixture)
{
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

Vector2 ToVector(const b2Vec2& v)
{
    return {v.x, v.y};
}

}  // namespace

ContactTracker2D::ContactTracker2D(Runtime& runtime, const LayerMatrix& matrix) : _runtime(runtime), _matrix(matrix) {}

// Puts the lower instance id first, so (7, 3) and (3, 7) give the same key whichever order Box2D
// reports the fixtures in.
ContactTracker2D::PairKey ContactTracker2D::KeyOf(const Collider2D& a, const Collider2D& b)
{
    const std::uint64_t ia = a.InstanceId(), ib = b.InstanceId();
    return ia < ib ? PairKey{ia, ib} : PairKey{ib, ia};
}

// ---- Box2D callbacks (inside the step: record only) ------------------------------------

bool ContactTracker2D::ShouldCollide(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    const Collider2D* a = ColliderOf(fixtureA);
    const Collider2D* b = ColliderOf(fixtureB);
    // The fixtures of one collider, such as a capsule's box and circles, overlap by design and
    // must not collide with each other.
    if (a == nullptr || b == nullptr || a == b) return false;
    // The colliders' filter layers, as their fixtures hold them: the broadphase offers many
    // pairs that the matrix turns down, and the colliders themselves need not be read.
    if (!_matrix.Collides(fixtureA->GetFilterData().categoryBits, fixtureB->GetFilterData().categoryBits)) return false;
    return _ignored.empty() || _ignored.count(KeyOf(*a, *b)) == 0;
}

// Counts one more touching fixture pair for the two colliders, creating their record at the first.
// Side a is the collider with the lower id, as in the key.
void ContactTracker2D::BeginContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (ca == nullptr || cb == nullptr) return;
    const PairKey key = KeyOf(*ca, *cb);
    auto [it, inserted] = _pairs.try_emplace(key);
    Pair& pair = it->second;
    if (inserted) {
        const bool aFirst = ca->InstanceId() < cb->InstanceId();
        pair.a = aFirst ? ca : cb;
        pair.b = aFirst ? cb : ca;
        pair.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        ++ca->_trackedPairs;
        ++cb->_trackedPairs;
    }
    pair.touching += 1;
    if (pair.shown == nullptr) pair.shown = contact;
    // Only the first touching fixture pair starts a begin. The velocity is stored now because the
    // solver will have changed it by the time Deliver runs.
    if (pair.touching == 1 && !pair.reported && !pair.pendingBegin) {
        pair.pendingBegin = true;
        pair.relativeVelocityAtBegin = VelocityOf(*pair.b) - VelocityOf(*pair.a);
    }
    MarkDirty(key, pair);
}

// The pair may already be gone, or its count set to 0, when EndAllOf ran before Box2D ended the
// contact; hence the lookup and the clamp at 0.
void ContactTracker2D::EndContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (ca == nullptr || cb == nullptr) return;
    const PairKey key = KeyOf(*ca, *cb);
    const auto it = _pairs.find(key);
    if (it == _pairs.end()) return;
    Pair& pair = it->second;
    pair.touching = std::max(0, pair.touching - 1);
    // `shown` supplies the points for callbacks and must not outlive its contact, so another
    // touching contact of the pair takes over.
    if (pair.shown == contact) pair.shown = pair.touching > 0 ? FindTouching(pair, contact) : nullptr;
    MarkDirty(key, pair);
}

// The flag keeps a pair from being listed twice, however many of its fixtures change in a step.
void ContactTracker2D::MarkDirty(const PairKey& key, Pair& pair)
{
    if (!pair.dirty) {
        pair.dirty = true;
        _dirty.push_back(key);
    }
}

// Searches the contacts of side a's body for one between these two colliders. `except` is needed
// because Box2D reports the end of a contact it destroys while that contact is still in the list
// and marked as touching.
b2Contact* ContactTracker2D::FindTouching(const Pair& pair, const b2Contact* except) const
{
    if (pair.a->_box2dBody == nullptr) return nullptr;
    for (b2ContactEdge* edge = pair.a->_box2dBody->GetContactList(); edge != nullptr; edge = edge->next) {
        b2Contact* c = edge->contact;
        if (c == except || !c->IsTouching()) continue;
        const Collider2D* x = ColliderOf(c->GetFixtureA());
        const Collider2D* y = ColliderOf(c->GetFixtureB());
        if ((x == pair.a && y == pair.b) || (x == pair.b && y == pair.a)) return c;
    }
    return nullptr;
}

// The linear velocity of the carrying body, without the part due to its spin. For the collider
// EndAllOf is working on, the velocity handed to EndAllOf is used instead; without a body it is
// zero.
Vector2 ContactTracker2D::VelocityOf(const Collider2D& collider) const
{
    if (&collider == _leaving.collider) return _leaving.velocity;
    return collider._box2dBody != nullptr ? ToVector(collider._box2dBody->GetLinearVelocity()) : Vector2();
}

// ---- ignored pairs -------------------------------------------------------------------------

void ContactTracker2D::SetIgnored(const Collider2D& a, const Collider2D& b, bool ignore)
{
    // Only changes what ShouldCollide answers. Box2D asks that for new pairs and for contacts
    // flagged for filtering, so a contact already touching does not end here.
    if (&a == &b) return;
    if (ignore) {
        _ignored.insert(KeyOf(a, b));
    } else {
        _ignored.erase(KeyOf(a, b));
    }
}

bool ContactTracker2D::IsIgnored(const Collider2D& a, const Collider2D& b) const
{
    return _ignored.count(KeyOf(a, b)) != 0;
}

void ContactTracker2D::ForgetIgnores(const Collider2D& collider)
{
    if (_ignored.empty()) return;
    const std::uint64_t id = collider.InstanceId();
    // Either half of a key can be this collider, so the whole set is scanned.
    std::erase_if(_ignored, [id](const PairKey& k) { return k.low == id || k.high == id; });
}

// ---- delivery --------------------------------------------------------------------------------

void ContactTracker2D::ErasePair(std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it)
{
    // Keeps each collider's count equal to its number of records; EndAllOf uses the count to
    // return early and to stop its search.
    --it->second.a->_trackedPairs;
    --it->second.b->_trackedPairs;
    _pairs.erase(it);
}

// Sends the ends of the reported pairs in the order they began, then erases all of the collider's
// records; pairs not yet reported go silently.
void ContactTracker2D::EndAllOf(Collider2D& collider, RigidBody2D* formerBody, Vector2 formerVelocity)
{
    if (collider._trackedPairs <= 0) return;
    // A callback can make another collider leave and so enter this method again; the outer call's
    // values are put back afterwards.
    const Leaving saved = _leaving;
    _leaving = {&collider, formerBody, formerVelocity};
    const std::uint64_t id = collider.InstanceId();
    std::vector<PairKey> ending;
    for (const Reported& r : _reportedOrder) {
        if (r.key.low != id && r.key.high != id) continue;
        const auto it = _pairs.find(r.key);
        // The serial tells a current entry from one left by an earlier touch of the same pair.
        if (it != _pairs.end() && it->second.reported && it->second.reportSerial == r.serial) ending.push_back(r.key);
    }
    for (const PairKey& key : ending) {
        const auto it = _pairs.find(key);
        if (it == _pairs.end() || !it->second.reported) continue;
        Pair& pair = it->second;
        // Cleared before the callbacks, so a nested call does not send the same end twice.
        pair.reported = false;
        pair.touching = 0;
        pair.shown = nullptr;
        NotifyEnd(*pair.a, *pair.b, pair.trigger, pair.begunSides);
    }
    _leaving = saved;
    for (auto it = _pairs.begin(); it != _pairs.end() && collider._trackedPairs > 0;) {
        // Taken first, because erasing invalidates the iterator to the erased record.
        const auto next = std::next(it);
        if (it->first.low == id || it->first.high == id) ErasePair(it);
        it = next;
    }
}

// Sends begins and ends for the changed pairs, then stays. The work lists are members, so it must
// not be called from within a callback.
void ContactTracker2D::Deliver()
{
    const std::uint64_t delivery = _delivery++;
    _dirtyWork.clear();
    // Pairs that change during the callbacks go into the emptied `_dirty` and wait for the next
    // delivery.
    _dirtyWork.swap(_dirty);
    for (const PairKey& key : _dirtyWork) {
        auto it = _pairs.find(key);
        if (it == _pairs.end()) continue;
        it->second.dirty = false;
        // pendingBegin covers a touch that began and ended within one step: touching is back to 0,
        // yet a begin is sent here and an end follows below. A reported pair that parts and
        // touches again between deliveries gets neither.
        if (!it->second.reported && (it->second.touching > 0 || it->second.pendingBegin)) {
            Pair& pair = it->second;
            pair.reported = true;
            pair.pendingBegin = false;
            pair.reportSerial = ++_serial;
            pair.beganInDelivery = delivery;
            pair.begunSides = 0;
            _reportedOrder.push_back({key, pair.reportSerial});
            NotifyTouching(key, Kind::Begin);
            // The callbacks may have erased the pair, or added others and rehashed the map.
            it = _pairs.find(key);
            if (it == _pairs.end()) continue;
        }
        Pair& pair = it->second;
        pair.pendingBegin = false;
        if (pair.reported && pair.touching == 0) {
            pair.reported = false;
            NotifyEnd(*pair.a, *pair.b, pair.trigger, pair.begunSides);
            it = _pairs.find(key);
            if (it == _pairs.end()) continue;
        }
        // A pair marked dirty again by a callback is kept for the next delivery.
        if (!it->second.reported && it->second.touching == 0 && !it->second.dirty) ErasePair(it);
    }

    // Stays: contacts (not overlaps) that began before this delivery and are awake.
    _stayWork.clear();
    // Compacts the list in place while collecting the stays; `kept` never passes the entry being
    // read. If a pair was reported as 3, ended and was reported again as 7, entry 3 is dropped and
    // 7 stays.
    std::size_t kept = 0;
    for (const Reported& r : _reportedOrder) {
        const auto it = _pairs.find(r.key);
        if (it == _pairs.end() || !it->second.reported || it->second.reportSerial != r.serial) continue;
        _reportedOrder[kept++] = r;
        const Pair& pair = it->second;
        if (pair.trigger || pair.touching == 0 || pair.beganInDelivery == delivery) continue;
        const b2Body* ba = pair.a->_box2dBody;
        const b2Body* bb = pair.b->_box2dBody;
        // A static body does not count as awake, so a box asleep on static ground gets no stays.
        const bool awake = (ba != nullptr && ba->GetType() != b2_staticBody && ba->IsAwake()) ||
                           (bb != nullptr && bb->GetType() != b2_staticBody && bb->IsAwake());
        if (awake) _stayWork.push_back(r.key);
    }
    _reportedOrder.resize(kept);
    for (const PairKey& key : _stayWork) {
        const auto it = _pairs.find(key);
        // An earlier stay callback may have ended this pair.
        if (it == _pairs.end() || !it->second.reported || it->second.touching == 0) continue;
        NotifyTouching(key, Kind::Stay);
    }
}

int ContactTracker2D::TouchingPairCount() const
{
    int count = 0;
    for (const auto& [key, pair] : _pairs) count += pair.touching > 0 ? 1 : 0;
    return count;
}

// Fills the contact as `self` sees it. Ends pass no pair and so get no points, only the current
// relative velocity.
void ContactTracker2D::FillContact(Contact2D& out, Collider2D& self, Collider2D& other, const Pair* pair,
                                   Kind kind) const
{
    out.collider = &self;
    out.otherCollider = &other;
    out.rigidbody = &self == _leaving.collider ? _leaving.body : self._attachedBody;
    out.otherRigidbody = &other == _leaving.collider ? _leaving.body : other._attachedBody;
    out.otherObject = &other.Owner();
    out.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    out.contactCount = 0;
    if (pair == nullptr) return;
    if (kind == Kind::Begin) {
        // Stored as b minus a, so side b needs the opposite sign: if b falls at (0, -3) onto a
        // resting a, then a sees (0, -3) and b sees (0, 3).
        out.relativeVelocity = pair->a == &self ? pair->relativeVelocityAtBegin : -pair->relativeVelocityAtBegin;
    }
    if (pair->shown == nullptr) return;
    b2WorldManifold manifold;
    pair->shown->GetWorldManifold(&manifold);
    // Box2D's fixture order is unrelated to the pair's a and b, so the side is read from the
    // contact itself.
    const bool selfIsFixtureA = ColliderOf(pair->shown->GetFixtureA()) == &self;
    // Box2D's normal points from fixture A to fixture B; ours from the other towards self.
    const Vector2 normal = selfIsFixtureA ? -ToVector(manifold.normal) : ToVector(manifold.normal);
    const int count = std::min(pair->shown->GetManifold()->pointCount, static_cast<int>(out.contacts.size()));
    for (int i = 0; i < count; ++i) {
        out.contacts[static_cast<std::size_t>(i)] = {ToVector(manifold.points[i]), normal, manifold.separations[i]};
    }
    out.contactCount = count;
}

void ContactTracker2D::NotifyTouching(const PairKey& key, Kind kind)
{
    for (int side = 0; side < 2; ++side) {
        // Looked up for each side, since the first side's callbacks may end the pair; the second
        // side then gets no begin.
        const auto it = _pairs.find(key);
        if (it == _pairs.end() || !it->second.reported) return;
        Pair& pair = it->second;
        Collider2D& self = side == 0 ? *pair.a : *pair.b;
        Collider2D& other = side == 0 ? *pair.b : *pair.a;
        // Set before the callback, so that if it ends the pair, this side still gets its end.
        if (kind == Kind::Begin) pair.begunSides |= static_cast<std::uint8_t>(1u << side);
        if (pair.trigger) {
            NotifySide(self, nullptr, other, kind, true);
        } else if (SideListens(self, kind)) {
            Contact2D contact;
            FillContact(contact, self, other, &pair, kind);
            NotifySide(self, &contact, other, kind, false);
        }
    }
}

void ContactTracker2D::NotifyEnd(Collider2D& a, Collider2D& b, bool trigger, std::uint8_t sides)
{
    for (int side = 0; side < 2; ++side) {
        // Ends go only to sides whose begin was sent: a mask of 1 means side a alone, 3 means
        // both.
        if ((sides >> side & 1u) == 0) continue;
        Collider2D& self = side == 0 ? a : b;
        Collider2D& other = side == 0 ? b : a;
        if (trigger) {
            NotifySide(self, nullptr, other, Kind::End, true);
        } else if (SideListens(self, Kind::End)) {
            Contact2D contact;
            FillContact(contact, self, other, nullptr, Kind::End);
            NotifySide(self, &contact, other, Kind::End, false);
        }
    }
}

// Tells the collider's own object and then its body's object, once only if they are the same. Both
// are found before the first callback, which could detach the collider.
void ContactTracker2D::NotifySide(Collider2D& self, const Contact2D* contact, Collider2D& other, Kind kind,
                                  bool trigger)
{
    SceneObject& owner = self.Owner();
    RigidBody2D* body = &self == _leaving.collider ? _leaving.body : self._attachedBody;
    SceneObject* bodyOwner = body != nullptr ? &body->Owner() : nullptr;
    NotifyObject(owner, contact, &other, kind, trigger);
    if (bodyOwner != nullptr && bodyOwner != &owner) NotifyObject(*bodyOwner, contact, &other, kind, trigger);
}

// Lets callers skip building a Contact2D nobody would read. It must ask the same objects that
// NotifySide tells, or callbacks would be lost.
bool ContactTracker2D::SideListens(const Collider2D& self, Kind kind) const
{
    const Component::ContactCallback callback = kind == Kind::Begin  ? Component::ContactCallback::Begin
                                                : kind == Kind::Stay ? Component::ContactCallback::Stay
                                                                     : Component::ContactCallback::End;
    auto listens = [callback](const SceneObject& object) {
        for (const auto& component : object.Components()) {
            if (component->MayListenTo(callback)) return true;
        }
        return false;
    };
    const RigidBody2D* body = &self == _leaving.collider ? _leaving.body : self._attachedBody;
    return listens(self.Owner()) || (body != nullptr && &body->Owner() != &self.Owner() && listens(body->Owner()));
}

void ContactTracker2D::NotifyObject(SceneObject& object, const Contact2D* contact, Collider2D* other, Kind kind,
                                    bool trigger)
{
    if (!object.IsAlive() || object.IsMarkedForDestruction() || !object.IsActiveInHierarchy()) return;
    const auto& components = object.Components();
    const std::size_t count = components.size();
    // Components added by a callback are not told of this event, and the size is checked again in
    // case the list shrinks.
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsAlive() || c->IsMarkedForDestruction() || !c->IsCreated()) continue;
        if (trigger) {
            if (kind == Kind::Stay) continue;
            if (kind == Kind::Begin) {
                _runtime.Guard(c, "OnTriggerBegin", [c, other] { c->OnTriggerBegin(*other); });
            } else {
                _runtime.Guard(c, "OnTriggerEnd", [c, other] { c->OnTriggerEnd(*other); });
            }
        } else if (kind == Kind::Begin) {
            _runtime.Guard(c, "OnContactBegin", [c, contact] { c->OnContactBegin(*contact); });
        } else if (kind == Kind::Stay) {
            _runtime.Guard(c, "OnContactStay", [c, contact] { c->OnContactStay(*contact); });
        } else {
            _runtime.Guard(c, "OnContactEnd", [c, contact] { c->OnContactEnd(*contact); });
        }
    }
}

}  // namespace engine
