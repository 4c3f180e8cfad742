/*
 * Lays out one month's payroll as a grid, has it calculated and saves it. The opener sets id, add
 * flag and close flag before Form_Load; SetLists then builds the columns from the salary heads,
 * and Form_Load2 fills the rows, which need those columns. Calculation goes through a copy:
 * sheet() reads the grid into a CalcSheet, and putBack writes the results to the grid. An amount
 * cell has two values, the text shown and a tag with the full amount; Reset copies the tag into
 * the text, and cmdSave_Click stores both.
 */
#include "dlgPayroll.h"

#include "BoxRules.h"
#include "Conversions.h"
#include "FormKit.h"
#include "ItemGrid.h"
#include "Messages.h"
#include "PayrollCalc.h"
#include "RunState.h"
#include "SaveRefused.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ovik;
using namespace ovik::payroll;

namespace {

const QString kForm = QStringLiteral("dlgPayroll.");

// One column in front of the salary heads. SetLists walks the table with kFirstHead as its bound,
// and other methods use column 1 for the employee, 3 for present days and 4 for LWP by number, so
// the table's order and length must keep in step with both.
struct FixedCol {
    const char* header;
    const char* name;
    const char* type;
    int length, width, alignment, lock;
};
constexpr FixedCol kFixed[] = {
    {"Sr No", "SrNo", "INT", 3, 500, 0, 2},
    {"Code", "EmpCode", "TEXT", 25, 700, 0, 2},
    {"Employee name", "EmpName", "TEXT", 255, 2200, 0, 2},
    {"Present Days", "PresentDays", "INT", 3, 1000, 6, 0},
    {"LWP", "LWP", "INT", 3, 1000, 6, 0},
};

}  // namespace

dlgPayroll::dlgPayroll(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgPayroll"));
    setWindowTitle(QStringLiteral("Payroll Calculation Parameters"));
    // No close box: Save and Cancel end it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(twipsToPixels(11500), twipsToPixels(7000));

    // The object names are more than labels: cmdSave_Click looks up the box to focus by the name a
    // refused save gives, so a renamed box would no longer be found.
    txtDocDate = dateEdit(this, QStringLiteral("txtDocDate"), QStringLiteral("MMM/yyyy"));
    txtMonthDays = lineEdit(this, QStringLiteral("txtMonthDays"));
    txtMonthDays->setReadOnly(true);
    txtMonthDays->setStyleSheet(QStringLiteral("background: palette(window);"));
    txtWeeklyOffs = lineEdit(this, QStringLiteral("txtWeeklyOffs"), 25);
    txtWeeklyOffs->setText(QStringLiteral("0"));
    txtPaidHolidays = lineEdit(this, QStringLiteral("txtPaidHolidays"), 25);
    txtPaidHolidays->setText(QStringLiteral("0"));
    auto* boxes = new QFormLayout;
    boxes->addRow(QStringLiteral("Payroll For"), txtDocDate);
    boxes->addRow(QStringLiteral("Days in month"), txtMonthDays);
    boxes->addRow(QStringLiteral("Weekly Offs"), txtWeeklyOffs);
    boxes->addRow(QStringLiteral("Paid Holidays"), txtPaidHolidays);

    auto* preview = new QGroupBox(QStringLiteral("Payroll Preview"), this);
    IGP = new ItemGrid(preview);
    IGP->setObjectName(QStringLiteral("IGP"));
    IGP->setHostForm(this);
    (new QVBoxLayout(preview))->addWidget(IGP);

    cmdCalculate = button(this, QStringLiteral("cmdCalculate"), QStringLiteral("C&alculate"), false);
    cmdReset = button(this, QStringLiteral("cmdReset"), QStringLiteral("&Reset"), false);
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), false);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdCalculate);
    buttons->addWidget(cmdReset);
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    auto* all = new QVBoxLayout(this);
    all->addLayout(boxes);
    all->addWidget(preview, 1);
    all->addLayout(buttons);

    // Each box selects its text on entering.
    (new BoxRules(this))->apply({{txtMonthDays, BoxKind::Plain, OnLeave::Nothing, 0},
                                 {txtWeeklyOffs, BoxKind::Plain, OnLeave::Nothing, 25},
                                 {txtPaidHolidays, BoxKind::Plain, OnLeave::Nothing, 25}});
    // dateChanged fires only when the date really changes. Form_Load2 therefore also calls
    // monthPicked itself, for the case where it sets the date already shown.
    connect(txtDocDate, &QDateEdit::dateChanged, this, [this] { monthPicked(); });
    connect(cmdCalculate, &QPushButton::clicked, this, &dlgPayroll::cmdCalculate_Click);
    connect(cmdReset, &QPushButton::clicked, this, &dlgPayroll::cmdReset_Click);
    connect(cmdSave, &QPushButton::clicked, this, &dlgPayroll::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &dlgPayroll::cmdCancel_Click);
}

