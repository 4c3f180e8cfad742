// Every window the program registers, opened on a new company's first year
// as its menu item, list or form opens it, at the size it gives itself:
// no label, button or column header shows its text cut, and no grid opens
// scrolled past its first row. Each page of a window's tab strips is
// looked at in turn.
#include "CompanyDialogs.h"
#include "Companies.h"
#include "Documents.h"
#include "Employees.h"
#include "Grades.h"
#include "NewCompanyYear.h"
#include "SalHeads.h"
#include "DocumentForm.h"
#include "FileChooser.h"
#include "FontSubstitutions.h"
#include "FinancialYears.h"
#include "Inventory.h"
#include "MDIMain.h"
#include "Masters.h"
#include "MenuCatalogue.h"
#include "Payroll.h"
#include "PickList.h"
#include "QuickLook.h"
#include "RecordStore.h"
#include "Locks.h"
#include "ReportDesigner.h"
#include "ReportRuntime.h"
#include "RunState.h"
#include "Session.h"
#include "SettingsWindows.h"
#include "ShellLogic.h"
#include "Startup.h"
#include "CompanyConnection.h"
#include "Settings.h"
#include "SystemDb.h"
#include "TestEnv.h"
#include "TestForms.h"
#include "TextReports.h"
#include "Vouchers.h"
#include "WindowKeys.h"
#include "YearTemplate.h"
#include "dlgExportTally.h"
#include "ShellDialogs.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QtTest>

using namespace ovik;
using namespace ovik::shell;

namespace {

// A widget's name for a report: its window, then its own name or class.
QString nameOf(const QWidget* w)
{
    // The class name stands in when a widget has no object name, so a report line still says what
    // kind of widget it means.
    const QString own = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    return w->window()->objectName() + u'.' + own;
}

// How wide the widget shows on its window: its own width, less what its
// parents cut off on the left and right.
int shownWidth(const QWidget* w)
{
    // Rectangles are kept in window coordinates, so a widget can be intersected with parents at
    // any depth. A child 200 px wide at x 150, in a parent spanning 0 to 300, shows 150 px. The
    // walk stops before the window itself.
    QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && p != w->window(); p = p->parentWidget())
        r &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
    return std::max(0, r.width());
}

// The width a label's text needs, or for a wrapped label whether its lines fit.
QString labelCut(const QLabel* l)
{
    const QString t = l->text();
    // An empty result means nothing is cut, here and in buttonCut. A label showing a picture has
    // no text to measure.
    if (t.trimmed().isEmpty() || !l->pixmap().isNull()) return {};
    const int margin = l->margin();
    // QLabel's margin lies inside its frame, so it comes off the contents rectangle on all four
    // sides.
    const QRect cr = l->contentsRect().adjusted(margin, margin, -margin, -margin);
    const bool rich = l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(t));
    int indent = l->indent();
    // A negative indent tells QLabel to work out its own: half the width of an "x" when it has a
    // frame, otherwise none. The same rule is repeated here so that the room matches what gets
    // painted.
    if (indent < 0) indent = l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(u'x') / 2 : 0;
    // Two limits apply and the smaller wins: the room inside the label, and the part its parents
    // leave showing, less the label's own frame and margins. A label 100 px wide with a 96 px
    // contents rectangle, no indent and 80 px showing has min(96, 80 - 4) = 76 px.
    const int available = std::min(cr.width() - std::max(0, indent), shownWidth(l) - (l->width() - cr.width()));
    // Wrapped text adapts to its width, so height is the test: the lines needed at the present
    // width must not be taller than the label.
    if (l->wordWrap()) {
        if (l->heightForWidth(l->width()) > l->height()) return QStringLiteral("wraps below its box");
        return {};
    }
    int need = 0;
    // Markup must be laid out to be measured, as plain metrics would count the tags as text. The
    // document's own margin is set to 0 because it would add to the width, and a fraction of a
    // pixel is rounded up.
    if (rich) {
        QTextDocument doc;
        doc.setDefaultFont(l->font());
        doc.setDocumentMargin(0);
        doc.setHtml(t);
        need = qCeil(doc.idealWidth());
    } else {
        // With a buddy, "&" marks a shortcut letter and takes no room; without one it is drawn
        // like any other character. For text of several lines the width is that of the widest.
        need = l->fontMetrics().size(l->buddy() ? Qt::TextShowMnemonic : 0, t).width();
    }
    if (need > available) return QStringLiteral("needs %1 px, has %2").arg(need).arg(available);
    return {};
}

