#pragma once
// TestProgressBar: a companion for trying a progress bar from debug commands — show,
// hide, and steps of 0.3 up or down.

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "common/AbstractProgressBar.h"

class TestProgressBar : public engine::Component {
public:
    void Show();
    void Hide();
    void Increment();
    void Decrement();

    void Reflect(engine::Fields& f) override;

private:
    engine::Ref<TeskWorks::AbstractProgressBar> _abstractProgressBar;
};
