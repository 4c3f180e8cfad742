/*
 * Shows a tree of heads, slabs, operators and functions beside a formula box, and turns a double
 * click on a tree entry into text at the cursor. Each node carries its key and kind in data roles,
 * and the kind decides what is inserted. Test runs the full check and shows a sample value, while
 * Save tests just the order of the heads. The outcome leaves through the shared FormulaResult: the
 * edited text after Save, the text given to setFormula after Cancel or Esc.
 */
#include "dlgFormula.h"

#include "Conversions.h"
#include "FormKit.h"
#include "FormulaCheck.h"
#include "Messages.h"
#include "RunState.h"
#include "SalHeads.h"
#include "Slabs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::payroll;

namespace ovik::payroll {
// One string for the whole program, handed out by reference. The next dialog to close overwrites
// it, so a caller has to read it before opening another.
QString& FormulaResult()
{
    static QString result;
    return result;
}
}  // namespace ovik::payroll

namespace {

// Stored in the node as an int and read back by tvOptions_DblClick. Group marks headings, which
// insert nothing.
enum class Kind { Group, Head, Slab, Constant, Operator, Function };
// Qt keeps the roles below UserRole for itself, so the node's own values start there.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kIconRole = Qt::UserRole + 1;
constexpr int kKindRole = Qt::UserRole + 2;

// Plain pointers are enough because the entries are built from string literals, which live as long
// as the program.
struct Leaf {
    const char* key;
    const char* text;
};

// Without a parent the node becomes a root of the tree. Qt's tree owns it either way, so the
// returned pointer must not be deleted and is no longer valid after the tree is cleared.
QTreeWidgetItem* node(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& key, const QString& text, int icon, Kind kind)
{
    auto* n = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
    n->setData(0, kKeyRole, key);
    n->setData(0, kIconRole, icon);
    n->setData(0, kKindRole, static_cast<int>(kind));
    return n;
}

void leaves(QTreeWidget* tree, QTreeWidgetItem* parent, std::initializer_list<Leaf> items, int icon, Kind kind)
{
    for (const Leaf& l : items) node(tree, parent, QString::fromLatin1(l.key), QString::fromLatin1(l.text), icon, kind);
}

// What a double click puts into the formula for an operator: the sign in
// its text's brackets, else its name ("OR []" gives " OR ").
QString operatorText(const QString& text)
{
    // The last " [" is taken as the start of the sign, and the text is expected to end with the
    // closing bracket.
    const qsizetype open = text.lastIndexOf(QStringLiteral(" ["));
    if (open < 0) return text;
    // For "Add [+]" the length is 7 and the bracket is found at 3, so one character from position
    // 5 is taken: "+".
    const QString sign = text.mid(open + 2, text.size() - open - 3);
    // A word gets a space on both sides so it does not run into its neighbours; a sign needs none.
    return sign.isEmpty() ? u' ' + text.left(open) + u' ' : sign;
}

}  // namespace

dlgFormula::dlgFormula(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgFormula"));
    setWindowTitle(QStringLiteral("Formula Builder"));
    // No control box: Save and Cancel close it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(twipsToPixels(9000), twipsToPixels(5400));

    // The widgets are given a parent here or by their layout, so Qt deletes them with the dialog.
    tvOptions = new QTreeWidget(this);
    tvOptions->setObjectName(QStringLiteral("tvOptions"));
    tvOptions->setHeaderHidden(true);
    auto* frame = new QGroupBox(this);
    txtFormula = lineEdit(frame, QStringLiteral("txtFormula"));
    cmdCheck = button(frame, QStringLiteral("cmdCheck"), QStringLiteral("&Test Formula"), false);
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->addWidget(txtFormula);
    inFrame->addWidget(cmdCheck, 0, Qt::AlignLeft);
    inFrame->addStretch(1);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), false);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdSave);
    buttons->addStretch(1);
    buttons->addWidget(cmdCancel);
    auto* right = new QVBoxLayout;
    right->addWidget(frame, 1);
    right->addLayout(buttons);
    auto* all = new QHBoxLayout(this);
    // Equal stretch gives the tree and the right side the same share of the width.
    all->addWidget(tvOptions, 1);
    all->addLayout(right, 1);

    connect(cmdCheck, &QPushButton::clicked, this, &dlgFormula::cmdCheck_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgFormula::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgFormula::cmdCancel_Click);
    // The signal also passes the column, which the lambda leaves out because the nodes have one
    // column.
    connect(tvOptions, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* n) { tvOptions_DblClick(n); });
    reportingErrors(QStringLiteral("dlgFormula.Form_Load"), [this] { SetTree(); });
}

