/*
 * Keeps a list of the colliders that hold the object up and derives the grounded flag from it. A
 * contact begin can add one, a contact end removes it, and both drop dead references before
 * setting the flag.
 */
#include "actors/GroundedChecker.h"

#include "common/Tags.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Contact2D.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace {
// For a unit normal, 0.5 means a surface tilted by 60 degrees; the test is strict, so steeper ones
// and walls do not count.
constexpr float kGroundNormalY = 0.5f;

bool IsGroundTagged(const engine::Contact2D& contact)
{
    return contact.otherObject != nullptr &&
           (contact.otherObject->CompareTag(Tags::Ground) || contact.otherObject->CompareTag(Tags::Ramp));
}
}  // namespace

void GroundedChecker::OnContactBegin(const engine::Contact2D& contact)
{
    if (IsGroundTagged(contact) && contact.contactCount > 0 && contact.GetContact(0).normal.y > kGroundNormalY) {
        const engine::Ref<engine::Collider2D> other(contact.otherCollider);
        // Stored once however often a contact begins, because OnContactEnd erases a single entry.
        if (std::find(_groundColliders.begin(), _groundColliders.end(), other) == _groundColliders.end()) {
            _groundColliders.push_back(other);
        }
    }
    std::erase_if(_groundColliders, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
    _grounded = !_groundColliders.empty();
}

void GroundedChecker::OnContactEnd(const engine::Contact2D& contact)
{
    // The normal is not tested here; being in the list decides.
    if (IsGroundTagged(contact)) {
        const engine::Ref<engine::Collider2D> other(contact.otherCollider);
        const auto it = std::find(_groundColliders.begin(), _groundColliders.end(), other);
        if (it != _groundColliders.end()) {
            _groundColliders.erase(it);
        }
    }
    std::erase_if(_groundColliders, [](const engine::Ref<engine::Collider2D>& c) { return !c; });
    _grounded = !_groundColliders.empty();
}
