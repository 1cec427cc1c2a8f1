/*
 * Shows a random phrase on a label with a scale pulse, and hides it again. The label is optional,
 * and without it ShowText does not start the pulse either.
 */
#include "flow/WinTextController.h"

#include "engine/core/Random.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/Fields.h"
#include "engine/tween/TweenShortcuts.h"

void WinTextController::Reflect(engine::Fields& f)
{
    f("_winText", _winText)("_orderInLayer", _orderInLayer)("_winTexts", _winTexts);
    f.Method("ShowText", [this] { ShowText(); });
    f.Method("HideText", [this] { HideText(); });
}

void WinTextController::OnCreate()
{
    if (engine::TextLabel* label = _winText.Get()) label->SetSortingOrder(_orderInLayer);
}

void WinTextController::ShowText()
{
    engine::TextLabel* label = _winText.Get();
    if (label == nullptr) return;
    // With no phrases the label keeps the text it already has.
    if (!_winTexts.empty()) {
        const int pick = engine::Random::Int(0, static_cast<int>(_winTexts.size()));
        label->SetText(_winTexts[static_cast<std::size_t>(pick)]);
    }
    // Enabled after the text is set, so the previous phrase does not show.
    label->SetEnabled(true);
    engine::TweenScale(GetTransform(), 1.3f, 0.5f).SetLoops(2, engine::LoopType::Yoyo);
}

void WinTextController::HideText()
{
    if (engine::TextLabel* label = _winText.Get()) label->SetEnabled(false);
}
