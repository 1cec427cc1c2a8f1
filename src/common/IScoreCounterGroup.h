#pragma once
// IScoreCounterGroup: the HUD's group of counters as the economy sees it. The coin
// balance writes its number into the coin counter, and flying collectibles take the
// counter's picture as their destination. ScoreGroupUIController implements it; this
// interface lets the layers below the HUD reach it without including it.

#include "common/ScoreType.h"

#include <string>

namespace engine {
class Transform;
}

class IScoreCounterGroup {
public:
    virtual ~IScoreCounterGroup() = default;

    // Sets the text of the first counter of the kind; nothing without such a counter.
    virtual void SetScoreText(ScoreType scoreType, const std::string& scoreText) = 0;
    // The picture of the first counter of the kind, or nullptr without such a counter.
    virtual engine::Transform* GetScoreTransform(ScoreType scoreType) const = 0;
};
