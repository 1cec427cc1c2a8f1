/*
 * Stores only local values and derives world placement by walking the parent chain on each
 * request, so setters that take world values first convert them into the parent's space. Every
 * setter that writes local values reports it through MarkChanged(), which feeds ChangeCount().
 * Linking and unlinking instead rebalance this transform's share, so that the sum along the chain
 * stays the same. SetParent() joins both: it reads the world placement, relinks, restores the
 * placement if asked, then reports one change.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
Vector3 Multiply(Vector3 a, Vector3 b)
{
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
Vector3 Divide(Vector3 a, Vector3 b)
{
    // An axis with scale 0 yields 0 instead of infinity or NaN, which would otherwise spread into
    // stored local positions and scales.
    auto safe = [](float n, float d) { return d == 0.0f ? 0.0f : n / d; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}
}  // namespace

void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    MarkChanged();
}

void Transform::SetLocalRotation(Quaternion rotation)
{
    // Rotate() feeds products of quaternions through here, so normalizing keeps rounding errors
    // from building up over many calls.
    _localRotation = rotation.Normalized();
    MarkChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    _localScale = scale;
    MarkChanged();
}

Vector3 Transform::Position() const
{
    return _parent != nullptr ? _parent->LocalToWorld(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vector3 position)
{
    _localPosition = _parent != nullptr ? _parent->WorldToLocal(position) : position;
    MarkChanged();
}

Quaternion Transform::Rotation() const
{
    return _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation)
{
    // World rotation is parent * local, so the parent's inverse must be multiplied on the left;
    // quaternion products do not commute.
    _localRotation = (_parent != nullptr ? Quaternion::Inverse(_parent->Rotation()) * rotation : rotation).Normalized();
    MarkChanged();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation)
{
    if (_parent != nullptr) {
        _localPosition = _parent->WorldToLocal(position);
        _localRotation = (Quaternion::Inverse(_parent->Rotation()) * rotation).Normalized();
    } else {
        _localPosition = position;
        _localRotation = rotation.Normalized();
    }
    MarkChanged();
}

Vector3 Transform::LossyScale() const
{
    return _parent != nullptr ? Multiply(_parent->LossyScale(), _localScale) : _localScale;
}

void Transform::LookAt(Vector3 target, Vector3 worldUp)
{
    const Vector3 direction = target - Position();
    // A target at this very position gives no direction; the rotation is then kept and no change
    // is counted.
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, worldUp));
    }
}

Vector3 Transform::LocalToWorld(Vector3 localPoint) const
{
    // Scale, then rotation, then offset: with position x = 1, scale 2 and no rotation, local x = 3
    // becomes 7.
    const Vector3 inParent = _localPosition + _localRotation * Multiply(_localScale, localPoint);
    return _parent != nullptr ? _parent->LocalToWorld(inParent) : inParent;
}

Vector3 Transform::WorldToLocal(Vector3 worldPoint) const
{
    // Undoes LocalToWorld() in reverse order, starting from the outermost parent: (7 - 1) / 2
    // gives 3 again.
    const Vector3 inParent = _parent != nullptr ? _parent->WorldToLocal(worldPoint) : worldPoint;
    return Divide(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Matrix4x4 Transform::LocalToWorldMatrix() const
{
    const Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent != nullptr ? _parent->LocalToWorldMatrix() * local : local;
}

void Transform::DetachFromParent()
{
    if (_parent != nullptr) {
        // Must be read while the parent is still linked, because the sum includes the parents'
        // shares.
        const std::uint64_t count = ChangeCount();
        auto& siblings = _parent->_children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        _parent = nullptr;
        _ownChanges = count;
        ++_owner->_changes->structure;
    }
}

void Transform::AttachTo(Transform& parent)
{
    const std::uint64_t count = ChangeCount();
    _parent = &parent;
    parent._children.push_back(this);
    // The subtraction may wrap: a count of 5 under a parent at 8 stores -3 modulo 2^64, and adding
    // 8 gives 5 again.
    _ownChanges = count - parent.ChangeCount();
    ++_owner->_changes->structure;
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == _parent) {
        return;
    }
    // A cycle would make every walk up the parent chain endless. The check precedes any change, so
    // a throw leaves the hierarchy intact.
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        throw std::invalid_argument("Transform::SetParent: '" + _owner->Name() +
                                    "' cannot become a child of itself or of its own descendant");
    }
    // Read before detaching, since these values depend on the old parent chain.
    const Vector3 worldPosition = Position();
    const Quaternion worldRotation = Rotation();
    const Vector3 worldScale = LossyScale();
    DetachFromParent();
    if (parent != nullptr) {
        AttachTo(*parent);
    }
    if (keepWorld) {
        if (parent != nullptr) {
            _localPosition = parent->WorldToLocal(worldPosition);
            _localRotation = (Quaternion::Inverse(parent->Rotation()) * worldRotation).Normalized();
            _localScale = Divide(worldScale, parent->LossyScale());
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // Needed even when the local values are kept, because a new parent can move the object in the
    // world while relinking leaves the count unchanged.
    MarkChanged();
    _owner->OnParentChanged();
}

int Transform::SiblingIndex() const
{
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform& Transform::Root()
{
    Transform* t = this;
    while (t->_parent != nullptr) {
        t = t->_parent;
    }
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = _parent; t != nullptr; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const
{
    const Transform* current = this;
    // Each name is matched against direct children only, and the first match is taken without
    // backtracking to a later sibling of the same name. An empty path returns this transform
    // itself.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : current->_children) {
            if (child->_owner->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace engine
