/*
 * Recomputes the whole grid from the current children on each call, so added or removed cells need
 * no bookkeeping; children without a RectTransform take no cell.
 */
#include "scene/GridLayout.h"

#include <algorithm>

#include "platform/Ui.h"

namespace tl {

void GridLayout::Arrange() {
  std::vector<RectTransform*> cells;
  for (SceneObject* ch : gameObject().children())
    if (auto* rt = ch->GetComponent<RectTransform>()) cells.push_back(rt);
  if (cells.empty() || columns < 1) return;
  const int n = static_cast<int>(cells.size());
  // Rounds up: five cells in two columns make three rows. The last row then has an inRow of 1,
  // which puts its single cell at x = 0.
  const int rows = (n + columns - 1) / columns;
  const Vec2 step{cellSize.x + spacing.x, cellSize.y + spacing.y};
  const float top = 0.5f * (static_cast<float>(rows) * step.y - spacing.y);
  for (int i = 0; i < n; ++i) {
    const int row = i / columns, col = i % columns;
    const int inRow = std::min(columns, n - row * columns);
    const float left = -0.5f * (static_cast<float>(inRow) * step.x - spacing.x);
    RectTransform* rt = cells[i];
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};
    rt->sizeDelta = cellSize;
    rt->anchoredPosition = {left + 0.5f * cellSize.x + static_cast<float>(col) * step.x,
                            top - 0.5f * cellSize.y - static_cast<float>(row) * step.y};
  }
}

}  // namespace tl
