#pragma once
// Transform: the placement of a scene object — local position, rotation and scale
// relative to its parent — and its place in the hierarchy.
//
// World values are computed from the parent chain on request. Rotations are quaternions;
// Euler angles are in degrees. A transform belongs to its SceneObject and lives as long
// as it does.

#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/scene/ChangeCounters.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class Transform {
public:
    Transform(SceneObject& owner, ChangeCounters& changes) : _owner(&owner), _changes(&changes) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }

    // Local placement (relative to the parent).
    Vector3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation);
    Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // World placement.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The world scale, ignoring any shear that rotated parents may produce.
    Vector3 LossyScale() const;
    // Sets position and rotation in one call (one change notification).
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    // World directions of the local axes.
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    // Moves in world space; rotates by Euler degrees in local space.
    void Translate(Vector3 offset) { SetPosition(Position() + offset); }
    void Rotate(Vector3 eulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(eulerDegrees)); }
    // Turns the forward axis towards a world point.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::Up());

    // Point and direction conversions between this transform's space and the world.
    Vector3 LocalToWorld(Vector3 localPoint) const;
    Vector3 WorldToLocal(Vector3 worldPoint) const;
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const
    {
        return Quaternion::Inverse(Rotation()) * worldDirection;
    }
    Matrix4x4 LocalToWorldMatrix() const;

    // Hierarchy. SetParent keeps the world placement when keepWorld is true, else keeps
    // the local values. A parent of nullptr makes the object a root.
    Transform* Parent() const { return _parent; }
    void SetParent(Transform* parent, bool keepWorld = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    // Finds a descendant by a path of names separated by '/' ("Arm/Hand").
    Transform* Find(std::string_view path) const;

    // Increases whenever this transform or one of its parents is moved by code, so
    // followers (physics bodies) can tell a teleport from their own write-back.
    std::uint64_t ChangeCount() const
    {
        std::uint64_t count = 0;
        for (const Transform* t = this; t != nullptr; t = t->_parent) count += t->_ownChanges;
        return count;
    }
    // Changes whenever this transform's own local values are set (its parents' moves do
    // not count), and when it gets or loses a parent.
    std::uint64_t OwnChangeCount() const { return _ownChanges; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class TemplateBuilder;
    void MarkChanged()
    {
        ++_ownChanges;
        ++_changes->transformMoves;
    }
    // Leave the parent, or join one (having none), with ChangeCount() as it was.
    void DetachFromParent();
    void AttachTo(Transform& parent);

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = Quaternion::Identity();
    Vector3 _localScale{1, 1, 1};
    // This transform's share of ChangeCount(), which adds up the shares of the parent
    // chain: a move is one increment however many objects hang below. Shares wrap
    // around, as the counts themselves may.
    std::uint64_t _ownChanges = 0;
    // The counters of the owner's runtime (ChangeCounters::transformMoves).
    ChangeCounters* _changes;
};

}  // namespace engine
