#include "common/CommonTypes.h"

#include "common/Layers.h"
#include "engine/scene/TemplateBuilder.h"

namespace common {

void RegisterCommonTypes()
{
    engine::TemplateBuilder::SetLayerNames(Layers::Names());
}

}  // namespace common
