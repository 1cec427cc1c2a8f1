#pragma once
// LevelMapCell: one level on the level map — a button with the level's number and its
// stars (0–3). The next level to play stands out in `_nextColor` with its number in
// `_nextNumberColor`; the others are in `_reachedColor`. A click raises ClickEvent with
// the zero-based level index the cell shows.
//
// Content: content/ui/level_cell.json.

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class LevelMapCell : public engine::Component {
public:
    engine::Event<int> ClickEvent;

    // Shows level `levelIndex` (number levelIndex + 1) with `stars`; `isNext` marks the
    // next level to play.
    void Show(int levelIndex, int stars, bool isNext);
    int LevelIndex() const { return _levelIndex; }
    int StarsShown() const { return _starsShown; }
    bool IsNext() const { return _isNext; }

    void Reflect(engine::Fields& f) override;
    void OnCreate() override;

private:
    void OnClick() { ClickEvent.Raise(_levelIndex); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Text> _number;
    std::vector<engine::Ref<engine::Image>> _stars;
    engine::Color _reachedColor{0.16f, 0.19f, 0.3f, 1.0f};
    engine::Color _nextColor{1.0f, 0.82f, 0.3f, 1.0f};
    engine::Color _numberColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color _nextNumberColor{0.1f, 0.1f, 0.16f, 1.0f};
    engine::Color _starOnColor{1.0f, 0.84f, 0.2f, 1.0f};
    engine::Color _starOffColor{0.4f, 0.42f, 0.5f, 1.0f};
    int _levelIndex = 0;
    int _starsShown = 0;
    bool _isNext = false;
};
