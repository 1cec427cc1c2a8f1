/*
 * Gives one colour to the images of a single bar. The loop goes over pointers to the Ref fields,
 * so another image needs a field, an entry in Reflect and one in that list.
 */
#include "hud/ProgressColorChanger.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"

void ProgressColorChanger::Reflect(engine::Fields& f)
{
    f("_progressFillImage", _progressFillImage)("_progressPositionIndicator", _progressPositionIndicator)(
        "_progressPositionSecondaryIndicator", _progressPositionSecondaryIndicator);
}

void ProgressColorChanger::SetColor(engine::Color color)
{
    for (const engine::Ref<engine::Image>* image :
         {&_progressFillImage, &_progressPositionIndicator, &_progressPositionSecondaryIndicator}) {
        if (engine::Image* i = image->Get()) {
            i->SetColor(color);
        }
    }
}