dlgPayroll::~dlgPayroll() = default;

void dlgPayroll::Form_Load()
{
    reportingErrors(kForm + QStringLiteral("Form_Load"), [this] {
        SetLists();
        Form_Load2();
    });
}

void dlgPayroll::monthPicked()
{
    // The days follow the month however it was picked.
    txtMonthDays->setText(QString::number(modData::DaysInMonth(PayMonthOf(txtDocDate->date()))));
}

void dlgPayroll::SetLists()
{
    const DbConn conn = cnCompany();
    // A closed month shows the heads stored with it, an open one those of OpenMonthHeads, a new
    // one the current heads. The order of heads_ is then shared by the grid columns, the CalcSheet
    // texts and tags and the saved amounts, so it must stay as it is while the grid is in use.
    if (strCloseFlag == u"Y")
        heads_ = StoredPayHeads(conn, strMSTSrNo);
    else
        heads_ = flgAdd ? CurrentPayHeads(conn) : OpenMonthHeads(conn, strMSTSrNo);
    IGP->setListKey(QString::number(rs().opt.op_var_ListKey));
    IGP->setRowHeightMin(300);
    IGP->setRowHeight(0, 400);
    IGP->setTraverseAllCells(false);
    // Cols leaves column 0 out of its count, so it is also the number of the last column: 3 heads
    // give 7, and they stand in columns 5, 6 and 7. cmdReset_Click loops up to and including Cols
    // for that reason.
    IGP->setCols(kFirstHead - 1 + static_cast<int>(heads_.size()));
    IGP->setFixedCols(3);
    IGP->setAutoNumbering(true);
    for (int c = 0; c < kFirstHead; ++c) {
        const FixedCol& f = kFixed[c];
        IGP->setTextMatrix(0, c, QString::fromLatin1(f.header));
        IGP->setColName(c, QString::fromLatin1(f.name));
        IGP->setColDataType(c, QString::fromLatin1(f.type));
        IGP->setColDataLength(c, f.length);
        IGP->setColDataPrecision(c, 0);
        IGP->setColWidth(c, f.width);
        IGP->setColAlignment(c, static_cast<qint16>(f.alignment));
        IGP->LockCol(c, f.lock);
    }
    for (int k = 0; k < heads_.size(); ++k) {
        const PayHeadCol& h = heads_[k];
        const int c = kFirstHead + k;
        IGP->setCellTag(0, c, h.headerTag());
        IGP->setTextMatrix(0, c, h.caption());
        IGP->setColWidth(c, 1200);
        IGP->setColName(c, h.shortName);
        IGP->setColAlignment(c, 6);
        IGP->setColDataType(c, QStringLiteral("DECIMAL"));
        IGP->setColDataLength(c, 15);
        IGP->setColDataPrecision(c, 2);
        IGP->LockCol(c, 0);
    }
}

