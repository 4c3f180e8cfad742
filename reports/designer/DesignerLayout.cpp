#include "DesignerLayout.h"

#include <algorithm>

namespace ovik::reports::designer {

namespace {

// A place is taken only when it has no negative size.
void put(QRectF& part, float left, float top, float width, float height)
{
    if (width < 0 || height < 0) return;
    part = QRectF(left, top, width, height);
}

}  // namespace

PaneLayout SizeControls(float& left, const PaneSizes& pane, const PaneLayout& current)
{
    PaneLayout out = current;
    out.propertyListVisible = pane.propertyListVisible;
    // 1. The bands under the view selector.
    put(out.cbARD, 0, pane.bottomHeight, pane.innerWidth, pane.coolBarHeight);
    const float bandsBottom = float(out.cbARD.top() + out.cbARD.height());
    // 2, 3. The splitter's bounds; too near the right edge the property list goes.
    if (left < MinSplitter) left = MinSplitter;
    if (pane.outerWidth - PropertyListMargin < left) {
        left = pane.outerWidth;
        out.propertyListVisible = false;
    }
    const float treeWidth = pane.fieldListVisible ? FieldListWidth : 0;
    // 4. The tab strip.
    put(out.tcMain, 0, bandsBottom, left, pane.innerHeight - bandsBottom);
    // 5. The field list, its height from the surface's top before it moves.
    put(out.tv, FieldListLeft, bandsBottom + TabRowHeight + FieldListTopGap, treeWidth,
        pane.innerHeight - float(current.ard.top()) - FieldListBottomGap);
    // 6.
    out.fieldsButtonPressed = pane.fieldListVisible;
    // 7. The surface.
    const float surfaceTop = bandsBottom + TabRowHeight;
    put(out.ard, treeWidth + SurfaceLeftGap, surfaceTop, (left - SurfaceRightGap) - treeWidth,
        pane.innerHeight - surfaceTop - SurfaceBottomGap);
    // 8. The splitter's left edge.
    put(out.imgSplitter, left, float(out.imgSplitter.top()), float(out.imgSplitter.width()),
        float(out.imgSplitter.height()));
    // 9. The property list to the pane's outer edge.
    put(out.plist, left + pane.splitterWidth, float(out.ard.top()),
        pane.outerWidth - treeWidth - float(out.ard.width()) - SurfaceRightGap - pane.splitterWidth,
        float(out.ard.height()));
    // 10. The splitter as tall as the surface.
    put(out.imgSplitter, float(out.imgSplitter.left()), float(out.ard.top()), pane.splitterWidth,
        float(out.ard.height()));
    return out;
}

float resizedSplitterLeft(const PaneSizes& pane)
{
    return pane.propertyListVisible ? pane.innerWidth - PropertyListWidth - pane.splitterWidth : pane.innerWidth;
}

float splitterDragLeft(float splitterLeft, float mouseX, float windowWidth)
{
    return std::clamp(splitterLeft + mouseX, SplitterDragMargin, std::max(SplitterDragMargin, windowWidth - SplitterDragMargin));
}

}  // namespace ovik::reports::designer
