#pragma once
// SnakeMovement: a head that crawls forward and a chain of body parts that follow it,
// each easing towards the part before it (faster the further it lags behind
// `minDistance`). The horizontal input axis steers the head, W doubles the speed, Q grows
// the snake by a part every frame it is held, and dragging the finger sideways shifts the
// head the other way.

#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"

#include <vector>

class AbstractInputController;
namespace engine {
class ObjectTemplate;
class SceneObject;
}  // namespace engine

class SnakeMovement : public engine::Component {
public:
    // Element 0 is the head.
    std::vector<engine::Ref<engine::SceneObject>> bodyParts;
    float minDistance = 0.25f;
    int beginSize = 1;
    float speed = 1;
    float rotationSpeed = 50;
    engine::Ref<engine::ObjectTemplate> bodyTemplate;
    float dis = 0;

    // The public fields and "_MouseInputController".
    void Reflect(engine::Fields& f) override;
    // Subscribes to the pointer and grows to `beginSize` parts.
    void OnStart() override;
    // Crawls, and grows while Q is held.
    void OnFrame() override;

    // A new part at the last part's place, under the snake's root.
    void AddBodyPart();
    // One crawl step (see the header comment).
    void Move();

private:
    void OnMouseTap(engine::Vector3 position) { _prev = position; }
    void OnMouseMove(engine::Vector3 position);

    engine::Ref<engine::SceneObject> curBodyPart;
    engine::Ref<engine::SceneObject> PrevBodyPart;
    engine::Ref<AbstractInputController> _MouseInputController;
    engine::Vector3 _prev;
};
