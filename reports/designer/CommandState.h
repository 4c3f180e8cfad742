#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// What the designer window's tool bars hold and how its buttons, menu
// entries and boxes follow the design surface and the viewer: the bands and
// their buttons in order, the action codes each entry and button follows,
// the kind lists, the boxes' items and the readings of the zoom and page
// boxes. Data and pure rules; the window applies them.
namespace ovik::reports::designer {

// The status word of an action: value 1 available, value 2 on.
inline constexpr int StatusAvailable = 1;
inline constexpr int StatusOn = 2;

struct ToolButton {
    enum Style { Plain, Separator, Group, Placeholder };
    const char* key;      // "" for a separator or a placeholder without a key
    const char* text;     // what the button shows
    const char* tip;      // "" for none
    Style style = Plain;
    int code = 0;         // the action a click runs by its key (untagged buttons); 0 none
    int tag = 0;          // the action SetToolbarActions writes into the tag; 0 none
    int width = 0;        // a placeholder's width, twips
    const char* pending = nullptr;  // the toolbox's class for the next control drawn
    bool enabled = true;  // as designed
    bool checkable = false;
};

struct ToolBand {
    const char* name;
    QList<ToolButton> buttons;
};
// tbStandard, tbView, tbFormat, tbToolbox, tbAlign, tbViewer, each button in
// its band's order, separators included.
const QList<ToolBand>& toolBands();
const ToolButton* toolButton(const QString& key);

// What follows an action's status change: its menu entry and its button
// (empty: none). Null for a code the status handler ignores.
struct StatusRule {
    int code;
    const char* menuEntry;
    const char* button;
};
const StatusRule* statusRule(int code);
// The rule list in code order.
const QList<StatusRule>& statusRules();

// The context-menu entries enabled before a menu opens: each in the design
// view, and while its action is available when it has one (code 0: by the
// view alone).
struct ContextRule {
    const char* entry;
    int code;
};
const QList<ContextRule>& contextRules();

// The kinds the font, colour and style commands take, by the kit's type
// name found in a list (case respected).
inline constexpr QStringView FontKinds = u"Label_Field_Checkbox";
inline constexpr QStringView ColorKinds = u"Label_Field_RichEdit_Shape_Frame_Image_Checkbox";
inline constexpr QStringView LineKinds = u"Line_Shape";
bool inKindList(QStringView list, const QString& typeName);

// The format boxes' items.
const QStringList& styleNames();
const QStringList& fontSizes();

// The zoom box for a viewer zoom: an entry chosen (-1: 8, -2: 9), a text
// (a blank, the percentage and "%"), or nothing for any other value.
struct ZoomShown {
    enum What { Nothing, Entry, Text } what = Nothing;
    int index = -1;
    QString text;
};
ZoomShown zoomShown(int zoom);

// The page box read back: its leading number (blanks before it allowed,
// text that begins with none reads 0), less one, rounded half to even; no
// index when that is not a page of a preview of pageCount pages.
double leadingNumber(const QString& text);
std::optional<int> pageIndexFromBox(const QString& text, int pageCount);

// The viewer band's buttons enabled in the preview for the current page c
// of n, a history of h entries at position p.
struct PreviewButtons {
    bool first, up, down, last, back, forward, withPages;
};
PreviewButtons previewButtons(int c, int n, int h, int p);

}  // namespace ovik::reports::designer
