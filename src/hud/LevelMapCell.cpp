/*
 * Paints a level into the button's images and text and keeps its index, which a later click
 * raises. The same cell can be given another level at any time, and its click then reports the new
 * one.
 */
#include "hud/LevelMapCell.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

void LevelMapCell::Reflect(engine::Fields& f)
{
    f("_button", _button)("_background", _background)("_number", _number)("_stars", _stars);
    f("_reachedColor", _reachedColor)("_nextColor", _nextColor)("_numberColor", _numberColor)(
        "_nextNumberColor", _nextNumberColor)("_starOnColor", _starOnColor)("_starOffColor", _starOffColor);
}

void LevelMapCell::OnCreate()
{
    if (engine::Button* button = _button.Get()) button->ClickEvent.Subscribe(this, &LevelMapCell::OnClick);
}

void LevelMapCell::Show(int levelIndex, int stars, bool isNext)
{
    _levelIndex = levelIndex;
    _starsShown = stars;
    _isNext = isNext;
    if (engine::Image* background = _background.Get()) background->SetColor(isNext ? _nextColor : _reachedColor);
    if (engine::Text* number = _number.Get()) {
        // Widened before one is added, so the largest int does not overflow.
        number->SetText(std::to_string(static_cast<long long>(levelIndex) + 1));
        number->SetColor(isNext ? _nextNumberColor : _numberColor);
    }
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (engine::Image* star = _stars[i].Get()) {
            // With 2 stars, images 0 and 1 are lit and image 2 is not; a count above the number of
            // images lights them all.
            star->SetColor(static_cast<int>(i) < stars ? _starOnColor : _starOffColor);
        }
    }
}
