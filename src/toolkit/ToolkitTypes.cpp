/*
 * Binds the toolkit's component classes to string names in the engine's type registry through one
 * plain list of calls. The string equals the class name in each entry, but it is a separate
 * literal, so renaming a class leaves the registered name as it was. A new component needs both
 * its header above and an entry in the list.
 */
#include "toolkit/ToolkitTypes.h"

#include "engine/scene/TypeRegistry.h"
#include "toolkit/CameraAspectRatioScaler.h"
#include "toolkit/Character.h"
#include "toolkit/CustomGravity.h"
#include "toolkit/EmojiconTooltip.h"
#include "toolkit/FloatingAnimation.h"
#include "toolkit/IgnoreColliders.h"
#include "toolkit/JoystickControl.h"
#include "toolkit/JoystickMovement.h"
#include "toolkit/LookAtCameraFollower.h"
#include "toolkit/MessageTooltip.h"
#include "toolkit/Mover.h"
#include "toolkit/OrbitCamera.h"
#include "toolkit/QuadraticDrag.h"
#include "toolkit/QuadraticDrag2D.h"
#include "toolkit/RigidbodyResetter.h"
#include "toolkit/RigidbodyRotationStabilizer.h"
#include "toolkit/ShakeableTransform.h"
#include "toolkit/SimpleCameraFollower.h"
#include "toolkit/SlideControl.h"
#include "toolkit/SlideMovement.h"
#include "toolkit/SnakeMovement.h"
#include "toolkit/ThirdPersonCameraFollower.h"
#include "toolkit/ThirdPersonControl.h"
#include "toolkit/ThirdPersonMovement.h"
#include "toolkit/TweenManualUpdater.h"
#include "toolkit/VideoHandController.h"

void RegisterToolkitTypes()
{
    using engine::TypeRegistry;
    // The template argument picks the class and the string is the name it is filed under, so a
    // copied line needs both changed; the compiler does not compare them.
    TypeRegistry::Register<ShakeableTransform>("ShakeableTransform");
    TypeRegistry::Register<MessageTooltip>("MessageTooltip");
    TypeRegistry::Register<EmojiconTooltip>("EmojiconTooltip");
    TypeRegistry::Register<Mover>("Mover");
    TypeRegistry::Register<FloatingAnimation>("FloatingAnimation");
    TypeRegistry::Register<TweenManualUpdater>("TweenManualUpdater");
    TypeRegistry::Register<RigidbodyRotationStabilizer>("RigidbodyRotationStabilizer");
    TypeRegistry::Register<QuadraticDrag>("QuadraticDrag");
    TypeRegistry::Register<QuadraticDrag2D>("QuadraticDrag2D");
    TypeRegistry::Register<CustomGravity>("CustomGravity");
    TypeRegistry::Register<RigidbodyResetter>("RigidbodyResetter");
    TypeRegistry::Register<IgnoreColliders>("IgnoreColliders");
    TypeRegistry::Register<SimpleCameraFollower>("SimpleCameraFollower");
    TypeRegistry::Register<LookAtCameraFollower>("LookAtCameraFollower");
    TypeRegistry::Register<ThirdPersonCameraFollower>("ThirdPersonCameraFollower");
    TypeRegistry::Register<OrbitCamera>("OrbitCamera");
    TypeRegistry::Register<CameraAspectRatioScaler>("CameraAspectRatioScaler");
    // ThirdPersonControl derives from VirtualJoystick, which has no entry of its own here.
    TypeRegistry::Register<JoystickControl>("JoystickControl");
    TypeRegistry::Register<ThirdPersonControl>("ThirdPersonControl");
    // The reader that SlideControl refers to, PointerInputController, comes from the common folder
    // and is not registered in this list.
    TypeRegistry::Register<SlideControl>("SlideControl");
    TypeRegistry::Register<VideoHandController>("VideoHandController");
    TypeRegistry::Register<JoystickMovement>("JoystickMovement");
    TypeRegistry::Register<ThirdPersonMovement>("ThirdPersonMovement");
    // SlideMovement works through a reference to a SlideControl, as ThirdPersonMovement does with
    // a ThirdPersonControl, so both halves of each pair are listed.
    TypeRegistry::Register<SlideMovement>("SlideMovement");
    TypeRegistry::Register<SnakeMovement>("SnakeMovement");
    TypeRegistry::Register<Character>("Character");
}
