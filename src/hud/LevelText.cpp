/*
 * Passes the number on unchanged, so the caller decides whether levels count from 0 or 1.
 */
#include "hud/LevelText.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "interaction/HudNumberText.h"

#include <string>

void LevelText::Reflect(engine::Fields& f)
{
    f("_levelText", _levelText);
}

void LevelText::SetLevelIndex(int levelIndex)
{
    if (engine::Text* text = _levelText.Get()) {
        text->SetText("Level " + HudNumberText(levelIndex, PlainNumberBelow));
    }
}