void dlgPayroll::Form_Load2()
{
    const DbConn conn = cnCompany();
    // Taken before the header is read, because strCloseFlag is overwritten from the stored row
    // further down. Save and Reset are enabled only if neither the opener's flag nor the stored
    // one is Y.
    const bool closed = strCloseFlag == u"Y";
    if (flgAdd) {
        txtDocDate->setDate(modData::GetSysDateValue());
        monthPicked();
        // The grid already has one row, so one fewer is added than there are employees: 4
        // employees need 3 more rows.
        const QList<PayEmployee> emps = PayEmployees(conn);
        // Rows added at the end, where the grid renumbers nothing before them.
        for (int i = 1; i < emps.size(); ++i) IGP->AddRow(IGP->Rows() + 1);
        for (int i = 0; i < emps.size(); ++i) {
            // The employee's id travels in the tag of the code cell; sheet() and cmdSave_Click
            // read it from there.
            IGP->setCellTag(i + 1, 1, QString::number(emps[i].id));
            IGP->setTextMatrix(i + 1, 1, emps[i].code);
            IGP->setTextMatrix(i + 1, 2, emps[i].name);
        }
    } else {
        if (const auto h = ReadPayMonth(conn, strMSTSrNo)) {
            if (h->payFor.isValid()) txtDocDate->setDate(h->payFor);
            monthPicked();
            // The stored count wins over the one monthPicked has just worked out, so it has to be
            // set afterwards; an empty stored value leaves the worked-out one standing.
            if (!h->daysInMonth.isEmpty()) txtMonthDays->setText(h->daysInMonth);
            if (!h->weeklyOffs.isEmpty()) txtWeeklyOffs->setText(h->weeklyOffs);
            if (!h->paidHolidays.isEmpty()) txtPaidHolidays->setText(h->paidHolidays);
            strCloseFlag = h->closeFlag;
        }
        const QList<PayStoredRow> rows = ReadPayRows(conn, strMSTSrNo);
        for (int i = 1; i < rows.size(); ++i) IGP->AddRow(IGP->Rows() + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const PayStoredRow& r = rows[i];
            const int row = i + 1;
            IGP->setCellTag(row, 1, QString::number(r.empId));
            IGP->setTextMatrix(row, 1, r.code);
            IGP->setTextMatrix(row, 2, r.name);
            IGP->setTextMatrix(row, 3, r.present);
            IGP->setTextMatrix(row, 4, r.lwp);
            // Amounts by head id: a renamed head's stay in its column.
            for (int k = 0; k < heads_.size(); ++k) {
                const auto a = r.amounts.constFind(heads_[k].id);
                if (a == r.amounts.constEnd()) continue;
                IGP->setTextMatrix(row, kFirstHead + k, a->amount.toString(2));
                // With an amount of 950 and a full amount of 1000, the cell shows 950.00 and the
                // tag holds 1000. Without a full amount the tag takes the amount itself, so that
                // Reset does not blank the cell.
                IGP->setCellTag(row, kFirstHead + k, (a->full ? *a->full : a->amount).toString());
            }
        }
    }
    const bool open = strCloseFlag != u"Y" && !closed;
    cmdSave->setEnabled(open);
    cmdReset->setEnabled(open);
    // A stored month holds calculated amounts: Reset before calculating again.
    cmdCalculate->setEnabled(open && flgAdd);
}

bool dlgPayroll::IsDuplicate()
{
    if (!IsDuplicatePayMonth(cnCompany(), strMSTSrNo, txtDocDate->date())) return false;
    MsgBox(kPayrollExists, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("Dulicate Entry."));
    return true;
}

bool dlgPayroll::IsValidate()
{
    // The first blank box ends the check, so the user gets one message and the focus on the box it
    // speaks of. Spaces alone count as blank.
    for (const auto& [box, text] : {std::pair{txtMonthDays, "Month Days can not be empty."}, std::pair{txtWeeklyOffs, "Weekly Offs can not be empty."}})
        if (box->text().trimmed().isEmpty()) {
            MsgBox(QString::fromLatin1(text), MsgIcon::Critical);
            box->setFocus();
            return false;
        }
    return true;
}

// Grid rows count from 1, sheet rows from 0: grid row 3 becomes rows[2], and its text[k] and
// tag[k] belong to heads_[k]. putBack relies on the same mapping.
CalcSheet dlgPayroll::sheet() const
{
    CalcSheet s;
    s.monthDays = txtMonthDays->text();
    s.heads = heads_;
    for (int r = 1; r <= IGP->Rows(); ++r) {
        CalcSheet::Row row;
        row.empId = IGP->CellTag(r, 1).toLongLong();
        row.present = IGP->TextMatrix(r, 3);
        row.lwp = IGP->TextMatrix(r, 4);
        for (int k = 0; k < heads_.size(); ++k) {
            row.text << IGP->TextMatrix(r, kFirstHead + k);
            row.tag << IGP->CellTag(r, kFirstHead + k);
        }
        s.rows << row;
    }
    return s;
}

// The indexes in rows are sheet indexes, from 0. Only the head columns are written; present days,
// LWP and the employee cells stay untouched.
void dlgPayroll::putBack(const CalcSheet& s, const QList<int>& rows)
{
    for (int i : rows)
        for (int k = 0; k < heads_.size(); ++k) {
            const int c = kFirstHead + k;
            if (IGP->TextMatrix(i + 1, c) != s.rows[i].text[k]) IGP->setTextMatrix(i + 1, c, s.rows[i].text[k]);
            IGP->setCellTag(i + 1, c, s.rows[i].tag[k]);
        }
}