dlgFormula::~dlgFormula() = default;

void dlgFormula::setFormula(const QString& text)
{
    // The text is kept twice: the box changes while the user types, and the Tag property holds the
    // opening text for cmdCancel_Click. If this is not called, Cancel gives back an empty text.
    txtFormula->setText(text);
    txtFormula->setProperty("Tag", text);
}

void dlgFormula::SetTree()
{
    // Cleared first, so a second call does not list everything twice.
    tvOptions->clear();
    reportingErrors(QStringLiteral("dlgFormula.SetTree"), [this] {
        const DbConn conn = cnCompany();
        // Keys are told apart per root, so a head may share a slab's or an
        // operator's key.
        QTreeWidgetItem* heads = node(tvOptions, nullptr, QStringLiteral("SALHEADS"), QStringLiteral("SALARY HEADS"), 1, Kind::Group);
        // The short name is the key and goes into the formula; the caption is for reading. A head
        // named Basic of type E shows as "Basic  [E]".
        for (const FormulaHead& h : FormulaHeads(conn))
            node(tvOptions, heads, h.shortName, h.name + QStringLiteral("  [") + h.type + u']', 7, Kind::Head);
        QTreeWidgetItem* slabs = node(tvOptions, nullptr, QStringLiteral("SLABS"), QStringLiteral("SLABS"), 2, Kind::Group);
        // The set is a local copy, which is enough because the nodes take their own copies of the
        // texts.
        const SlabSet slabSet = SlabSet::read(conn);
        for (const SlabDetails& s : slabSet.slabs()) node(tvOptions, slabs, s.shortName, s.name, 6, Kind::Slab);
        QTreeWidgetItem* constants = node(tvOptions, nullptr, QStringLiteral("CONSTANTS"), QStringLiteral("CONSTANTS"), 3, Kind::Group);
        leaves(tvOptions, constants,
               {{"PayPerHr", "Pay Per Hour"}, {"PayPerDay", "Pay Per Day"}, {"PayPerMonth", "Pay Per Month"},
                {"PresentDays", "Present Days"}, {"PresentHrs", "Present Hours"}},
               8, Kind::Constant);
        QTreeWidgetItem* ops = node(tvOptions, nullptr, QStringLiteral("OPERATORS"), QStringLiteral("OPERATORS"), 4, Kind::Group);
        // Headings get the kind Group, so a double click on one puts nothing into the formula.
        auto group = [&](const char* key, const char* text) {
            return node(tvOptions, ops, QString::fromLatin1(key), QString::fromLatin1(text), 11, Kind::Group);
        };
        // For operators the caption is more than a label: operatorText cuts the inserted sign out
        // of it, so changing the brackets here changes the formula text.
        leaves(tvOptions, group("ArithOpr", "Arithmatic Operators"),
               {{"Add", "Add [+]"}, {"Substract", "Substract [-]"}, {"Multiply", "Multiply [*]"}, {"Divide", "Divide [/]"},
                {"Modulo", "Modulo [%]"}},
               9, Kind::Operator);
        leaves(tvOptions, group("CompOpr", "Comparison Operators"),
               {{"Equals", "Equals [=]"}, {"GtrThan", "Greater Than [>]"}, {"LesThan", "Less Than [<]"},
                {"GtrEqTo", "Greater Than or Equal To [>=]"}, {"LesEqTo", "Less Than or Equal TO [<=]"},
                {"NotEqTo", "Not Equal To [!=]"}, {"NotGtrThan", "Not Greater Than [!>]"}, {"NotLesThan", "Not Less Than [!<]"}},
               9, Kind::Operator);
        // Empty brackets mean the word itself is inserted: "BETWEEN []" gives " BETWEEN ".
        leaves(tvOptions, group("LogicalOpr", "Logical Operators"),
               {{"Logical_AND", "AND [&]"}, {"Logical_OR", "OR []"}, {"Logical_BETWEEN", "BETWEEN []"}, {"Logical_IN", "IN []"},
                {"Logical_LIKE", "LIKE []"}, {"Logical_NOT", "NOT []"}, {"Logical_ALL", "ALL []"}, {"Logical_ANY", "ANY []"},
                {"Logical_SOME", "SOME []"}, {"Logical_EXISTS", "EXISTS []"}},
               9, Kind::Operator);
        leaves(tvOptions, group("UnaryOpr", "Unary Operators"),
               {{"Unary_Positive", "Positive [+]"}, {"Unary_Negative", "Negative [-]"}, {"Unary_Bitwise_NOT", "Bitwise NOT [~]"}}, 9,
               Kind::Operator);
        leaves(tvOptions, group("StringConcatOpr", "String Concatination Operators"),
               {{"StringConcatOprator", "StringConcatOprator [+]"}}, 9, Kind::Operator);
        QTreeWidgetItem* functions = node(tvOptions, nullptr, QStringLiteral("FUNCTIONS"), QStringLiteral("FUNCTIONS"), 5, Kind::Group);
        // A function's caption is also its name in the formula, so ABS must stay spelled as the
        // formula expects it.
        leaves(tvOptions, node(tvOptions, functions, QStringLiteral("MathematicalFunct"), QStringLiteral("Mathematical Functions"), 11, Kind::Group),
               {{"MathematicalFunct_ABS", "ABS"}, {"MathematicalFunct_ROUND", "ROUND"}, {"MathematicalFunct_FLOOR", "FLOOR"},
                {"MathematicalFunct_CEILING", "CEILING"}},
               10, Kind::Function);
    });
    tvOptions->expandAll();
    // An empty tree has no first item to select, hence the count.
    if (tvOptions->topLevelItemCount() > 0) tvOptions->setCurrentItem(tvOptions->topLevelItem(0));
}

