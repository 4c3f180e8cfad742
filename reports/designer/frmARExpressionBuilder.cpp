/*
 * Builds a VBScript expression in a text box and hands it to a report control on OK. The
 * constructor creates the widgets and runs Form_Load for the fixed part of the tree; open then
 * sets the target, lets SetReport add the report's sections and controls, and runs the dialog.
 * Operator buttons, the clipboard and double-clicked list entries all go through insertAtCaret,
 * and btnOK_Click reads the text box. Layout has two stages: Form_Resize places the panels, and
 * their resize events reach eventFilter, which lays out the children of each.
 */
#include "frmARExpressionBuilder.h"

#include "DialogTable.h"
#include "FormKit.h"
#include "model/Report.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

using namespace ovik;
using namespace ovik::reports::designer;

namespace {

const QString Name = QStringLiteral("frmARExpressionBuilder");
// The two roles share one number without clashing: KeyRole is used on tree nodes, ExpressionRole
// on list items.
constexpr int KeyRole = Qt::UserRole;
constexpr int ExpressionRole = Qt::UserRole;

// The operators of btnOp, by index, as they are inserted.
const char* const Operators[15] = {"+", "-", "*", "/", "&", "=", ">", "<", "<>", "And", "Or", "Not", "Like", "(", ")"};

// One entry of the list: text is what the user sees, expression is what a double-click inserts.
struct Common {
    const char* text;
    const char* expression;
};
const Common PageExpressions[] = {{"Page Number", "\"Page \"& rpt.PageNumber"},
                                  {"Pages", "Pages.Count"},
                                  {"Page N of M", "\"Page \" & rpt.PageNumber & \" of \" "}};
const Common DateExpressions[] = {{"Current Date", "FormatDateTime(Now(), 1)"}, {"Current Date/Time", "Now()"}};

// Heights of the fixed panels, twips.
constexpr int BannerHeight = 855;
constexpr int TopHeight = 1935;
constexpr int OCHeight = 555;
constexpr int ButtonsWidth = 1335;
constexpr int OperatorsHeight = 375;
constexpr int ButtonWidth = 1095, ButtonHeight = 375;

// Rounds to the nearest twip before converting, since layout sums such as the 0.6 and 0.4 shares
// below are fractions.
int px(double twips)
{
    return twipsToPixels(int(std::lround(twips)));
}

double tw(int pixels)
{
    return pixelsToTwips(pixels);
}

QWidget* panel(QWidget* parent, const char* name)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1StringView(name));
    return w;
}

}  // namespace

frmARExpressionBuilder::frmARExpressionBuilder(QWidget* parent) : QDialog(parent)
{
    prepareDialog(this, Name, QStringLiteral("Expression Builder"));
    const Banner banner = makeBanner(this, palette().color(QPalette::Base), QStringLiteral("VBScript Expression Builder"),
                                     QStringLiteral("Use the object and properties list to create the expression"),
                                     QStringLiteral("lblSubtitle"));
    picBanner = banner.strip;
    lblTitle = banner.title;
    lblSubtitle = banner.text;
    Line1 = new QFrame(picBanner);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);

    picTop = panel(this, "picTop");
    txtExpression = new QPlainTextEdit(picTop);
    txtExpression->setObjectName(QStringLiteral("txtExpression"));
    txtExpression->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtExpression->setTabChangesFocus(true);
    picButtons = panel(picTop, "picButtons");
    btnPaste = button(picButtons, QStringLiteral("btnPaste"), QStringLiteral("&Paste"), false);
    btnUndo = button(picButtons, QStringLiteral("btnUndo"), QStringLiteral("&Undo"), false);
    picOperators = panel(picTop, "picOperators");
    // The index i is captured by value, so each button keeps its own position in Operators. The
    // caption may differ from the inserted text, because a single "&" in a button caption marks a
    // shortcut key.
    for (int i = 0; i < 15; ++i) {
        // "&&" shows one ampersand.
        const QString op = QLatin1StringView(Operators[i]);
        btnOp[size_t(i)] = button(picOperators, QStringLiteral("btnOp%1").arg(i), op == u"&" ? QStringLiteral("&&") : op, false);
        connect(btnOp[size_t(i)], &QPushButton::clicked, this, [this, i] { btnOp_Click(i); });
    }

    picBottom = panel(this, "picBottom");
    tv = new QTreeWidget(picBottom);
    tv->setObjectName(QStringLiteral("tv"));
    tv->setHeaderHidden(true);
    lv = new QListWidget(picBottom);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setViewMode(QListView::ListMode);

    picOC = panel(this, "picOC");
    btnOK = button(picOC, QStringLiteral("btnOK"), QStringLiteral("&OK"));
    btnOK->setDefault(true);
    btnCancel = button(picOC, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"));
    btnHelp = button(picOC, QStringLiteral("btnHelp"), QStringLiteral("&Help"));
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);

    // Installed only after the child widgets exist, because the resize handlers use them without a
    // null check.
    for (QWidget* w : {picBanner, picTop, picOC, picBottom}) w->installEventFilter(this);
    // Both signals are needed: itemClicked also fires for the node that is already current,
    // currentItemChanged also follows the arrow keys. A click on a new node may run the handler
    // twice, which does no harm since it clears the list before filling it.
    connect(tv, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { tv_NodeClick(n); });
    connect(tv, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) { tv_NodeClick(n); });
    connect(lv, &QListWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
    connect(btnPaste, &QPushButton::clicked, this, &frmARExpressionBuilder::btnPaste_Click);
    connect(btnOK, &QPushButton::clicked, this, &frmARExpressionBuilder::btnOK_Click);
    connect(btnCancel, &QPushButton::clicked, this, &frmARExpressionBuilder::btnCancel_Click);
    // Undo and Help have no action.

    resize(px(7500), px(6600));
    Form_Load();
}

