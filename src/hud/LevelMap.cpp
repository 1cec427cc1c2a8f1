/*
 * Builds one page of cells on creation and reuses them for every page, so turning a page only
 * rewrites what they show. The number of levels is read from LevelStars each time and not stored,
 * which keeps the map in step with progress. Open and the arrows go through ShowPage, which sets
 * `_page` and refreshes the cells, captions and arrows together.
 */
#include "hud/LevelMap.h"

#include "engine/scene/Fields.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "flow/LevelStars.h"
#include "hud/LevelMapCell.h"

#include <algorithm>
#include <string>

void LevelMap::Reflect(engine::Fields& f)
{
    f("_cellTemplate", _cellTemplate)("_grid", _grid)("_pageText", _pageText)("_starsText", _starsText)(
        "_previousButton", _previousButton)("_nextButton", _nextButton)("_columns", _columns)("_rows", _rows)(
        "_cellSpacing", _cellSpacing);
    f.Method("Open", [this] { Open(); });
    f.Method("OnPreviousPageBtnClick", [this] { OnPreviousPageBtnClick(); });
    f.Method("OnNextPageBtnClick", [this] { OnNextPageBtnClick(); });
}

void LevelMap::OnCreate()
{
    // At least one column and one row keep CellsPerPage() above zero; PageCount and Open divide by
    // it.
    _columns = std::max(1, _columns);
    _rows = std::max(1, _rows);
    const engine::ObjectTemplate* cell = _cellTemplate.Get();
    engine::SceneObject* grid = _grid.Get();
    if (cell == nullptr || grid == nullptr) return;
    for (int i = 0; i < CellsPerPage(); ++i) {
        engine::SceneObject& object = engine::Instantiate(*cell, grid);
        object.SetName("Cell" + std::to_string(i));
        const int column = i % _columns;
        const int row = i / _columns;
        if (auto* rect = object.GetComponent<engine::RectLayout>()) {
            // Centres the grid around the anchor. With 4 columns 220 apart the cells lie at x =
            // -330, -110, 110 and 330; with 4 rows 250 apart row 0 has the greatest y, 375, and
            // row 3 has -375.
            rect->SetAnchoredPosition({(column - (_columns - 1) * 0.5f) * _cellSpacing.x,
                                       ((_rows - 1) * 0.5f - row) * _cellSpacing.y});
        }
        if (LevelMapCell* mapCell = object.GetComponent<LevelMapCell>()) {
            mapCell->ClickEvent.Subscribe(this, &LevelMap::OnCellClicked);
            _cells.emplace_back(mapCell);
        }
    }
}

int LevelMap::LevelCount() const
{
    const LevelStars* stars = LevelStars::Instance();
    // The highest level reached is a zero-based index, so one more makes it a count. Without
    // LevelStars the map still offers level 0.
    return (stars != nullptr ? stars->HighestLevelReached() : 0) + 1;
}

int LevelMap::PageCount() const
{
    // Rounds up: with 16 cells a page, 16 levels give 31 / 16 = 1 page and 17 levels give 32 / 16
    // = 2.
    return (LevelCount() + CellsPerPage() - 1) / CellsPerPage();
}

void LevelMap::Open()
{
    Owner().SetActive(true);
    // The last level's index picks the page: of 17 levels the last is index 16, and 16 / 16 opens
    // page 1, the second one.
    ShowPage((LevelCount() - 1) / CellsPerPage());
}

void LevelMap::OnPreviousPageBtnClick()
{
    if (_page > 0) ShowPage(_page - 1);
}

void LevelMap::OnNextPageBtnClick()
{
    if (_page + 1 < PageCount()) ShowPage(_page + 1);
}

void LevelMap::ShowPage(int page)
{
    const LevelStars* stars = LevelStars::Instance();
    const int count = LevelCount();
    const int pages = PageCount();
    _page = std::clamp(page, 0, pages - 1);
    const int first = _page * CellsPerPage();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        LevelMapCell* cell = _cells[i].Get();
        if (cell == nullptr) continue;
        const int level = first + static_cast<int>(i);
        // Cells past the last level are hidden. With 17 levels and 16 cells, page 1 shows level 16
        // in its first cell and hides the other 15; level 16, being count - 1, is marked as the
        // next to play.
        cell->Owner().SetActive(level < count);
        if (level < count) cell->Show(level, stars != nullptr ? stars->Stars(level) : 0, level == count - 1);
    }
    if (engine::Text* text = _pageText.Get()) {
        text->SetText("Page " + std::to_string(_page + 1) + " of " + std::to_string(pages));
    }
    if (engine::Text* text = _starsText.Get()) {
        const int total = stars != nullptr ? stars->TotalStars() : 0;
        text->SetText(std::to_string(total) + (total == 1 ? " star" : " stars"));
    }
    if (engine::SceneObject* previous = _previousButton.Get()) previous->SetActive(_page > 0);
    if (engine::SceneObject* next = _nextButton.Get()) next->SetActive(_page + 1 < pages);
}
