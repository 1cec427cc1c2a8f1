#pragma once
// CanvasGroup: fades and switches a whole branch of the interface — its alpha multiplies
// the alpha of every graphic below it; `_interactable` off makes the widgets below it
// ignore the pointer; `_blocksRaycasts` off lets the pointer pass through them.

#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // The switches of the header comment; alpha is clamped to [0, 1].
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha < 0.0f ? 0.0f : (alpha > 1.0f ? 1.0f : alpha); }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    void Reflect(Fields& f) override;

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace engine
