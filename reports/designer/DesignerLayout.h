#pragma once

#include <QRectF>

// Where the parts of the designer's design pane go: every place worked out
// from one number, the splitter's left edge, and the pane's sizes, in
// twips of the pane. No widgets: the window applies the result.
namespace ovik::reports::designer {

// The pane as it is when the layout runs.
struct PaneSizes {
    float innerWidth = 0, outerWidth = 0, innerHeight = 0;
    float bottomHeight = 0;   // picBottom, the view selector above the bands
    float coolBarHeight = 0;  // cbARD, as its bands make it
    float splitterWidth = 0;  // imgSplitter
    bool fieldListVisible = true;
    bool propertyListVisible = true;
};

// The places of the pane's parts. A step that cannot be taken (a negative
// size) leaves its part where it was.
struct PaneLayout {
    QRectF cbARD, tcMain, tv, ard, imgSplitter, plist;
    bool propertyListVisible = true;  // false once collapsed: its menu check and button released too
    bool fieldsButtonPressed = false;
};

inline constexpr float MinSplitter = 1500;
inline constexpr float PropertyListMargin = 1500;
inline constexpr float FieldListLeft = 75;
inline constexpr float FieldListWidth = 2000;
inline constexpr float TabRowHeight = 325;
inline constexpr float FieldListTopGap = 50;
inline constexpr float SurfaceLeftGap = 25;
inline constexpr float SurfaceBottomGap = 100;
inline constexpr float FieldListBottomGap = 100 + 25;
inline constexpr float SurfaceRightGap = 125;
// The property list's width after the pane is resized; the splitter drag's
// distance from either edge of the window.
inline constexpr float PropertyListWidth = 2500;
inline constexpr float SplitterDragMargin = 100;

// The ten steps of the layout for the splitter at left (raised to 1500,
// or put at the pane's outer width when the property list collapses; the
// clamped value is written back), from the parts' current places.
PaneLayout SizeControls(float& left, const PaneSizes& pane, const PaneLayout& current);

// The splitter position the pane's resize lays out for: the inner width
// less a shown property list of 2500 and the splitter, else the inner width.
float resizedSplitterLeft(const PaneSizes& pane);

// Where the drag bar goes for a mouse at x (twips from the splitter's
// left), kept 100 twips inside the window's outer width.
float splitterDragLeft(float splitterLeft, float mouseX, float windowWidth);

}  // namespace ovik::reports::designer
