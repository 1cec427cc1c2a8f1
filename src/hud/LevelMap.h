#pragma once
// LevelMap: every level reached, a page at a time, each with its stars; the next level
// to play stands out. The map takes any number of levels: it shows `_columns` × `_rows`
// cells a page, opens at the page of the next level, and its arrows turn the pages. A
// click on a level raises LevelChosenEvent with its zero-based index.
//
// Content: the LevelMap object of content/ui/pause_menu.json; the cells are instances of
// `_cellTemplate` (content/ui/level_cell.json) made under `_grid` on creation.

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class ObjectTemplate;
class SceneObject;
class Text;
}  // namespace engine
class LevelMapCell;

class LevelMap : public engine::Component {
public:
    engine::Event<int> LevelChosenEvent;

    // Shows the map at the page of the next level.
    void Open();
    // Turns a page (nothing past the first or the last).
    void OnPreviousPageBtnClick();
    void OnNextPageBtnClick();

    int Page() const { return _page; }
    int PageCount() const;
    // The levels on the map: every level up to the highest reached.
    int LevelCount() const;
    // The cells of the page shown (active ones show a level).
    const std::vector<engine::Ref<LevelMapCell>>& Cells() const { return _cells; }

    void Reflect(engine::Fields& f) override;
    // Makes the cells.
    void OnCreate() override;

private:
    int CellsPerPage() const { return _columns * _rows; }
    void ShowPage(int page);
    void OnCellClicked(int levelIndex) { LevelChosenEvent.Raise(levelIndex); }

    engine::Ref<engine::ObjectTemplate> _cellTemplate;
    engine::Ref<engine::SceneObject> _grid;
    engine::Ref<engine::Text> _pageText;
    engine::Ref<engine::Text> _starsText;
    engine::Ref<engine::SceneObject> _previousButton;
    engine::Ref<engine::SceneObject> _nextButton;
    int _columns = 4;
    int _rows = 4;
    // Distance between the centres of neighbouring cells, in interface units.
    engine::Vector2 _cellSpacing{220.0f, 250.0f};
    std::vector<engine::Ref<LevelMapCell>> _cells;
    int _page = 0;
};