// The cast gives null when the request's object is null or not a control, and btnOK_Click then
// writes nothing. SetReport can run here because the constructor has already built the "rpt" root
// it looks for.
void frmARExpressionBuilder::open(const DialogRequest& request)
{
    frmARExpressionBuilder dialog(request.parent);
    dialog.SetControl(dynamic_cast<rk::Control*>(request.object));
    dialog.SetReport(request.report);
    runPassingOn(dialog, dialog.passed_);
}

QTreeWidgetItem* frmARExpressionBuilder::addNode(QTreeWidgetItem* parent, const QString& key, const QString& text)
{
    auto* n = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tv, {text});
    n->setData(0, KeyRole, key);
    return n;
}

QString frmARExpressionBuilder::nodeKey(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

// Walks the whole tree depth first and returns the first match, so of two nodes with the same key
// the upper one is found.
QTreeWidgetItem* frmARExpressionBuilder::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(tv); *it; ++it)
        if (nodeKey(*it) == key) return *it;
    return nullptr;
}

void frmARExpressionBuilder::Form_Load()
{
    boxingErrors(QStringLiteral("Error Loading Expression Builder Form"), [this] {
        // Clearing and filling the tree can change its current node; the blocker keeps that from
        // running tv_NodeClick on a half-built tree.
        const QSignalBlocker quiet(tv);
        tv->clear();
        lv->clear();
        txtExpression->clear();
        addNode(nullptr, QStringLiteral("rpt"), QStringLiteral("Report"));
        const struct {
            const char* key;
            const char* text;
            const char* parent;
        } nodes[] = {{"fn", "Functions", nullptr},
                     {"fnArr", "Array", "fn"},
                     {"fnCnv", "Conversion", "fn"},
                     {"fnDT", "Date/Time", "fn"},
                     {"fnIO", "Input/Output", "fn"},
                     {"fnMath", "Math", "fn"},
                     {"fnStr", "String", "fn"},
                     {"const", "Constants", nullptr},
                     {"constColors", "Colors", "const"},
                     {"constDate", "Date Constants", "const"},
                     {"constDateFormats", "Date Formats", "const"},
                     {"constString", "String", "const"},
                     {"constTristate", "TriState", "const"},
                     {"constVarType", "VarTypes", "const"},
                     {"ops", "Operators", nullptr},
                     {"opsArithmatic", "Arithmatic", "ops"},
                     {"opsComparison", "Comparison", "ops"},
                     {"opsLogical", "Logical", "ops"},
                     {"common", "Common Expressions", nullptr},
                     {"commonPage", "Page", "common"},
                     {"commonDate", "Date/Time", "common"}};
        QTreeWidgetItem* top = nullptr;
        // The order of the table matters. The parent column is only tested for null, and a child
        // goes under the last top node added: "fnArr" lands under "fn" because "fn" is the nearest
        // row above it without a parent. A row moved to another group changes its parent, whatever
        // its third column says.
        for (const auto& n : nodes) {
            if (!n.parent) top = addNode(nullptr, QLatin1StringView(n.key), QLatin1StringView(n.text));
            else addNode(top, QLatin1StringView(n.key), QLatin1StringView(n.text));
        }
    });
}