// Asks the style for the contents rectangle of a push button, check box or radio button and
// compares the text with it. Other kinds of button, tool buttons among them, are passed over with
// an empty result.
QString buttonCut(const QAbstractButton* b)
{
    const QString t = b->text();
    if (t.trimmed().isEmpty()) return {};
    QStyleOptionButton opt;
    // initFrom copies the general widget state, such as rectangle, font metrics and palette. Text,
    // icon and button features are not part of that and have to be filled in by hand.
    opt.initFrom(b);
    opt.text = t;
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // The element must suit the kind of button, because a check box or radio button gives part of
    // its width to the indicator.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(b)) contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(b)) contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(b)) return {};
    if (auto* p = qobject_cast<const QPushButton*>(b)) {
        if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
        // Some styles keep room around a button that may become the default, which narrows the
        // contents rectangle, so the flag has to match the real button.
        if (p->autoDefault() || p->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
    }
    const QRect r = b->style()->subElementRect(contents, &opt, b);
    int need = b->fontMetrics().size(Qt::TextShowMnemonic, t).width();
    // The icon shares the contents rectangle with the text; 4 px are counted for the gap between
    // them. A 50 px text with a 16 px icon needs 70 px.
    if (!opt.icon.isNull()) need += opt.iconSize.width() + 4;
    const int available = std::min(r.width(), shownWidth(b) - (b->width() - r.width()));
    if (need > available) return QStringLiteral("needs %1 px, has %2").arg(need).arg(available);
    return {};
}

// The column headers whose text does not fit their section.
QStringList headerCuts(const QHeaderView* h)
{
    QStringList out;
    const QAbstractItemModel* m = h->model();
    if (!m) return out;
    const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int v = 0; v < h->count(); ++v) {
        // Sections are walked in the order they show, while the model and the size calls want the
        // logical index, which differs once columns have been moved.
        const int s = h->logicalIndex(v);
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
        const QString t = m->headerData(s, h->orientation(), Qt::DisplayRole).toString();
        if (t.trimmed().isEmpty()) continue;
        // A font the model gives for a section overrides the header's own, so a bold heading is
        // measured in bold.
        QFont f = h->font();
        const QVariant own = m->headerData(s, h->orientation(), Qt::FontRole);
        if (own.canConvert<QFont>()) f = own.value<QFont>();
        // The margin counts on both sides of the text. A 60 px text with a margin of 4 needs 68
        // px; if the section also carries a 16 px sort mark, it needs 68 + 16 + 4 = 88.
        int need = QFontMetrics(f).size(0, t).width() + 2 * margin;
        if (h->isSortIndicatorShown() && h->sortIndicatorSection() == s)
            need += h->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, h) + margin;
        if (need > h->sectionSize(s))
            out << QStringLiteral("column \"%1\" needs %2 px, has %3").arg(t).arg(need).arg(h->sectionSize(s));
    }
    return out;
}

// What of the window shows cut, or a grid past its first row.
QStringList problemsOf(QWidget* window, const QString& state)
{
    QStringList out;
    const QString at = state.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(state);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // findChildren also returns the contents of child windows, which are left out here. Asking
        // for visibility relative to the window leaves out the widgets on tab pages not in front,
        // which is why problemsOnEveryPage calls this once per page.
        if (w->window() != window || !w->isVisibleTo(window)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            // The strings go to arg() in one call, so a "%1" inside a label's text is not taken
            // for a placeholder and replaced in turn.
            if (const QString c = labelCut(l); !c.isEmpty())
                out << QStringLiteral("%1: label \"%2\" %3%4").arg(nameOf(l), l->text(), c, at);
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (const QString c = buttonCut(b); !c.isEmpty())
                out << QStringLiteral("%1: button \"%2\" %3%4").arg(nameOf(b), b->text(), c, at);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            // Row headers are not measured. The report names the header's parent, the grid, as
            // that is what a reader can find on the window.
            if (h->orientation() == Qt::Horizontal)
                for (const QString& c : headerCuts(h)) out << QStringLiteral("%1: %2%3").arg(nameOf(h->parentWidget()), c, at);
        }
        // A separate test rather than another "else", since QHeaderView is itself an item view and
        // may already have matched above. A grid without rows has no first row to be scrolled
        // past.
        if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model() && v->model()->rowCount() > 0) {
            const QScrollBar* s = v->verticalScrollBar();
            if (s->value() != s->minimum()) {
                // The row under the top left corner is the first one showing; adding 1 counts it
                // from one, as a user would.
                const QModelIndex top = v->indexAt(QPoint(2, 2));
                out << QStringLiteral("%1: grid opens at row %2, not its first%3").arg(nameOf(v)).arg(top.row() + 1).arg(at);
            }
            // Nor scrolled sideways, its first column's texts cut at their start.
            const QScrollBar* x = v->horizontalScrollBar();
            if (x->value() != x->minimum())
                out << QStringLiteral("%1: grid opens scrolled %2 px to the right%3").arg(nameOf(v)).arg(x->value() - x->minimum()).arg(at);
        }
    }
    return out;
}

