/*
 * Lays out and fills the sale form shared by two document kinds that carry a current and a
 * previous reading, on top of TradeDocForm. The constructor rearranges the boxes the base form has
 * built and adds the subject, reading and average boxes; the two classes at the end supply only
 * the kind's code, its captions and names, and the subject's table and column. showKindFields
 * takes stored values from the header's kindFields map into the boxes, and gatherKindFields puts
 * the boxes back into it. The average is worked out again after a load and whenever linesComputed
 * runs.
 */
#include "frmMeterSale.h"

#include "Conversions.h"
#include "DocNo.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "RunState.h"

#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace ovik::documents {

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

const QString kTimePicture = QStringLiteral("hh:mm:ss");

// Labels are found by their exact text at any depth under form, the first match winning. A caption
// worded otherwise gives nullptr, which the callers here test for.
QLabel* labelOf(QWidget* form, const QString& text)
{
    for (QLabel* l : form->findChildren<QLabel*>())
        if (l->text() == text) return l;
    return nullptr;
}

// The label is sought under the box's own parent, so the two must still be together there.
void hideWithLabel(QWidget* box, const QString& label)
{
    box->hide();
    if (QLabel* l = labelOf(box->parentWidget(), label)) l->hide();
}

QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(px(x), px(y), px(w), px(285));
    return l;
}

QLineEdit* box(QWidget* parent, const QString& name, int x, int y, int w, int maxLength)
{
    QLineEdit* e = lineEdit(parent, name, maxLength);
    e->setGeometry(px(x), px(y), px(w), px(315));
    return e;
}

// The grey of the boxes the user reads but does not fill.
void greyed(QWidget* w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
}

// Moves box (and its label) to a new parent at (x, y).
void moveTo(QWidget* w, QWidget* parent, int x, int y, int width)
{
    // Changing the parent hides a widget and resets its position, so the geometry and show must
    // follow.
    w->setParent(parent);
    w->setGeometry(px(x), px(y), px(width), px(315));
    w->show();
}

}  // namespace

MeterSaleForm::MeterSaleForm(const QString& code, MeterSubjectBoxes boxes, QWidget* parent)
    : TradeDocForm(TradeDocKinds::get(code), parent), boxes_(std::move(boxes))
{
    txtInvDate = txtDocDate;
    // The number and the date are reached by the mouse, not by Tab.
    txtDocDate->setFocusPolicy(Qt::ClickFocus);
    // The policy goes on the child widgets, since one set on txtDocNo itself would not reach them.
    for (QWidget* w : txtDocNo->findChildren<QWidget*>()) w->setFocusPolicy(Qt::ClickFocus);

    // The party page: name, address and the new-customer button only.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    hideWithLabel(txtDueDate, QStringLiteral("Due Date"));
    txtGrandTotal->hide();
    if (QLabel* l = labelOf(this, QStringLiteral("Grand Total"))) l->hide();
    cmdNewItem->hide();
    cmdAnCats->hide();
    cmdNewParty->setToolTip(QStringLiteral("New Customer"));
    txtPartyName->setFocusPolicy(Qt::ClickFocus);
    txtPartyAddress->setFocusPolicy(Qt::ClickFocus);
    greyed(txtPartyName);
    greyed(txtPartyAddress);
    txtConsinee->setMaxLength(25);

    // The subject, its current reading and the price category above the party.
    frHead1 = new QFrame(this);
    frHead1->setObjectName(QStringLiteral("frHead1"));
    frHead1->setGeometry(px(120), px(450), px(11600), px(380));
    caption(frHead1, boxes_.caption, 60, 60, 1300);
    QLineEdit* number = box(frHead1, boxes_.box, 1400, 30, 2400, 25);
    // The box name chooses which pointer is set: any name but txtVechicleNo goes to txtMDNNo.
    if (boxes_.box == u"txtVechicleNo") txtVechicleNo = number;
    else txtMDNNo = number;
    if (boxes_.newSubjectButton) {
        cmdNewVehicle = button(frHead1, QStringLiteral("cmdNewVehicle"), QStringLiteral("..."), false);
        cmdNewVehicle->setGeometry(px(3850), px(30), px(400), px(315));
        cmdNewVehicle->setToolTip(QStringLiteral("New Vehicle"));
    }
    caption(frHead1, boxes_.current, 4400, 60, 1500);
    txtCurrReading = box(frHead1, QStringLiteral("txtCurrReading"), 5950, 30, 1800, 25);
    // Once under frHead1 the label and the box are no direct children of the form, so the loop
    // that fills Frame2 passes over them.
    if (QLabel* l = labelOf(this, QStringLiteral("Price Category"))) moveTo(l, frHead1, 7900, 60, 1300);
    moveTo(txtPriceCat, frHead1, 9250, 30, 2250);

    // The header account where the price category was; the MDN invoice has none.
    QLabel* accountLabel = labelOf(this, QStringLiteral("Header Account"));
    if (kind().header.testFlag(HeaderColumn::Account)) {
        if (accountLabel) moveTo(accountLabel, this, 7550, 2480, 1400);
        moveTo(txtHeaderAccount, this, 8950, 2450, 2600);
    } else {
        txtHeaderAccount->hide();
        if (accountLabel) accountLabel->hide();
    }

    // The previous reading and the average below the lines.
    caption(this, boxes_.previous, 120, 6280, 1500);
    txtPrevReading = box(this, QStringLiteral("txtPrevReading"), 1650, 6250, 1800, 25);
    caption(this, QStringLiteral("Average"), 120, 6640, 1500);
    txtAverage = box(this, QStringLiteral("txtAverage"), 1650, 6610, 1800, 0);
    for (QLineEdit* e : {txtPrevReading, txtAverage}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setAlignment(Qt::AlignRight);
        greyed(e);
    }

    // Held, never shown: the consignee's page stays hidden, and these with it.
    caption(frHead[1], QStringLiteral("Transaction Mode"), 6100, 60, 1500);
    txtTransMode = box(frHead[1], QStringLiteral("txtTransMode"), 7700, 30, 2500, 25);
    txtTransMode->setReadOnly(true);
    caption(frHead[1], QStringLiteral("Invoice Time"), 6100, 420, 1500);
    txtInvTime = new QTimeEdit(frHead[1]);
    txtInvTime->setObjectName(QStringLiteral("txtInvTime"));
    txtInvTime->setDisplayFormat(kTimePicture);
    txtInvTime->setGeometry(px(7700), px(390), px(1500), px(315));

    // The location, the template, the lines and the charges in one frame.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // The band runs from 2400 twips up to, but not including, 7800; the account box at 2450 falls
    // in it and lands about 50 twips below the frame's top.
    const int top = px(2400), bottom = px(7800);
    Frame2->setGeometry(0, top, width(), bottom - top);
    // Comes after the boxes above are placed, since only direct children standing in the band at
    // this moment are moved.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == Frame2 || w->y() < top || w->y() >= bottom) continue;
        // Visibility and geometry are read first because setParent hides the widget and resets its
        // position; boxes hidden above must stay hidden.
        const bool shown = !w->isHidden();
        const QRect g = w->geometry();
        w->setParent(Frame2);
        w->setGeometry(g.translated(0, -top));
        w->setVisible(shown);
    }

    // textEdited comes from typing and not from setText, so filling these boxes on load does not
    // mark the document modified.
    for (QLineEdit* e : {subjectBox(), txtCurrReading})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (document()) document()->setModified(true);
        });
}