void frmARExpressionBuilder::SetControl(rk::Control* control)
{
    target_ = control;
}

// Adds one node per section under the report root and one per control under its section. The
// prefixes keep the two kinds apart: a section and a control both named Total get the keys
// "secTotal" and "ctlTotal". Without a report, the tree keeps only its fixed nodes.
void frmARExpressionBuilder::SetReport(rk::Report* report)
{
    report_ = report;
    QTreeWidgetItem* root = node(QStringLiteral("rpt"));
    if (!report || !root) return;
    const QSignalBlocker quiet(tv);
    for (int s = 0; s < report->sectionCount(); ++s) {
        const rk::Section& section = report->section(s);
        QTreeWidgetItem* sec = addNode(root, QStringLiteral("sec") + section.name(), section.name());
        for (int c = 0; c < section.count(); ++c)
            addNode(sec, QStringLiteral("ctl") + section.item(c).name(), section.item(c).name());
    }
}

void frmARExpressionBuilder::tv_NodeClick(QTreeWidgetItem* n)
{
    if (!n) return;
    const QString key = nodeKey(n);
    // Only the "const" and "common" groups start with "co", so a click on a function, operator,
    // section or control leaves the list as it was. Constant nodes pass this test but match no
    // case below, which empties the list. A new key starting with "co" would do the same.
    if (!key.startsWith(u"co")) return;
    lv->clear();
    const auto add = [this](const Common& c) {
        auto* item = new QListWidgetItem(QLatin1StringView(c.text), lv);
        item->setData(ExpressionRole, QString::fromLatin1(c.expression));
    };
    // The "common" node meets both conditions and lists the page entries followed by the date
    // entries, five in all.
    if (key == u"commonPage" || key == u"common")
        for (const Common& c : PageExpressions) add(c);
    if (key == u"commonDate" || key == u"common")
        for (const Common& c : DateExpressions) add(c);
}

// textCursor returns a copy of the cursor, but its insertText edits the shared document. Selected
// text is replaced, and the edit can be undone in the text box.
void frmARExpressionBuilder::insertAtCaret(const QString& text)
{
    txtExpression->textCursor().insertText(text);
}

void frmARExpressionBuilder::lv_DblClick()
{
    const QListWidgetItem* item = lv->currentItem();
    // The current item can be unselected, so both are checked before anything is inserted.
    if (!item || !item->isSelected()) return;
    // The spaces keep neighbouring parts from running together: "Pages" inserts " Pages.Count ",
    // and btnOp_Click pads operators the same way. Pasted text gets no padding.
    insertAtCaret(u' ' + item->data(ExpressionRole).toString() + u' ');
}

void frmARExpressionBuilder::btnOp_Click(int index)
{
    if (index < 0 || index >= 15) return;
    insertAtCaret(u' ' + QLatin1StringView(Operators[index]) + u' ');
}

void frmARExpressionBuilder::btnPaste_Click()
{
    insertAtCaret(QApplication::clipboard()->text());
}

void frmARExpressionBuilder::btnOK_Click()
{
    passed_.run(this, [this] {
        // The text is not trimmed or checked: typing Now() stores "=Now()", and an empty box
        // stores "=" alone. accept comes last, so an exception from set leaves the dialog
        // unaccepted.
        if (target_) target_->set(u"DataField", QString(u'=' + txtExpression->toPlainText()));
        accept();
    });
}

void frmARExpressionBuilder::btnCancel_Click()
{
    reject();
}

void frmARExpressionBuilder::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    Form_Resize();
}

// Child positions are relative to their panel, so only a change of the panel's size calls for a
// new layout, not a move. The event is passed on to the base class, so the panel still receives
// it.
bool frmARExpressionBuilder::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::Resize) {
        if (watched == picBanner) picBanner_Resize();
        else if (watched == picTop) picTop_Resize();
        else if (watched == picOC) picOC_Resize();
        else if (watched == picBottom) picBottom_Resize();
    }
    return QDialog::eventFilter(watched, e);
}

