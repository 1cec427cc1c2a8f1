/*
 * Colours a row of star images from the latest win's count, on start and on each later win.
 */
#include "hud/WinStars.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "flow/LevelStars.h"

void WinStars::Reflect(engine::Fields& f)
{
    f("_stars", _stars)("_onColor", _onColor)("_offColor", _offColor);
}

void WinStars::OnStart()
{
    if (LevelStars* stars = LevelStars::Instance()) {
        stars->StarsEarnedEvent.Subscribe(this, &WinStars::OnStarsEarned);
        // Catches up with a win announced before this card started; a negative count leaves the
        // images untouched.
        if (stars->LastWinStars() >= 0) Show(stars->LastWinStars());
    }
}

void WinStars::Show(int stars)
{
    _shown = stars;
    for (std::size_t i = 0; i < _stars.size(); ++i) {
        if (engine::Image* star = _stars[i].Get()) star->SetColor(static_cast<int>(i) < stars ? _onColor : _offColor);
    }
}