void dlgPayroll::cmdCalculate_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdCalculate_Click"), [this] {
        // The work is done on a copy, so a refusal, or an exception out of Calculate, leaves the
        // grid as it was.
        CalcSheet s = sheet();
        if (const auto refused = CheckCalculation(s)) {
            MsgBox(refused->text, MsgIcon::Critical);
            if (refused->box == u"txtMonthDays") txtMonthDays->setFocus();
            // A negative row means the refusal concerns no single row. Otherwise it is a sheet
            // index: 2 puts the cursor in grid row 3, in the LWP column.
            if (refused->row >= 0) IGP->SetActiveCell(refused->row + 1, 4);
            return;
        }
        const QStringList reports = Calculate(cnCompany(), s);
        QList<int> all;
        for (int i = 0; i < s.rows.size(); ++i) all << i;
        putBack(s, all);
        // Stays off until Reset, since the cells now show results. The reports come last, when
        // grid and button are already settled.
        cmdCalculate->setEnabled(false);
        for (const QString& r : reports) MsgBox(r, MsgIcon::Exclamation);
    });
}

void dlgPayroll::SetSalHeadTotals(int row)
{
    reportingErrors(kForm + QStringLiteral("SetSalHeadTotals"), [this, row] {
        CalcSheet s = sheet();
        // A row outside the grid is ignored without a message. The whole sheet is read, but only
        // this one row is calculated and put back.
        if (row < 1 || row > s.rows.size()) return;
        const QStringList reports = CalculateRow(cnCompany(), s, row - 1);
        putBack(s, {row - 1});
        for (const QString& r : reports) MsgBox(r, MsgIcon::Exclamation);
    });
}

// A cell showing 950.00 with the tag 1000 shows 1000 again; one with an empty tag goes blank.
// Nothing is written to the database here.
void dlgPayroll::cmdReset_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdReset_Click"), [this] {
        for (int r = 1; r <= IGP->Rows(); ++r)
            for (int c = kFirstHead; c <= IGP->Cols(); ++c) IGP->setTextMatrix(r, c, IGP->CellTag(r, c));
        cmdCalculate->setEnabled(true);
    });
}

void dlgPayroll::cmdSave_Click()
{
    reportingErrors(kForm + QStringLiteral("cmdSave_Click"), [this] {
        if (IsDuplicate()) return;
        if (!IsValidate()) return;
        PayMonthSave m;
        m.id = strMSTSrNo;
        m.payFor = txtDocDate->date();
        m.daysInMonth = txtMonthDays->text();
        m.weeklyOffs = txtWeeklyOffs->text();
        m.paidHolidays = txtPaidHolidays->text();
        m.heads = heads_;
        for (int r = 1; r <= IGP->Rows(); ++r) {
            PaySaveRow row;
            row.empId = IGP->CellTag(r, 1).toLongLong();
            // The grid's empty row of a month without employees is no one's.
            if (row.empId <= 0) continue;
            row.present = IGP->TextMatrix(r, 3);
            row.lwp = IGP->TextMatrix(r, 4);
            for (int k = 0; k < heads_.size(); ++k) {
                const QString tag = IGP->CellTag(r, kFirstHead + k);
                PayAmount a{modData::ToDBAmt(IGP->TextMatrix(r, kFirstHead + k)), std::nullopt};
                // A blank tag is passed on as no full amount, which is not the same as a full
                // amount of zero.
                if (!tag.trimmed().isEmpty()) a.full = modData::ToDBAmt(tag);
                row.amounts << a;
            }
            m.rows << row;
        }
        // SaveRefused is caught here because it can name the box to return to; any other exception
        // leaves through reportingErrors. In both cases done is not reached, so the dialog stays
        // open with its entries.
        try {
            SavePayMonth(cnCompany(), m, flgAdd);
        } catch (const SaveRefused& r) {
            MsgBox(r.text, MsgIcon::Critical, MsgButtons::Ok, r.title);
            // "IGP/<row>": the row's present days.
            if (r.box.startsWith(QStringLiteral("IGP/"))) IGP->SetActiveCell(r.box.mid(4).toInt(), 3);
            else if (QWidget* box = r.box.isEmpty() ? nullptr : findChild<QWidget*>(r.box)) box->setFocus();
            return;
        }
        done(QDialog::Accepted);
    });
}

void dlgPayroll::cmdCancel_Click()
{
    done(QDialog::Rejected);
}

// QDialog turns Esc into reject, so the key takes the same way out as the button. cmdCancel_Click
// must end with done: calling reject from there would recurse without end.
void dlgPayroll::reject()
{
    cmdCancel_Click();
}
