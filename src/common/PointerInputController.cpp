/*
 * Turns the pointer's state into at most one tap, move or release event per frame, with the
 * position converted to camera space. The decision whether a press counts is made when it goes
 * down and kept in _pressIgnored until it goes up, so listeners get a whole press or none of it.
 */
#include "common/PointerInputController.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"
#include "engine/ui/InterfaceInput.h"

using engine::Vector3;

namespace {
// Depth of the screen point that is converted into camera space.
constexpr float kPointerDepth = 20.0f;
}  // namespace

void PointerInputController::Reflect(engine::Fields& f)
{
    f("_enableInputOnCreate", _enableInputOnCreate)("_ignorePressesOverInterface", _ignorePressesOverInterface);
}

void PointerInputController::OnCreate()
{
    // There may be no main camera yet; CurrentCamera looks again when one is needed.
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    if (_enableInputOnCreate) {
        SetIsInputEnabled(true);
    }
}

void PointerInputController::OnFrame()
{
    // Nothing is tracked while input is off, so a press already held when it comes on can begin
    // with a move and no tap.
    if (!IsInputEnabled()) {
        return;
    }
    if (engine::Input::GetPointerDown()) {
        // A press that a widget took is the widget's; with the authored switch, so is one
        // that begins over any interface element.
        _pressIgnored = PressBeginsOnWidget() || (_ignorePressesOverInterface && PressBeginsOverInterface());
        if (!_pressIgnored) {
            OnTap(GetMouseWorldPosition());
        }
    } else if (engine::Input::GetPointer()) {
        if (!_pressIgnored) {
            OnMove(GetMouseWorldPosition());
        }
    } else if (engine::Input::GetPointerUp()) {
        if (!_pressIgnored) {
            OnRelease(GetMouseWorldPosition());
        }
        // Cleared for ignored presses too, so the next one starts fresh.
        _pressIgnored = false;
    }
}

bool PointerInputController::PressBeginsOverInterface() const
{
    // Without a touch the answer is false and GetTouch(0) is not reached.
    return engine::Input::TouchCount() > 0 &&
           engine::InterfaceInput::IsPointerOverInterface(engine::Input::GetTouch(0).fingerId);
}

bool PointerInputController::PressBeginsOnWidget() const
{
    return engine::Input::TouchCount() > 0 && engine::InterfaceInput::IsPointerOnWidget(engine::Input::GetTouch(0).fingerId);
}

void PointerInputController::ForcedRelease()
{
    // Neither the input switch nor _pressIgnored is consulted or changed, so the real release can
    // still raise its own event later.
    OnRelease(GetMouseWorldPosition());
}

Vector3 PointerInputController::GetMouseWorldPosition() const
{
    return ConvertMousePositionToCameraSpace(Vector3(engine::Input::PointerPosition()));
}

Vector3 PointerInputController::ConvertMousePositionToCameraSpace(Vector3 mousePositionInScreenSpace) const
{
    engine::Camera* camera = CurrentCamera();
    if (camera == nullptr) {
        return Vector3();
    }
    const Vector3 world =
        camera->ScreenToWorld(Vector3(mousePositionInScreenSpace.x, mousePositionInScreenSpace.y, kPointerDepth));
    const Vector3 local = camera->GetTransform().WorldToLocal(world);
    // Local y moves into z and the depth is dropped: local (1.5, -2, 20) becomes (1.5, 0, -2).
    return Vector3(local.x, 0.0f, local.y);
}

engine::Camera* PointerInputController::CurrentCamera() const
{
    // Looked up again when the reference is empty, which is why _camera is mutable in this const
    // method.
    if (!_camera) {
        _camera = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    return _camera.Get();
}
