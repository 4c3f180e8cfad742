/*
 * Shows the properties shared by a set of layout objects as a tree of category rows and turns
 * typed or picked values back into property changes. setObjects() fills the object list and
 * rebuild() makes the rows from the schemas; refreshValues() then writes the value column, and
 * later calls it alone when only values change. An editor's text travels from the delegate to
 * edit(), through parseText(), and on to the surface, or straight to the objects when no surface
 * is set. A refusal comes back as a KitError and is shown in a message row. The first object is
 * the reference for definitions, comparisons and dialog defaults.
 */
#include "widgets/PropertyList.h"

#include "model/Control.h"
#include "model/OleColor.h"
#include "model/ValueForms.h"
#include "widgets/DesignSurface.h"
#include "widgets/SurfaceActions.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFontDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <map>

namespace rk {

using P = PropId;

namespace {

// Set on the first-column item of property rows and of the Font group. Category heads and message
// rows carry no name, so code walking the tree can tell them apart.
constexpr int kNameRole = Qt::UserRole + 1;  // a property row's stored name
// True on the first item of a refusal's message row, so that walks over the properties skip it and
// showMessage() can find and remove it.
constexpr int kMessageRole = Qt::UserRole + 2;
const QString kFontGroup = QStringLiteral("Font");

// The value is the stored number, not a position in the list. For Collate, "Off" is the second
// entry but stands for 0, because "Default" is -1; code must therefore match by value or by name,
// never by index.
struct Named {
    int value;
    const char* name;
};

// The names of the values an enumeration takes, as the list shows and takes them.
std::vector<Named> namesOf(PropId id)
{
    // An empty result means the property has no named values: createEditor() then offers no list
    // of names, and parseText() and displayText() go on to their handling by type.
    switch (id) {
    case P::Alignment: return {{0, "Left"}, {1, "Right"}, {2, "Center"}};
    case P::VerticalAlignment: return {{0, "Top"}, {1, "Middle"}, {2, "Bottom"}};
    case P::BackStyle: return {{0, "Transparent"}, {1, "Normal"}};
    case P::NewPage: return {{0, "None"}, {1, "Before"}, {2, "After"}, {3, "BeforeAfter"}};
    case P::ColumnDirection: return {{0, "DownAcross"}, {1, "AcrossDown"}};
    case P::GrpKeepTogether: return {{0, "None"}, {1, "FirstDetail"}, {2, "All"}};
    case P::Repeat: return {{0, "None"}, {1, "OnPage"}, {2, "All"}, {3, "OnPageIncludeNoDetail"}};
    case P::SummaryType: return {{0, "None"}, {1, "GrandTotal"}, {2, "PageTotal"}, {3, "SubTotal"}, {4, "PageCount"}};
    case P::SummaryRunning: return {{0, "None"}, {1, "Group"}, {2, "All"}};
    case P::SummaryFunc:
        return {{0, "Sum"}, {1, "Avg"}, {2, "Count"}, {3, "Min"}, {4, "Max"}, {5, "Var"}, {6, "VarP"}, {7, "StdDev"},
                {8, "StdDevP"}, {9, "DSum"}, {10, "DAvg"}, {11, "DCount"}, {12, "DVar"}, {13, "DVarP"}, {14, "DStdDev"},
                {15, "DStdDevP"}};
    case P::CaptionPosition: return {{0, "None"}, {1, "Above"}, {2, "Below"}};
    case P::Shape: return {{0, "Rectangle"}, {1, "Ellipse"}, {2, "RoundRect"}};
    case P::LineStyle: return {{0, "Transparent"}, {1, "Solid"}, {2, "Dash"}, {3, "Dot"}, {4, "DashDot"}, {5, "DashDotDot"}};
    case P::BorderBottomStyle: case P::BorderLeftStyle: case P::BorderRightStyle: case P::BorderTopStyle:
        return {{0, "None"}, {1, "Solid"}, {2, "Dash"}, {3, "Dot"}, {4, "DashDot"}, {5, "DashDotDot"}, {6, "Double"},
                {7, "ThickSolid"}, {8, "ThickDash"}, {9, "ThickDot"}, {10, "ThickDashDot"}, {11, "ThickDashDotDot"},
                {12, "ThickDouble"}};
    case P::SizeMode: return {{0, "Clip"}, {1, "Stretch"}, {2, "Zoom"}};
    case P::PictureAlignment: return {{0, "TopLeft"}, {1, "TopRight"}, {2, "Center"}, {3, "BottomLeft"}, {4, "BottomRight"}};
    case P::Orientation: return {{-1, "Default"}, {1, "Portrait"}, {2, "Landscape"}};
    case P::Collate: return {{-1, "Default"}, {0, "Off"}, {1, "On"}};
    case P::Duplex: return {{-1, "Default"}, {1, "Simplex"}, {2, "Vertical"}, {3, "Horizontal"}};
    default: return {};
    }
}

std::vector<Named> namesOf(const PropDef& d)
{
    // Style is decided by type as well as id, since the id alone does not say that the value is
    // one of these names. A Style of another type falls through to the table by id, which has no
    // entry for it, and so gets no names.
    if (d.id == P::Style && d.type == VType::Enum)  // a bar code's symbology
        return {{0, "None"}, {1, "Code39"}, {2, "Code39Extended"}, {3, "Code128A"}, {4, "Code128B"}, {5, "Code128C"},
                {6, "Code128Auto"}, {7, "Interleaved2of5"}, {8, "EAN8"}, {9, "EAN13"}, {10, "UPCA"}, {11, "UPCE"},
                {12, "Codabar"}, {13, "Code93"}, {14, "QRCode"}};
    return namesOf(d.id);
}

// The system colours by their palette index (25 has none).
const char* const kSystemColours[] = {
    "ScrollBar", "Desktop", "ActiveTitleBar", "InactiveTitleBar", "Menu", "Window", "WindowFrame", "MenuText",
    "WindowText", "TitleBarText", "ActiveBorder", "InactiveBorder", "AppWorkspace", "Highlight", "HighlightText",
    "ButtonFace", "ButtonShadow", "GrayText", "ButtonText", "InactiveTitleBarText", "ButtonHighlight",
    "ButtonDarkShadow", "ButtonLight", "InfoText", "InfoBackground", nullptr, "HotTrack", "GradientActiveTitleBar",
    "GradientInactiveTitleBar", "MenuHighlight", "MenuBar",
};
constexpr int kSystemColourCount = int(sizeof(kSystemColours) / sizeof(kSystemColours[0]));

// Turns twips into inches with at most three decimals, always with a point. 2160 gives "1.500" and
// then "1.5"; 14400 gives "10.000" and then "10", because the zeros are cut only as far as the
// point, which is removed last.
QString inches(double twips)
{
    QString s = QLocale::c().toString(twips / 1440.0, 'f', 3);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0')) s.chop(1);
        if (s.endsWith(u'.')) s.chop(1);
    }
    // A tiny negative length rounds to a signed zero: -0.5 twips gives "-0.000", is cut to "-0",
    // and is shown as "0".
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString categoryName(Category c)
{
    switch (c) {
    case Category::Appearance: return QStringLiteral("Appearance");
    case Category::Behavior: return QStringLiteral("Behavior");
    case Category::Data: return QStringLiteral("Data");
    case Category::Layout: return QStringLiteral("Layout");
    case Category::Misc: return QStringLiteral("Misc");
    case Category::Summary: return QStringLiteral("Summary");
    case Category::Page: return QStringLiteral("Page");
    case Category::None: break;
    }
    return QString();
}

// Looks the name up in the first object's schema only. That is enough for rows on show, since
// rebuild() keeps a property only when every other object has the same id with the same type. Null
// when the list is empty.
const PropDef* defOf(const QList<LayoutObject*>& objects, const QString& name)
{
    return objects.isEmpty() ? nullptr : objects.front()->schema().find(name);
}

// The summary shown on the Font group row, such as a family, a size and ", Bold". Underline and
// strikethrough are not part of it, so objects differing only in those still show a common text
// here. Empty for an object without a font.
QString fontText(const LayoutObject& o)
{
    if (!o.has(u"FontName")) return QString();
    QString s = o.get(u"FontName").toString() + QStringLiteral(", ") + ValueForms::write(VType::Currency, o.get(u"FontSize"));
    if (o.get(u"FontBold").toBool()) s += QStringLiteral(", Bold");
    if (o.get(u"FontItalic").toBool()) s += QStringLiteral(", Italic");
    return s;
}

}  // namespace

// The editors by value type; what an editor commits goes through edit().
class PropertyList::Delegate : public QStyledItemDelegate {
public:
    // The list is both the delegate's parent and the target of its deferred calls, so a queued
    // call is dropped if the list is destroyed first.
    explicit Delegate(PropertyList* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The name is stored on the first column, while the cell being edited is normally in the
        // second, so it is read from the sibling.
        const QString name = index.siblingAtColumn(0).data(kNameRole).toString();
        if (name == kFontGroup) {
            // The dialog is opened from the event loop, not from inside the view's request for an
            // editor. Returning null tells the view that there is no editor to place in the cell.
            QTimer::singleShot(0, list_, [l = list_] { l->chooseFont(); });
            return nullptr;
        }
        const PropDef* d = defOf(list_->objects_, name);
        if (!d) return nullptr;
        const std::vector<Named> names = namesOf(*d);
        if (d->type == VType::Bool || !names.empty()) {
            auto* box = new QComboBox(parent);
            if (d->type == VType::Bool) box->addItems({QStringLiteral("True"), QStringLiteral("False")});
            for (const Named& n : names) box->addItem(QString::fromLatin1(n.name));
            return box;
        }
        if (d->type == VType::Color) {
            auto* box = new QComboBox(parent);
            // Editable, so that a "#RRGGBB" text can be typed as well as a system colour picked by
            // name.
            box->setEditable(true);
            for (const char* c : kSystemColours)
                if (c) box->addItem(QString::fromLatin1(c));
            box->addItem(QStringLiteral("Custom..."));
            // Only the last entry, "Custom...", opens the colour dialog. The call is queued so
            // that the box finishes handling its own signal first, and the name is captured by
            // value because the box and the index may be gone by then.
            connect(box, &QComboBox::activated, list_, [l = list_, box, name](int i) {
                if (i != box->count() - 1) return;
                QTimer::singleShot(0, l, [l, name] { l->chooseColor(name); });
            });
            return box;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        const QString text = index.data(Qt::DisplayRole).toString();
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // A colour such as "#FF8000" is not among the entries, so findText() gives -1 and the
            // index stays; the edit text set afterwards is what makes the editor show the row's
            // real value.
            const int i = box->findText(text);
            if (i >= 0) box->setCurrentIndex(i);
            if (box->isEditable()) box->setEditText(text);
            return;
        }
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        const QString name = index.siblingAtColumn(0).data(kNameRole).toString();
        QString text;
        if (auto* box = qobject_cast<QComboBox*>(editor)) {
            text = box->currentText();
            // "Custom..." is a command, not a value. The colour dialog started by createEditor()
            // commits its own result, so nothing is committed here.
            if (box->isEditable() && text == QLatin1String("Custom...")) return;
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            text = line->text();
        } else {
            return;
        }
        // This also protects precision. A length of 100 twips is shown as "0.069", which would
        // read back as 99.36 twips; leaving an untouched editor must not write that.
        if (text == index.data(Qt::DisplayRole).toString()) return;  // as it was: nothing to change
        // Committing can change or clear the rows while the view is still closing this editor, so
        // the edit waits for the event loop. Name and text are copied because the index may no
        // longer be valid then.
        QTimer::singleShot(0, list_, [l = list_, name, text] { l->edit(name, text); });
    }

private:
    PropertyList* list_;
};

// The view, the model and the delegate are children of this widget and are deleted with it. All
// edit triggers are on, so an editable cell opens its editor as soon as it is clicked or becomes
// current.
PropertyList::PropertyList(QWidget* parent) : QWidget(parent)
{
    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Property"), QStringLiteral("Value")});
    view_ = new QTreeView(this);
    view_->setModel(model_);
    view_->setItemDelegate(new Delegate(this));
    view_->setUniformRowHeights(true);
    view_->setAlternatingRowColors(true);
    view_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    view_->header()->setStretchLastSection(true);
    view_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
}

PropertyList::~PropertyList() = default;

// Also forgets which rows were removed, so a removal lasts only until the next setObjects().
// Callers that need to keep the removals or the objects must copy them first, as dropGone() does.
void PropertyList::clear()
{
    objects_.clear();
    removed_.clear();
    message_.clear();
    model_->removeRows(0, model_->rowCount());
}

void PropertyList::setObject(LayoutObject* object) { setObjects(object ? QList<LayoutObject*>{object} : QList<LayoutObject*>{}); }

void PropertyList::setObjects(const QList<LayoutObject*>& objects)
{
    clear();
    // Nulls, duplicates and objects outside the surface's report are left out, and the given order
    // is kept. Order matters because the first object supplies the schema and the initial values.
    for (LayoutObject* o : objects)
        if (o && !objects_.contains(o) && (!surface_ || surface_->holds(o))) objects_.append(o);
    rebuild();
}

// The old surface is disconnected first, so that its reports no longer drive this list. Passing
// null detaches the list, and edits then go directly to the objects.
void PropertyList::setSurface(DesignSurface* surface)
{
    if (surface_) disconnect(surface_, nullptr, this, nullptr);
    surface_ = surface;
    if (!surface) return;
    connect(surface, &DesignSurface::reportChanged, this, [this](bool replaced) {
        // After a replacement the old objects no longer exist, so the list is emptied without
        // reading them. For any other change, dropGone() must come before refreshValues(), which
        // calls get() on every object still listed.
        if (replaced) {
            clear();
            return;
        }
        dropGone();
        refreshValues();
    });
}

// Rebuilds only if an object really went, since fewer objects can have more properties in common.
// Otherwise the rows, and any message under them, stay as they are.
void PropertyList::dropGone()
{
    if (!surface_) return;
    const qsizetype before = objects_.size();
    objects_.removeIf([&](LayoutObject* o) { return !surface_->holds(o); });
    if (objects_.size() == before) return;
    // Copies are needed because clear() empties both lists. The removals are applied again after
    // rebuild(), which would otherwise bring the removed rows back.
    const QStringList removed = removed_;
    const QList<LayoutObject*> keep = objects_;
    clear();
    objects_ = keep;
    rebuild();
    for (const QString& r : removed) removeRow(r);
}

// Rows ------------------------------------------------------------------------------------

void PropertyList::rebuild()
{
    model_->removeRows(0, model_->rowCount());
    if (objects_.isEmpty()) return;
    filling_ = true;
    // The rows every object has, by category, in name order.
    std::map<int, std::vector<const PropDef*>> byCategory;
    // A row is kept when every other object has the same property id with the same type. The loop
    // starts at 1 because the definitions come from object 0, so a single object keeps all its
    // rows that have a category.
    for (const PropDef& d : objects_.front()->schema().rows()) {
        if (d.category == Category::None) continue;
        bool common = true;
        for (qsizetype i = 1; i < objects_.size() && common; ++i) {
            const PropDef* other = objects_[i]->schema().find(d.id);
            common = other && other->type == d.type;
        }
        if (common) byCategory[int(d.category)].push_back(&d);
    }
    const QFont bold = [this] {
        QFont f = font();
        f.setBold(true);
        return f;
    }();
    for (auto& [category, defs] : byCategory) {
        // Sorted by byte order of the names. The categories themselves come out in the order of
        // their enumeration values, since the map is keyed by that number.
        std::sort(defs.begin(), defs.end(), [](const PropDef* a, const PropDef* b) { return qstrcmp(a->name, b->name) < 0; });
        auto* head = new QStandardItem(categoryName(Category(category)));
        head->setEditable(false);
        head->setFont(bold);
        auto* headValue = new QStandardItem();
        headValue->setEditable(false);
        model_->appendRow({head, headValue});
        QStandardItem* fontGroup = nullptr;
        for (const PropDef* d : defs) {
            auto* name = new QStandardItem(QString::fromLatin1(d->name));
            name->setEditable(false);
            name->setData(QString::fromLatin1(d->name), kNameRole);
            auto* value = new QStandardItem();
            // Derived properties are read-only, except ClassName. Editability belongs to the value
            // cell; the name cell is never editable.
            value->setEditable(d->store != PropStore::Derived || d->id == P::ClassName);
            if (d->isFont()) {
                // The group is made when the first font property of a category turns up, so it
                // takes that property's place in the name order. Its value cell is editable only
                // so that the view asks the delegate for an editor, which opens the font dialog.
                if (!fontGroup) {
                    fontGroup = new QStandardItem(kFontGroup);
                    fontGroup->setEditable(false);
                    fontGroup->setData(kFontGroup, kNameRole);
                    auto* fontValue = new QStandardItem();
                    fontValue->setEditable(true);
                    head->appendRow({fontGroup, fontValue});
                }
                fontGroup->appendRow({name, value});
            } else {
                head->appendRow({name, value});
            }
        }
    }
    filling_ = false;
    refreshValues();
    view_->expandAll();
    // Spanning is a state of the view, not of the model, so it has to be set again for the
    // category heads each time they are made anew.
    for (int i = 0; i < model_->rowCount(); ++i) view_->setFirstColumnSpanned(i, QModelIndex(), true);
}

namespace {

// Calls f for each property row below a category item, and for the Font group after the rows
// inside it. Message rows are skipped. The loop runs by index, so f must not add or remove rows at
// the level being walked.
template <typename F>
void eachRow(QStandardItem* parent, const F& f)
{
    for (int i = 0; i < parent->rowCount(); ++i) {
        QStandardItem* item = parent->child(i, 0);
        if (!item || item->data(kMessageRole).toBool()) continue;
        const QString name = item->data(kNameRole).toString();
        if (name == kFontGroup) eachRow(item, f);
        if (!name.isEmpty()) f(item, name);
    }
}

}  // namespace

// Brings the value column up to date without touching the rows, so expansion and scroll position
// survive. A cell is left blank when the objects disagree.
void PropertyList::refreshValues()
{
    if (objects_.isEmpty()) return;
    const auto shown = [&](const QString& name) -> QString {
        if (name == kFontGroup) {
            const QString first = fontText(*objects_.front());
            for (qsizetype i = 1; i < objects_.size(); ++i)
                if (fontText(*objects_[i]) != first) return QString();
            return first;
        }
        const PropDef* d = defOf(objects_, name);
        if (!d) return QString();
        const QVariant first = objects_.front()->get(name);
        // The stored values are compared, not their texts. Lengths of 100 and 99.9 twips would
        // both read "0.069", but they differ, so the cell is blank.
        for (qsizetype i = 1; i < objects_.size(); ++i) {
            const QVariant v = objects_[i]->get(name);
            if (v != first) return QString();
        }
        return displayText(*d, first);
    };
    for (int i = 0; i < model_->rowCount(); ++i)
        eachRow(model_->item(i, 0), [&](QStandardItem* item, const QString& name) {
            // Never null here: eachRow() starts below a category item, so every item it hands over
            // has a parent.
            QStandardItem* parent = item->parent();
            QStandardItem* value = parent->child(item->row(), 1);
            const QString text = shown(name);
            if (value && value->text() != text) value->setText(text);
        });
}

QStringList PropertyList::rows() const
{
    QStringList out;
    for (int i = 0; i < model_->rowCount(); ++i)
        eachRow(model_->item(i, 0), [&](QStandardItem*, const QString& name) {
            if (name != kFontGroup) out << name;
        });
    return out;
}

// Finds the first row with this name, the Font group included; null when it is not shown.
// eachRow() cannot be stopped early, so the check on found keeps the first match.
QStandardItem* PropertyList::rowItem(const QString& name) const
{
    QStandardItem* found = nullptr;
    for (int i = 0; i < model_->rowCount() && !found; ++i)
        eachRow(model_->item(i, 0), [&](QStandardItem* item, const QString& n) {
            if (!found && n == name) found = item;
        });
    return found;
}

void PropertyList::removeRow(const QString& name)
{
    QStandardItem* item = rowItem(name);
    // The Font group cannot be removed by its own name; it goes when the last row inside it is
    // removed. Only names that were really shown are recorded in removed_.
    if (!item || name == kFontGroup) return;
    QStandardItem* parent = item->parent();
    parent->removeRow(item->row());
    removed_ << name;
    // A group or category left without rows goes too.
    while (parent && parent->rowCount() == 0) {
        // The parent is read before the removal, which deletes the emptied item. A category head
        // has no parent item and is removed from the model itself, which ends the loop.
        QStandardItem* up = parent->parent();
        if (up) up->removeRow(parent->row());
        else model_->removeRow(parent->row());
        parent = up;
    }
}

// An empty text can mean that the row is not shown, that the objects differ, or that the value
// itself is empty.
QString PropertyList::valueText(const QString& name) const
{
    QStandardItem* item = rowItem(name);
    if (!item) return QString();
    QStandardItem* value = item->parent()->child(item->row(), 1);
    return value ? value->text() : QString();
}

// Values ----------------------------------------------------------------------------------

QString PropertyList::displayText(const PropDef& d, const QVariant& v)
{
    // Names are used only for enumeration and integer types, since toInt() on another type could
    // match an entry by accident. A number without a name is written as a plain value below.
    for (const Named& n : namesOf(d))
        if (n.value == v.toInt() && (d.type == VType::Enum || d.type == VType::Int32 || d.type == VType::Int16))
            return QString::fromLatin1(n.name);
    switch (d.type) {
    case VType::Color: {
        const qint32 c = v.toInt();
        if (OleColor::isSystem(c)) {
            // The low byte is the palette index: 0x80000001 gives 1, shown as "Desktop". An index
            // without a name, such as 25 or anything from 31 up, is shown as the whole signed
            // number.
            const int i = int(quint32(c) & 0xFFu);
            if (i < kSystemColourCount && kSystemColours[i]) return QString::fromLatin1(kSystemColours[i]);
            return QString::number(c);
        }
        return OleColor::toQColor(c).name(QColor::HexRgb).toUpper();
    }
    case VType::Single: return inches(v.toDouble());
    default: return ValueForms::write(d.type, v);
    }
}

// Tries names first, then the forms special to colours and lengths. Text that none of these handle
// is passed on as typed and counts as success here, so a refusal may still come when the value is
// applied. The message is written only when false is returned.
bool PropertyList::parseText(const PropDef& d, const QString& typed, QVariant* value, QString* message)
{
    const QString text = typed.trimmed();
    for (const Named& n : namesOf(d))
        if (text.compare(QLatin1StringView(n.name), Qt::CaseInsensitive) == 0) {
            *value = n.value;
            return true;
        }
    switch (d.type) {
    case VType::Color:
        // The reverse of displayText(): the high bit marks a system colour and the rest is its
        // index, so "window" in any case becomes 0x80000005.
        for (int i = 0; i < kSystemColourCount; ++i)
            if (kSystemColours[i] && text.compare(QLatin1StringView(kSystemColours[i]), Qt::CaseInsensitive) == 0) {
                *value = qint32(0x80000000u | quint32(i));
                return true;
            }
        if (text.startsWith(u'#')) {
            const QColor c = QColor::fromString(text);
            if (!c.isValid()) {
                *message = KitError::of(err::TypeMismatch, text).description;
                return false;
            }
            *value = OleColor::fromQColor(c);
            return true;
        }
        break;
    case VType::Single: {
        // Inches, in the C locale; the model keeps twips.
        QString t = text;
        // An inch suffix is optional: "1.5", "1.5in" and "1.5 in" all give 2160 twips, as the
        // space left by the cut is trimmed before the number is read.
        if (t.endsWith(QLatin1String("in"), Qt::CaseInsensitive)) t.chop(2);
        else if (t.endsWith(u'"')) t.chop(1);
        bool ok = false;
        const double in = QLocale::c().toDouble(t.trimmed(), &ok);
        if (!ok) {
            *message = KitError::of(err::TypeMismatch, text).description;
            return false;
        }
        *value = std::round(in * 1440.0 * 1000.0) / 1000.0;
        return true;
    }
    default: break;
    }
    *value = typed;  // the kit reads the rest and refuses what it cannot take
    return true;
}

// Two kinds of refusal end in the same message row: text that parseText() cannot read, where no
// object is touched, and a KitError raised while the value is applied. A row that was removed
// cannot be edited, even though the schema still has the property.
bool PropertyList::edit(const QString& name, const QString& text)
{
    const PropDef* d = defOf(objects_, name);
    if (!d || !rowItem(name)) return false;
    QVariant value;
    QString refusal;
    if (!parseText(*d, text, &value, &refusal)) {
        showMessage(name, refusal);
        return false;
    }
    try {
        if (surface_) surface_->applyProperty(objects_, name, value);
        else surface::setEach(objects_, {{name, value}});
    } catch (const KitError& e) {
        showMessage(name, e.description);
        return false;
    }
    // An empty text only removes the message of an earlier refusal. The values are then read back,
    // so the row shows what was stored rather than what was typed.
    showMessage(QString(), QString());
    refreshValues();
    return true;
}

void PropertyList::showMessage(const QString& name, const QString& text)
{
    // One message at a time, in a row of its own under the row refused.
    for (int i = 0; i < model_->rowCount(); ++i) {
        QList<QStandardItem*> parents{model_->item(i, 0)};
        while (!parents.isEmpty()) {
            QStandardItem* p = parents.takeFirst();
            // Runs from the last row up, because removing a row shifts those after it. Children
            // that are not messages are queued, so rows inside the Font group are searched too.
            for (int r = p->rowCount() - 1; r >= 0; --r) {
                QStandardItem* c = p->child(r, 0);
                if (!c) continue;
                if (c->data(kMessageRole).toBool()) p->removeRow(r);
                else parents << c;
            }
        }
    }
    // Kept even if the row is not on show, so message() still gives the refusal when there is
    // nowhere to display it.
    message_ = text;
    if (text.isEmpty()) return;
    QStandardItem* item = rowItem(name);
    if (!item) return;
    auto* m = new QStandardItem(text);
    m->setEditable(false);
    m->setForeground(Qt::red);
    m->setData(true, kMessageRole);
    m->setToolTip(text);
    // The message becomes a child of the refused row's name item, so it moves and disappears with
    // that row and does not disturb the order of the properties.
    item->appendRow(m);
    const QModelIndex at = m->index();
    view_->setFirstColumnSpanned(at.row(), at.parent(), true);
    view_->expand(item->index());
    view_->scrollTo(at);
}

// Starts from the first object's colour, even when the objects differ. The choice is passed on as
// "#rrggbb" text, so it takes the same path through edit() as a typed colour; a cancelled dialog
// gives an invalid colour and changes nothing.
void PropertyList::chooseColor(const QString& name)
{
    const PropDef* d = defOf(objects_, name);
    if (!d) return;
    const QColor initial = OleColor::toQColor(objects_.front()->get(name).toInt());
    const QColor c = QColorDialog::getColor(initial, this);
    if (c.isValid()) edit(name, c.name(QColor::HexRgb));
}

void PropertyList::chooseFont()
{
    if (objects_.isEmpty() || !objects_.front()->has(u"FontName")) return;
    QFont initial;
    // Only controls have font(), so the kind is checked before the cast. For other objects with
    // font properties the dialog starts from the default font.
    if (isControl(objects_.front()->kind())) initial = static_cast<Control*>(objects_.front())->font();
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, this);
    if (!ok) return;
    // All six properties are handed over together, so that the surface treats the new font as one
    // change and a refusal of any of them leaves every object as it was.
    const QList<std::pair<QString, QVariant>> values{
        {QStringLiteral("FontName"), f.family()},         {QStringLiteral("FontSize"), f.pointSizeF()},
        {QStringLiteral("FontBold"), f.bold()},           {QStringLiteral("FontItalic"), f.italic()},
        {QStringLiteral("FontUnderline"), f.underline()}, {QStringLiteral("FontStrikethrough"), f.strikeOut()},
    };
    try {
        if (surface_) surface_->applyProperties(objects_, values);
        else surface::setEach(objects_, values);
    } catch (const KitError& e) {
        // The error is shown under FontName whichever of the six values was refused.
        showMessage(QStringLiteral("FontName"), e.description);
        return;
    }
    refreshValues();
}

}  // namespace rk