// Every page of every tab strip in turn, then the first again.
QStringList problemsOnEveryPage(QWidget* window)
{
    // Layouts and queued work left over from showing the window must run first, or sizes and
    // scroll positions would be read too early.
    QCoreApplication::processEvents();
    QStringList out = problemsOf(window, {});
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (bar->window() != window || !bar->isVisibleTo(window) || bar->count() < 2) continue;
        const int was = bar->currentIndex();
        for (int i = 0; i < bar->count(); ++i) {
            // The page in front was covered by the first pass, and a disabled tab cannot be chosen
            // by a user.
            if (i == was || !bar->isTabEnabled(i)) continue;
            bar->setCurrentIndex(i);
            QCoreApplication::processEvents();
            out << problemsOf(window, QStringLiteral("tab \"%1\"").arg(bar->tabText(i)));
        }
        // Back to the page the window opened on, so the next strip, and the New button that lookAt
        // follows, find the window as it was.
        bar->setCurrentIndex(was);
        QCoreApplication::processEvents();
    }
    // Each widget once, on the first page it showed on.
    QStringList once;
    QSet<QString> said;
    for (const QString& p : std::as_const(out)) {
        // The tab suffix is cut off before comparing. A label outside the pages that needs 80 px
        // and has 60 would be found again on each tab; the lines differ just in their suffix, so
        // the first is kept.
        const QString what = p.section(QStringLiteral(" (tab \""), 0, 0);
        if (!said.contains(what)) once << p;
        said.insert(what);
    }
    return once;
}

}  // namespace

// The test calls open(), which hands plain windows to lookAt(); dialogs reach lookAt() through the
// runner set in init(). Since lookAt() clicks New, which may run another dialog, it can be entered
// again while still at work, and newDone_ and depth_ bound that.
class TstWindowFit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textsFitAndGridsStartAtTheTop();

private:
    // Opens a window by key as its opener does; every window and dialog it
    // shows is looked at, its "New" followed once, then closed.
    void open(const QString& key, const QVariantMap& args);
    void lookAt(QWidget* window);
    // A new document of the type as the browser's New opens it.
    void newDocument(const QString& kind, const QString& DocSName, const QString& DocName);
    static QString docTypeName(const QString& DocSName);

    std::unique_ptr<test::TestEnv> env_;
    test::ScriptedPicker picker_;
    // The picker in use before the test, put back in cleanup() because picker_ goes away with this
    // object.
    FlyListPicker* oldPicker_ = nullptr;
    // Gathered over the whole run instead of failing at the first, so one run names them all.
    // Windows that did not open and locks not gained are added too.
    QStringList problems_;
    QSet<QString> seen_;     // the windows looked at, by object name
    QSet<QString> opened_;   // the keys opened
    QSet<QString> newDone_;  // the windows whose New was followed, by name and caption
    // How many New clicks are in progress. A window's New is followed, and the New of what that
    // opens, but no deeper.
    int depth_ = 0;
};

void TstWindowFit::init()
{
    env_ = std::make_unique<test::TestEnv>();
    WindowRegistry::instance().clear();
    // Stands in for a dialog's modal loop, which would wait for a user. The dialog is shown,
    // looked at and rejected within the call, and the caller gets its result as usual.
    setDialogRunner([this](QDialog& d) -> int {
        // The first run's own questions: the administrator's password.
        if (auto* first = qobject_cast<dlgFirstRun*>(&d)) {
            // The test signs in with this same password later, so the two must be changed
            // together.
            first->txtPassword->setText(QStringLiteral("first-pass"));
            first->txtConfirm->setText(QStringLiteral("first-pass"));
            first->cmdOK->click();
            return d.result();
        }
        d.show();
        lookAt(&d);
        // Looking at the dialog may already have closed it through its New button; its result is
        // then left alone.
        if (d.isVisible()) d.reject();
        return d.result();
    });
    // An empty file name comes back at once, so no chooser waits for an answer.
    setOpenFileChooser([](const FileRequest&) { return QString(); });
    setSaveFileChooser([](const FileRequest&) { return QString(); });
}

