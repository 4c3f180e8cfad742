#pragma once
// What the design surface's tests share: the three-control report (a
// label, a field and a line in "Detail"), the same with a group around
// "Detail", a window holding a surface and a property list wired as the
// designer window wires them, and a mouse drag.
#include "KitControls.h"
#include "widgets/DesignSurface.h"
#include "widgets/PropertyList.h"

#include <QClipboard>
#include <QGraphicsView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QTest>

namespace surfacetest {

using namespace Qt::Literals::StringLiterals;

// "Party" at 360, 180 (1440 x 270); "Amount" at 2160, 720 (1800 x 360); a
// line across at 1260 from 360 to 4320.
inline std::unique_ptr<rk::Report> threeControls()
{
    auto r = rk::Report::newBlank();
    rk::Section& d = r->section(u"Detail");
    kittest::add(d, rk::Kind::Label, 180, 360, 1440, 270).set(u"Caption", u"Party"_s);
    kittest::add(d, rk::Kind::Field, 720, 2160, 1800, 360).set(u"DataField", u"Amount"_s);
    rk::Control& line = d.add(rk::className(rk::Kind::Line));
    line.set(u"X1", 360);
    line.set(u"Y1", 1260);
    line.set(u"X2", 4320);
    line.set(u"Y2", 1260);
    return r;
}

// The same inside "GroupHeader1" (450 high) and "GroupFooter1".
inline std::unique_ptr<rk::Report> grouped()
{
    auto r = threeControls();
    r->addSection(u"GroupHeader1"_s, r->sectionIndex(u"Detail"), rk::GroupHeader).set(u"Height", 450);
    r->addSection(u"GroupFooter1"_s, r->sectionIndex(u"Detail") + 1, rk::GroupFooter);
    return r;
}

// The property list follows the selection (the report without its
// "UserData") and shows a control just drawn. The clipboard starts empty.
class SurfaceWindow : public QWidget {
public:
    explicit SurfaceWindow(std::unique_ptr<rk::Report> report = nullptr)
    {
        auto* h = new QHBoxLayout(this);
        h->addWidget(&surface, 3);
        h->addWidget(&plist, 1);
        plist.setSurface(&surface);
        QObject::connect(&surface, &rk::DesignSurface::selChange, this, [this] {
            plist.clear();
            const QList<rk::LayoutObject*> sel = surface.selection();
            if (!sel.isEmpty()) plist.setObjects(sel);
            if (sel.isEmpty() || sel.front()->kind() == rk::Kind::Report) plist.removeRow(u"UserData"_s);
        });
        QObject::connect(&surface, &rk::DesignSurface::layoutChanged, this, [this](rk::LayoutObject* o, int kind) {
            if (kind == rk::LayoutChangeDrawn) plist.setObject(o);
        });
        QGuiApplication::clipboard()->clear();
        QCoreApplication::processEvents();
        resize(1200, 800);
        show();
        if (report) surface.loadFrom(*report);
    }
    bool exposed() { return QTest::qWaitForWindowExposed(this); }
    rk::Report& report() { return surface.report(); }
    rk::Section& detail() { return report().section(u"Detail"); }
    rk::Control* label() { return detail().find(u"Label1"); }
    rk::Control* field() { return detail().find(u"Field1"); }
    rk::Control* line() { return detail().find(u"Line1"); }
    QWidget* viewport() const { return surface.view()->viewport(); }
    // A point of a section's body (twips) in the view.
    QPoint at(const rk::Section& s, double x, double y) const { return surface.viewportPoint(s, QPointF(x, y)); }

    rk::DesignSurface surface;
    rk::PropertyList plist;
};

inline void drag(QWidget* w, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers mods = {})
{
    QTest::mousePress(w, Qt::LeftButton, mods, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, mods, to);
}

}  // namespace surfacetest