void MeterSaleForm::showKindFields()
{
    const QVariantMap& f = document()->header().kindFields;
    auto show = [&f](QLineEdit* box, const QString& column) {
        // A null or absent column leaves the box's text as it is.
        const QVariant v = f.value(column);
        if (!v.isNull()) box->setText(v.toString());
    };
    show(txtPrevReading, QStringLiteral("PrevReading"));
    show(txtCurrReading, QStringLiteral("CurrReading"));
    show(txtTransMode, QStringLiteral("TransMode"));
    show(subjectBox(), boxes_.subject.column);
    // Text that is no hh:mm:ss time, empty included, leaves the time box unchanged.
    const QTime t = QTime::fromString(f.value(QStringLiteral("InvTime")).toString().trimmed(), kTimePicture);
    if (t.isValid()) txtInvTime->setTime(t);
    if (!flgAdd) {
        // Needs the subject filled in above, as the search goes by that box's text. With no
        // earlier invoice the previous reading is emptied; with one, its first quantity, unless
        // null, is kept in prevReadingTag_.
        const auto before = MeterSale::previousInvoice(cnCompany(), boxes_.subject, subjectBox()->text(), docId());
        if (!before) txtPrevReading->clear();
        else if (!before->firstQuantity.isNull()) prevReadingTag_ = before->firstQuantity;
    }
    showAverage();
}

void MeterSaleForm::gatherKindFields()
{
    QVariantMap& f = document()->header().kindFields;
    const QStringList& columns = kind().extensionColumns;
    auto put = [&](const QString& column, const QVariant& v) {
        // A value whose column the kind does not list is dropped, so the same calls serve both
        // kinds.
        if (columns.contains(column)) f.insert(column, v);
    };
    put(QStringLiteral("PrevReading"), txtPrevReading->text());
    put(QStringLiteral("CurrReading"), txtCurrReading->text());
    // The time of the save, whatever was loaded.
    put(QStringLiteral("InvTime"), QTime::currentTime().toString(kTimePicture));
    put(QStringLiteral("TransMode"), txtTransMode->text());
    put(boxes_.subject.column, subjectBox()->text());
    put(QStringLiteral("Location"), txtLocation->text());
    put(QStringLiteral("Average"), QVariant::fromValue(modData::ToDBAmt(txtAverage->text())));
}

void MeterSaleForm::linesComputed()
{
    showAverage();
}

void MeterSaleForm::showAverage()
{
    // Without a first-line quantity, or when the readings give no average, the box keeps what it
    // showed.
    const auto quantity = MeterSale::firstLineQuantity(IG->model());
    if (!quantity) return;
    if (const auto a = MeterSale::average(txtCurrReading->text(), txtPrevReading->text(), *quantity))
        txtAverage->setText(*a);
}

frmPPSP::frmPPSP(QWidget* parent)
    : MeterSaleForm(QStringLiteral("PPSP"),
                    {{QStringLiteral("TAB_PPSP"), QStringLiteral("VehicleNo")},
                     QStringLiteral("txtVechicleNo"),
                     QStringLiteral("Vehicle No."),
                     QStringLiteral("Current Reading"),
                     QStringLiteral("Previous Reading"),
                     true},
                    parent)
{
}

// With false as the last value no button is made beside the subject box, so this constructor
// leaves cmdNewVehicle unset.
frmSPSP::frmSPSP(QWidget* parent)
    : MeterSaleForm(QStringLiteral("SPSP"),
                    {{QStringLiteral("TAB_SPSP"), QStringLiteral("MDNNo")},
                     QStringLiteral("txtMDNNo"),
                     QStringLiteral("MDN No."),
                     QStringLiteral("Current Balance"),
                     QStringLiteral("Previous Balance"),
                     false},
                    parent)
{
}

}  // namespace ovik::documents
