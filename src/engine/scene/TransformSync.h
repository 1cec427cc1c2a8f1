#pragma once
// TransformSync: what a physics body last saw of its object's transform, so the world can
// tell at its next step what happened since: nothing, a new parent, a move by code, or
// only a move of a parent. Both physics worlds keep one in each body record and take it
// again (Record) whenever they read or write the transform.

#include "engine/scene/Transform.h"

#include <cstdint>

namespace engine {

struct TransformSync {
    enum class Change { None, Reparented, Moved, ParentMoved };

    // Remembers the transform as it is now.
    void Record(const Transform& t)
    {
        count = t.ChangeCount();
        parent = t.Parent();
        ownOffset = OwnOffset(t);
    }
    // What happened to the transform since the last Record.
    Change Compare(const Transform& t) const
    {
        if (t.Parent() != parent) return Change::Reparented;
        if (t.ChangeCount() == count) return Change::None;
        return OwnOffset(t) != ownOffset ? Change::Moved : Change::ParentMoved;
    }
    // Whether anything moved the transform (itself or a parent) since the last Record.
    bool IsUnchanged(const Transform& t) const { return t.ChangeCount() == count; }

    // The number of ancestors: worlds write parents' bodies before their children's.
    static int DepthOf(const Transform& t)
    {
        int depth = 0;
        for (const Transform* p = t.Parent(); p != nullptr; p = p->Parent()) ++depth;
        return depth;
    }

    std::uint64_t count = 0;
    // The transform's own changes: its count minus its parent's.
    std::uint64_t ownOffset = 0;
    const Transform* parent = nullptr;

private:
    static std::uint64_t OwnOffset(const Transform& t)
    {
        return t.ChangeCount() - (t.Parent() != nullptr ? t.Parent()->ChangeCount() : 0);
    }
};

}  // namespace engine
