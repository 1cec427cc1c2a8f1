/*
 * Shows one of two images, or neither, by switching the active flag of the objects that own them.
 * No separate state is kept: the two queries read that flag back. An image reference that yields
 * null is skipped when showing and counts as hidden when read.
 */
#include "hud/BlueCharacterUIItem.h"

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace {
void ShowImage(const engine::Ref<engine::Image>& image, bool shown)
{
    if (engine::Image* i = image.Get()) i->Owner().SetActive(shown);
}
bool IsImageShown(const engine::Ref<engine::Image>& image)
{
    const engine::Image* i = image.Get();
    return i != nullptr && i->Owner().IsActiveSelf();
}
}  // namespace

void BlueCharacterUIItem::Reflect(engine::Fields& f)
{
    f("_xButton", _xButton)("_vButton", _vButton);
}

void BlueCharacterUIItem::Init(bool isActive)
{
    // Leaves the two images' own flags alone; ResetButtons clears those.
    Owner().SetActive(isActive);
}

void BlueCharacterUIItem::SetXButtonActive()
{
    ShowImage(_xButton, true);
    ShowImage(_vButton, false);
}

void BlueCharacterUIItem::SetVButtonActive()
{
    ShowImage(_vButton, true);
    ShowImage(_xButton, false);
}

void BlueCharacterUIItem::ResetButtons()
{
    ShowImage(_xButton, false);
    ShowImage(_vButton, false);
}

bool BlueCharacterUIItem::IsXShown() const
{
    return IsImageShown(_xButton);
}
bool BlueCharacterUIItem::IsVShown() const
{
    return IsImageShown(_vButton);
}