void TstWindowFit::cleanup()
{
    // Document forms still open, for instance after a failed check, are deleted while the session
    // and the test environment still exist; the environment goes last.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<documents::DocumentForm*>(w)) delete w;
    // The runner holds a pointer to this object, so it must not stay installed after the test.
    setDialogRunner({});
    setOpenFileChooser({});
    setSaveFileChooser({});
    setFlyListPicker(oldPicker_);
    WindowRegistry::instance().clear();
    Session::instance().signOut();
    env_.reset();
}

void TstWindowFit::lookAt(QWidget* window)
{
    if (!window || !window->isVisible()) return;
    const QString name = window->objectName();
    seen_.insert(name);
    problems_ << problemsOnEveryPage(window);
    // What the window's New opens, once a window, as a user would try it.
    auto* cmdNew = window->findChild<QPushButton*>(QStringLiteral("cmdNew"));
    const QString which = name + u'|' + window->windowTitle();
    if (depth_ < 2 && cmdNew && cmdNew->isVisible() && cmdNew->isEnabled() && !newDone_.contains(which)) {
        // Noted before the click, because the click can bring the same window back here before it
        // returns; noted afterwards, it would be followed again.
        newDone_.insert(which);
        ++depth_;
        cmdNew->click();
        --depth_;
    }
}

void TstWindowFit::open(const QString& key, const QVariantMap& args)
{
    // The registry reports success but hands back no window, so the new ones are found by
    // comparing the top-level widgets before and after.
    const QList<QWidget*> before = QApplication::topLevelWidgets();
    if (!WindowRegistry::instance().open(key, args)) {
        // The messages gathered while opening give the reason. They are cleared on both ways out,
        // so that the next window's failure does not quote this one's.
        problems_ << QStringLiteral("%1 did not open: %2").arg(key, env_->sink().texts().join(u" | "));
        env_->sink().clear();
        return;
    }
    opened_.insert(key);
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Dialogs are left to the runner, which has looked at those it ran by the time open
        // returns.
        if (before.contains(w) || !w->isVisible() || qobject_cast<QDialog*>(w)) continue;
        // At the size the window gives itself, not maximised.
        const QSize design = w->normalGeometry().size();
        // The normal size is read before the state changes, then set again explicitly. When there
        // is none to read, the window keeps the size it has.
        w->setWindowState(Qt::WindowNoState);
        if (design.isValid()) w->resize(design);
        // The New button or close() may delete the window, so it is checked again after each
        // before it is touched.
        QPointer<QWidget> alive(w);
        lookAt(w);
        if (alive) {
            alive->close();
            if (alive && !alive->testAttribute(Qt::WA_DeleteOnClose)) alive->deleteLater();
        }
    }
    // Deferred deletions wait for control to return to the event loop, which does not happen while
    // the test function runs. Without this the closed windows would pile up through the whole run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    env_->sink().clear();
}

QString TstWindowFit::docTypeName(const QString& DocSName)
{
    return cnCompany().scalar(QStringLiteral("SELECT DocName FROM DOCMST WHERE DocSName = ?"), {DocSName}).toString();
}

void TstWindowFit::newDocument(const QString& kind, const QString& DocSName, const QString& DocName)
{
    const QString user = modData::GetStstUser().UserName;
    // The reserved id and the lock are objects of this scope, so both last until the form has been
    // opened, looked at and closed.
    modData::ReservedId id(cnCompany(), QStringLiteral("TAB_DOCHdr"), user);
    modData::RecordLock lock(user, DocSName, id.id());
    if (!lock.held()) {
        problems_ << QStringLiteral("%1: no lock").arg(DocSName);
        return;
    }
    // strDocName carries the short name, while DocName carries the full one; swapping them would
    // pass the form the wrong text in each.
    open(documents::DocumentFormKey(kind), {{QStringLiteral("strDocID"), id.id()},
                                            {QStringLiteral("strDocName"), DocSName},
                                            {QStringLiteral("flgAdd"), true},
                                            {QStringLiteral("DocName"), DocName}});
}