// Layout errors are passed over.
void frmARExpressionBuilder::Form_Resize()
{
    containingErrors(Name + QStringLiteral(".Form_Resize"), [this] {
        // The panels are placed from both ends towards the middle, each using the position of the
        // one set before it, so the order of these lines matters. picBottom takes what is left: of
        // a height of 6600 twips, 6600 - 855 - 1935 - 555 = 3255 less the status bar. The lower
        // bound of 0 covers a window too short for the fixed panels.
        const int w = width();
        const int sbHeight = sb->sizeHint().height();
        picBanner->setGeometry(0, 0, w, px(BannerHeight));
        picTop->setGeometry(0, picBanner->height(), w, px(TopHeight));
        sb->setGeometry(0, height() - sbHeight, w, sbHeight);
        picOC->setGeometry(0, sb->y() - px(OCHeight), w, px(OCHeight));
        const int top = picTop->y() + picTop->height();
        picBottom->setGeometry(0, top, w, std::max(0, picOC->y() - top));
    });
}

void frmARExpressionBuilder::picBanner_Resize()
{
    containingErrors(Name + QStringLiteral(".picBanner_Resize"), [this] {
        Line1->setGeometry(0, picBanner->height() - 2, picBanner->width(), 2);
    });
}

void frmARExpressionBuilder::picTop_Resize()
{
    containingErrors(Name + QStringLiteral(".picTop_Resize"), [this] {
        const double inner = tw(picTop->width()), high = tw(picTop->height());
        picButtons->setGeometry(px(inner - ButtonsWidth), 0, px(ButtonsWidth), picTop->height());
        btnPaste->setGeometry(px(120), px(60), px(ButtonWidth), px(ButtonHeight));
        btnUndo->setGeometry(px(120), px(60 + ButtonHeight + 60), px(ButtonWidth), px(ButtonHeight));
        // The text box takes what the button column and the operator row leave. At a width of 7500
        // twips it is 7500 - 1335 - 120 = 6045 wide and 1935 - 375 - 120 = 1440 high; the
        // operators then start at 60 + 1440 + 60 = 1560 and end exactly at the panel's 1935.
        const double boxWidth = inner - ButtonsWidth - 120, boxHeight = high - OperatorsHeight - 120;
        txtExpression->setGeometry(px(60), px(60), px(boxWidth), px(boxHeight));
        picOperators->setGeometry(0, px(60 + boxHeight + 60), px(boxWidth), px(OperatorsHeight));
        const int n = int(btnOp.size());
        for (int i = 0; i < n; ++i) {
            // Each right edge is computed like the next button's left edge, so rounding leaves no
            // gaps and the row fills the panel. At 400 pixels the edges run 0, 26, 53, 80, giving
            // widths of 26, 27 and 27.
            const int left = picOperators->width() * i / n, right = picOperators->width() * (i + 1) / n;
            btnOp[size_t(i)]->setGeometry(left, 0, right - left, picOperators->height());
        }
    });
}

void frmARExpressionBuilder::picOC_Resize()
{
    containingErrors(Name + QStringLiteral(".picOC_Resize"), [this] {
        const double inner = tw(picOC->width());
        const int top = std::max(0, (picOC->height() - px(ButtonHeight)) / 2);
        // Placed from the right, each button from the position of the one before it, so Help has
        // to come first. At 7500 twips the left edges are about 6345, 5190 and 4035, apart from
        // pixel rounding.
        btnHelp->setGeometry(px(inner - 60 - ButtonWidth), top, px(ButtonWidth), px(ButtonHeight));
        btnCancel->setGeometry(px(tw(btnHelp->x()) - 60 - ButtonWidth), top, px(ButtonWidth), px(ButtonHeight));
        btnOK->setGeometry(px(tw(btnCancel->x()) - 60 - ButtonWidth), top, px(ButtonWidth), px(ButtonHeight));
    });
}

void frmARExpressionBuilder::picBottom_Resize()
{
    containingErrors(Name + QStringLiteral(".picBottom_Resize"), [this] {
        const double inner = tw(picBottom->width()), high = tw(picBottom->height());
        // The 240 twips held back are the margins: 60 on the left, 60 between tree and list, 120
        // on the right. At 7500 the tree gets 4356 and the list 2904, which starts at 4476 and
        // ends at 7380.
        const double treeWidth = 0.6 * (inner - 240), listWidth = 0.4 * (inner - 240);
        tv->setGeometry(px(60), px(60), px(treeWidth), px(high - 120));
        lv->setGeometry(px(60 + treeWidth + 60), px(60), px(listWidth), px(high - 120));
    });
}
