#pragma once
// TimedSequenceProvider: a scene-wide host for timed sequences of code that has no
// component of its own. The first one survives scene changes at the root; a later one
// removes its own object.

#include "common/Singleton.h"

namespace TeskWorks {

class TimedSequenceProvider : public Singleton<TimedSequenceProvider> {
protected:
    void OnCreate() override;
};

}  // namespace TeskWorks