void dlgFormula::cmdCheck_Click()
{
    reportingErrors(QStringLiteral("dlgFormula.cmdCheck_Click"), [this] {
        const DbConn conn = cnCompany();
        // The trimmed copy is both checked and evaluated; the box keeps what was typed.
        const QString text = txtFormula->text().trimmed();
        // The head's own short name, id and place go along so the check can judge the formula as
        // that head's.
        const QString refusal = FormulaCheck::check(conn, text, ownShortName, ownId, ownPlace);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, MsgIcon::Critical);
            return;
        }
        // The sample value is worked out after the check has passed, so a refused formula is not
        // evaluated here.
        MsgBox(QStringLiteral("The formula is valid. Sample value: ") + FormulaCheck::sampleValue(conn, text, ownId), MsgIcon::Information);
    });
}

void dlgFormula::cmdSave_Click()
{
    reportingErrors(QStringLiteral("dlgFormula.cmdSave_Click"), [this] {
        // A head worked out later would be read before this row computes it.
        if (ownPlace)
            if (const QString later = FormulaCheck::checkOrder(cnCompany(), txtFormula->text(), *ownPlace); !later.isEmpty()) {
                // Returning before done keeps the dialog open and FormulaResult as it was, so the
                // user can correct the formula. A dialog without a place skips this test.
                MsgBox(later, MsgIcon::Critical);
                return;
            }
        // Set before done, because the caller goes on once the dialog closes. The text is passed
        // untrimmed; CheckSalHead and SaveSalHead trim it and the former runs the full check.
        FormulaResult() = txtFormula->text();
        done(QDialog::Accepted);
    });
}

void dlgFormula::cmdCancel_Click()
{
    reportingErrors(QStringLiteral("dlgFormula.cmdCancel_Click"), [this] {
        // Edits are thrown away by handing back the opening text, so a caller may take
        // FormulaResult without asking which button was pressed.
        FormulaResult() = txtFormula->property("Tag").toString();
        done(QDialog::Rejected);
    });
}

// QDialog calls this for Esc. There is no loop, because cmdCancel_Click closes through done, which
// does not call reject.
void dlgFormula::reject()
{
    // Esc is Cancel: the formula as opened goes back.
    cmdCancel_Click();
}

void dlgFormula::tvOptions_DblClick(QTreeWidgetItem* n)
{
    reportingErrors(QStringLiteral("dlgFormula.tvOptions_DblClick"), [this, n] {
        if (!n) return;
        const QString key = n->data(0, kKeyRole).toString();
        QString put;
        switch (static_cast<Kind>(n->data(0, kKindRole).toInt())) {
        // The same brackets that token uses in the salary heads: HRA becomes [HRA], so renames and
        // delete checks find it.
        case Kind::Head: put = u'[' + key + u']'; break;
        // Braces mark a slab, as IsSlabUsed searches for it, so a head and a slab may share a
        // short name.
        case Kind::Slab: put = u'{' + key + u'}'; break;
        case Kind::Operator: put = operatorText(n->text(0)); break;
        // The parenthesis is left open for the user to type the arguments and close it.
        case Kind::Function: put = n->text(0) + u'('; break;
        // Constants carry no value in a formula.
        case Kind::Constant:
        case Kind::Group: return;
        }
        // Goes in at the cursor and replaces selected text, as QLineEdit's insert does.
        txtFormula->insert(put);
        // The double click moved the focus to the tree; giving it back lets the user type on.
        txtFormula->setFocus();
    });
}