void TstWindowFit::textsFitAndGridsStartAtTheTop()
{
    // The first run and a new company with its year, as the user makes them.
    QVERIFY(PrepareSystemDatabase());
    YearTemplate::installShippedFiles();
    const auto user = SignIn(cnSystem(), QStringLiteral("Admin"), QStringLiteral("first-pass"));
    QVERIFY(user);
    Session::instance().signIn(*user);
    modData::SetStstUser(user->name, user->id);
    test::makeYear(test::newCompanyDetails(QStringLiteral("ASH"), QStringLiteral("Asha Traders")));
    const QList<YearEntry> years = UserYears(cnSystem(), user->id);
    // Exactly one year is expected, since the company connection and the session below both take
    // years[0].
    QCOMPARE(years.size(), 1);
    QVERIFY(modData::SetCompConnection(years[0].dbName(), Config::ServerName(), Config::DBType()));
    Session::instance().openCompany(years[0]);
    modAPI::UpdateFY();
    // A fixed work date keeps texts made from it the same width whatever day the test runs.
    rs().setWorkDate(QDate(2026, 6, 15));
    const QList<ModuleEntry> modules = GrantedModules(cnCompany(), user->id);
    QVERIFY(!modules.isEmpty());
    Session::instance().chooseModule(modules[0], moduleMenuState(cnCompany(), user->id, modules[0].id));

    // What the masters' windows add for the payroll sheet to show its
    // heads: the heads of a shop's pay, a grade of them, an employee on it.
    {
        const DbConn c = cnCompany();
        using payroll::SalHeadDetails;
        // One head of each kind of calculation: BASIC stands by itself, HRA is a formula on it and
        // PT a fixed 200. With a basic salary of 10,000, HRA's formula gives 4,000.
        const SalHeadDetails heads[] = {
            {1, QStringLiteral("BASIC"), QStringLiteral("Basic Salary"), QStringLiteral("BASIC"), QStringLiteral("EARNING"),
             QStringLiteral("BASIC"), {}, QStringLiteral("GRADE"), QStringLiteral("1"), QStringLiteral("BANK"), QStringLiteral("Y")},
            {2, QStringLiteral("HRA"), QStringLiteral("House Rent Allowance"), QStringLiteral("HRA"), QStringLiteral("EARNING"),
             QStringLiteral("FORMULA"), QStringLiteral("[BASIC]*0.4"), QStringLiteral("GRADE"), QStringLiteral("2"),
             QStringLiteral("BANK"), QStringLiteral("Y")},
            {3, QStringLiteral("PT"), QStringLiteral("Professional Tax"), QStringLiteral("PT"), QStringLiteral("DEDUCTION"),
             QStringLiteral("FIXED"), QStringLiteral("200"), QStringLiteral("GRADE"), QStringLiteral("3"), QStringLiteral("BANK"),
             QStringLiteral("N")}};
        for (const SalHeadDetails& h : heads) payroll::SaveSalHead(c, h, true);
        // The heads are saved first because the grade lists them by id, 1 to 3. The employee then
        // refers to the grade by its name, "Staff", not by its code "G1".
        payroll::SaveGrade(c, {1, QStringLiteral("G1"), QStringLiteral("Staff"), {}, {}}, true, {1, 2, 3});
        masters::EmployeeDetails e;
        e.id = 1;
        e.code = QStringLiteral("E1");
        e.name = QStringLiteral("Anil Kumar");
        e.grade = QStringLiteral("Staff");
        masters::SaveEmployee(c, e, true, {});
    }

    // Every folder's windows, as the program registers them, in its fonts.
    reports::installFontSubstitutions();
    // init() emptied the registry, so it holds just what these calls add. The check for unopened
    // windows at the end goes by the same registry, so a folder not registered here would not be
    // noticed.
    companies::registerWindows();
    exchange::registerWindows();
    masters::registerWindows();
    inventory::registerWindows();
    payroll::registerWindows();
    settings::registerWindows();
    documents::registerWindows();
    textreports::registerWindows();
    reports::registerWindows();
    reports::designer::registerWindows();
    quicklook::registerWindows();
    testforms::registerWindows();
    vouchers::registerWindows();
    oldPicker_ = setFlyListPicker(&picker_);

    // The menus' windows.
    for (const MenuItem& m : menuCatalogue())
        if (!m.window.isEmpty() && WindowRegistry::instance().has(m.window)) open(m.window, m.args);
    const ModuleMenuState& menus = Session::instance().menus();
    // One browser window serves every list, so it is opened once per list with the list's name as
    // its argument.
    for (const auto& [list, caption] : menus.masterItems)
        open(QString(keys::frmMaster), {{QStringLiteral("strMSTName"), list}});
    // A new document of every type the user is granted.
    for (const auto& [docId, docName] : menus.docItems) {
        // The menu gives the id and caption; the form to open and the short name come from the
        // type's own row.
        QSqlQuery q = cnCompany().exec(QStringLiteral("SELECT FormType, DocSName FROM DOCMST WHERE DocID = ?"), {docId});
        if (q.next()) newDocument(q.value(0).toString(), q.value(1).toString(), docName);
    }

    // The windows only other windows open, as those open them.
    const DbConn c = cnCompany();
    // Adding dialogs expect an id that is already reserved, so one is taken from the table and key
    // column each dialog works on.
    auto reserved = [&](const char* table, const char* key) {
        return QVariant(modData::ReserveId(c, QString::fromLatin1(table), user->name, QString::fromLatin1(key)));
    };
    const QVariant report = c.scalar(QStringLiteral("SELECT MIN(RPTID) FROM RPTMST"));
    // Windows that cannot be reached from a menu, with the arguments they need. A newly registered
    // window of that sort needs an entry here, or the check for unopened windows fails.
    const QList<std::pair<QString, QVariantMap>> others = {
        {keys::SQLScripter, {{QStringLiteral("DBName"), QVariant(years[0].dbName())}}},
        {keys::dlgAnVal, {{QStringLiteral("strType"), QStringLiteral("Val")}, {QStringLiteral("flgAdd"), true}}},
        {keys::dlgAutoListProps, {{QStringLiteral("strTabName"), QStringLiteral("Customers")}}},
        {keys::dlgBOM, {{QStringLiteral("flgAdd"), true}, {QStringLiteral("strMSTSrNo"), reserved("TAB_BOMMST", "TabSrNo")}}},
        {keys::dlgFlyAnCat, {{QStringLiteral("lnMSTID"), 1}, {QStringLiteral("strTXNType"), QStringLiteral("II")}}},
        {keys::dlgFormula, {{QStringLiteral("txtFormula"), QString()}}},
        {keys::dlgGraphViewer, {{QStringLiteral("strName"), QStringLiteral("Sales")}, {QStringLiteral("strSource"), QString()}}},
        {keys::dlgRptParams, {{QStringLiteral("iRptID"), report}}},
        // The dialog of a list without one of its own.
        {keys::dlgMaster, {{QStringLiteral("strMSTSrNo"), reserved("TAB_Employees", "TabSrNo")},
                           {QStringLiteral("flgAdd"), true},
                           {QStringLiteral("strTabName"), QStringLiteral("Employees")},
                           {QStringLiteral("strMSTName"), QStringLiteral("Employees")}}},
        {keys::dlgSPPriority, {{QStringLiteral("strMSTSrNo"), 1}, {QStringLiteral("txtItemName"), QStringLiteral("Bolt")}}},
        {keys::frmCostingPrcCats, {{QStringLiteral("flgAdd"), true}, {QStringLiteral("strMSTSrNo"), reserved("COSTMST", "CostID")}}},
        {keys::frmReportViewerAR, {}},
        {keys::frmReportViewerTF, {}},
        {keys::frmTry1, {}},
        {keys::frmTrans2, {}},
        {keys::frmOptions, {}},
        {keys::frmTry2, {}},
        {keys::frmMain, {}},
    };
    // Passed over when already reached, either opened by key or seen under that object name, for
    // instance as a dialog behind a New button.
    for (const auto& [key, args] : others)
        if (!seen_.contains(key) && !opened_.contains(key)) open(key, args);
    // The invoices no type of a new year names, on the vehicle invoice's type.
    for (const char* kind : {"FSP", "POS"})
        newDocument(QString::fromLatin1(kind), QStringLiteral("PPSP"), docTypeName(QStringLiteral("PPSP")));

    QStringList unseen;
    // Either set will do: a window's object name may differ from its key, and a dialog may have
    // been seen without being opened by key.
    for (const QString& key : WindowRegistry::instance().keys())
        if (!seen_.contains(key) && !opened_.contains(key)) unseen << key;
    unseen.sort();
    QVERIFY2(unseen.isEmpty(), qPrintable(QStringLiteral("never opened: ") + unseen.join(u' ')));
    qInfo().noquote() << seen_.size() << "windows looked at";
    // Printed one by one, as the failure message below gives just their number.
    for (const QString& p : std::as_const(problems_)) qInfo().noquote() << p;
    QVERIFY2(problems_.isEmpty(), qPrintable(QStringLiteral("%1 cut texts or grids past their first row").arg(problems_.size())));
}

QTEST_MAIN(TstWindowFit)
#include "tst_windowfit.moc"
