#include "interaction/MouseInputController.h"

#include "common/GameSignals.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

using engine::Vector3;

namespace {
// Depth of the screen point that is converted into camera space.
constexpr float kPointerDepth = 20.0f;
}  // namespace

void MouseInputController::Reset()
{
    SetIsInputEnabled(false);
}

void MouseInputController::OnCreate()
{
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    GameSignals& signals = GameSignals::Current();
    signals.LevelStartEvent.Subscribe(this, &MouseInputController::OnLevelStart);
    signals.LevelFailEvent.Subscribe(this, &MouseInputController::OnLevelEnded);
    signals.LevelCompletedEvent.Subscribe(this, &MouseInputController::OnLevelEnded);
}

void MouseInputController::OnLevelStart(int)
{
    SetIsInputEnabled(true);
}

void MouseInputController::OnLevelEnded(int)
{
    ForcedRelease();
    SetIsInputEnabled(false);
}

void MouseInputController::OnFrame()
{
    if (!IsInputEnabled()) {
        return;
    }
    const Vector3 position = GetMouseWorldPosition();
    if (engine::Input::GetPointerDown()) {
        OnTap(position);
    } else if (engine::Input::GetPointer()) {
        OnMove(position);
    } else if (engine::Input::GetPointerUp()) {
        OnRelease(position);
    }
}

void MouseInputController::ForcedRelease()
{
    OnRelease(GetMouseWorldPosition());
}

Vector3 MouseInputController::GetMouseWorldPosition() const
{
    return ConvertMousePositionToCameraSpace(Vector3(engine::Input::PointerPosition()));
}

Vector3 MouseInputController::ConvertMousePositionToCameraSpace(Vector3 mousePositionInScreenSpace) const
{
    engine::Camera* camera = CurrentCamera();
    if (camera == nullptr) {
        return Vector3();
    }
    const Vector3 world =
        camera->ScreenToWorld(Vector3(mousePositionInScreenSpace.x, mousePositionInScreenSpace.y, kPointerDepth));
    const Vector3 local = camera->GetTransform().WorldToLocal(world);
    return Vector3(local.x, 0.0f, local.y);
}

engine::Camera* MouseInputController::CurrentCamera() const
{
    if (!_camera) {
        _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    return _camera.Get();
}
