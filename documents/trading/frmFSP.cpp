#include "frmFSP.h"

#include "Conversions.h"
#include "DocNo.h"
#include "FormKit.h"
#include "HeaderPicks.h"
#include "ItemGrid.h"
#include "MeterSalePrint.h"
#include "Messages.h"
#include "PickBox.h"
#include "PickListForms.h"
#include "RecordStore.h"
#include "RunState.h"
#include "frmMeterSale.h"

#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimeEdit>
#include <QTimer>

namespace ovik::documents {

// The invoice number as one box of digits: no prefix, suffix or
// separator, so the type's numbering and the unique number judge the
// number alone.
class InvoiceNoBox : public DocNoBox {
public:
    explicit InvoiceNoBox(QLineEdit* box) : box_(box) {}
    QString Prefix() const override { return QStringLiteral(""); }
    void setPrefix(const QString&) override {}
    QString Suffix() const override { return QStringLiteral(""); }
    void setSuffix(const QString&) override {}
    qint32 DocNoValue() const override { return box_->text().trimmed().toInt(); }
    void setDocNo(qint32 value) override { box_->setText(value == 0 ? QString() : QString::number(value)); }
    QString SeperatorString() const override { return QStringLiteral(""); }
    void setSeperatorString(const QString&) override {}
    bool PrefixEnabled() const override { return false; }
    void setPrefixEnabled(bool) override {}
    bool SuffixEnabled() const override { return false; }
    void setSuffixEnabled(bool) override {}
    bool DocNoEnabled() const override { return box_->isEnabled(); }
    void setDocNoEnabled(bool on) override { box_->setEnabled(on); }

private:
    QLineEdit* box_;
};

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

const QString kTimePicture = QStringLiteral("hh:mm:ss");
const MeterSale::Subject kVehicle{QStringLiteral("TAB_PPSP"), QStringLiteral("VehicleNo")};

QLineEdit* box(QWidget* parent, const QString& name, int x, int y, int w, int maxLength)
{
    QLineEdit* e = lineEdit(parent, name, maxLength);
    e->setGeometry(px(x), px(y), px(w), px(315));
    return e;
}

bool printable(int KeyAscii)
{
    return KeyAscii >= 32 && KeyAscii <= 126;
}

}  // namespace

frmFSP::~frmFSP() = default;

frmFSP::frmFSP(QWidget* parent) : TradeDocForm(TradeDocKinds::get(QStringLiteral("FSP")), parent)
{
    txtInvDate = txtDocDate;
    // The number in a box of its own where the number control was.
    txtInvNo = lineEdit(this, QStringLiteral("txtInvNo"), 9);
    txtInvNo->setGeometry(txtDocNo->x(), txtDocNo->y(), px(2000), txtDocNo->height());
    txtInvNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), txtInvNo));
    txtDocNo->hide();
    invoiceNo_ = std::make_unique<InvoiceNoBox>(txtInvNo);
    if (QLabel* l = labelOf(QStringLiteral("Date"))) {
        l->setText(QStringLiteral("Invoice Date"));
        l->setGeometry(px(8400), px(100), px(1170), px(285));
    }

    // The customer's page: name, delivery address and the new-customer button.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtHeaderAccount, QStringLiteral("Header Account"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    hideWithLabel(txtDueDate, QStringLiteral("Due Date"));
    for (QLabel* l : frHead[0]->findChildren<QLabel*>())
        if (l->text() == u"Address") {
            l->setText(QStringLiteral("Delivery Address"));
            placeTwips(l, 60, 420, 1560, 285);
        }
    // The longer caption takes room from the boxes beside it.
    placeTwips(txtPartyName, 1650, 30, 3850);
    placeTwips(txtPartyAddress, 1650, 390, 4300, 700);
    // The other details' page is empty.
    for (QWidget* w : frHead[2]->findChildren<QWidget*>()) w->hide();
    txtGrandTotal->hide();
    if (QLabel* l = labelOf(QStringLiteral("Grand Total"))) l->hide();
    cmdNewItem->hide();
    cmdNewParty->setToolTip(QStringLiteral("New Customer"));
    txtConsinee->setMaxLength(25);

    // The vehicle row under the tabs: what follows moves down to make room.
    const int shift = px(420);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() >= px(2400)) w->move(w->x(), w->y() + shift);
    resize(width(), height() + shift);
    frHead1 = new QFrame(this);
    frHead1->setObjectName(QStringLiteral("frHead1"));
    frHead1->setGeometry(px(120), px(2400), px(11600), px(400));
    caption(frHead1, QStringLiteral("Vehicle No."), 60, 60, 1100);
    txtVechicleNo = box(frHead1, QStringLiteral("txtVechicleNo"), 1200, 30, 1800, 25);
    caption(frHead1, QStringLiteral("Current Reading"), 3100, 60, 1500);
    txtCurrReading = box(frHead1, QStringLiteral("txtCurrReading"), 4630, 30, 1270, 25);
    caption(frHead1, QStringLiteral("Transaction Mode"), 6000, 60, 1620);
    txtTransMode = new PickBox(frHead1, QStringLiteral("txtTransMode"));
    txtTransMode->setGeometry(px(7650), px(30), px(1250), px(315));
    caption(frHead1, QStringLiteral("Invoice Time"), 9000, 60, 1170);
    txtInvTime = new QTimeEdit(frHead1);
    txtInvTime->setObjectName(QStringLiteral("txtInvTime"));
    txtInvTime->setDisplayFormat(kTimePicture);
    txtInvTime->setGeometry(px(10200), px(30), px(1300), px(315));

    // The previous fill and the average where New Item was.
    caption(this, QStringLiteral("Previous Reading"), 120, 6700, 1600);
    txtPrevReading = box(this, QStringLiteral("txtPrevReading"), 1750, 6670, 1700, 25);
    caption(this, QStringLiteral("Average"), 120, 7060, 1600);
    txtAverage = box(this, QStringLiteral("txtAverage"), 1750, 7030, 1700, 0);
    for (QLineEdit* e : {txtPrevReading, txtAverage}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setAlignment(Qt::AlignRight);
    }

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    gatherInto(this, Frame2, px(2400) + shift, px(7800) + shift);

    // A reading takes digits and one point, typed or pasted.
    txtCurrReading->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), txtCurrReading));
    for (QLineEdit* e : {txtInvNo, txtVechicleNo, txtCurrReading})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (document()) userChange();
        });
    txtVechicleNo->installEventFilter(new BoxEvents(
        this, [this](int key) { txtVechicleNo_KeyDown(key, {}); }, [this] { txtVechicleNo_DblClick(); }));
    connect(txtTransMode, &PickBox::listDemanded, this,
            [this] { txtTransMode_KeyDown(rs().opt.op_var_ListKey, {}); });
    // The analysis button does nothing on this form.
    disconnect(cmdAnCats, nullptr, this, nullptr);
    // Validate: the vehicle box left for another control of this window;
    // the reading box selected on entry, the average on leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now || !isAncestorOf(now) || now == old) return;
        if (old == txtVechicleNo) txtVechicleNo_Validate();
        if (old == txtCurrReading) txtCurrReading_LostFocus();
        if (now == txtCurrReading) txtCurrReading_GotFocus();
    });
}

DocNoBox& frmFSP::numberBox()
{
    return *invoiceNo_;
}

void frmFSP::txtVechicleNo_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != rs().opt.op_var_ListKey) return;
    handle("txtVechicleNo_KeyDown", [this] {
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
        modData::SetListEx(this, txtVechicleNo, QString(), QString(), {}, QString(), QString());
        if (rs().FlyListKey.isEmpty()) return;
        userChange();
        SetFlds();
    });
}

void frmFSP::txtVechicleNo_DblClick()
{
    txtVechicleNo_KeyDown(rs().opt.op_var_ListKey, {});
}

void frmFSP::txtVechicleNo_Validate()
{
    // New and saved alike, the number as typed.
    handle("txtVechicleNo_Validate", [this] { SetFlds(); });
}

void frmFSP::SetFlds()
{
    if (!document()) return;
    MeterSale::Readings readings{txtPrevReading->text(), prevReadingTag_, partyTaken_};
    MeterSale::SetFlds(*document(), kVehicle, txtVechicleNo->text(), readings, cnCompany(), {strDocName, true});
    txtPrevReading->setText(readings.previous);
    prevReadingTag_ = readings.previousTag;
    partyTaken_ = readings.partyTaken;
    // No previous reading, no average of it.
    if (readings.previous.isEmpty()) txtAverage->clear();
    showLookedUp(*this);
}


void frmFSP::txtTransMode_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    if (KeyCode != rs().opt.op_var_ListKey) return;
    handle("txtTransMode_KeyDown", [this] {
        // The chosen text is the mode; nothing is kept beside it.
        PickValue mode{QString(), txtTransMode->text()};
        if (HeaderPicks::pick(mode, txtTransMode, QString(), *this)) userChange();
    });
}

void frmFSP::txtTransMode_DblClick()
{
    txtTransMode_KeyDown(rs().opt.op_var_ListKey, {});
}

void frmFSP::txtTransMode_KeyPress(int KeyAscii)
{
    if (printable(KeyAscii)) txtTransMode_KeyDown(rs().opt.op_var_ListKey, {});
}

void frmFSP::txtCurrReading_GotFocus()
{
    QTimer::singleShot(0, txtCurrReading, [box = txtCurrReading] { box->selectAll(); });
}

void frmFSP::txtCurrReading_LostFocus()
{
    handle("txtCurrReading_LostFocus", [this] { showAverage(); });
}

void frmFSP::showAverage()
{
    if (const auto a = MeterSale::fillAverage(txtCurrReading->text(), txtPrevReading->text(), prevReadingTag_))
        txtAverage->setText(*a);
}

void frmFSP::linesComputed()
{
    showAverage();
}

void frmFSP::showKindFields()
{
    // The fill before this one: its lines under this invoice's type.
    showReadings(*document(), kVehicle, {txtPrevReading, txtCurrReading, txtTransMode, txtVechicleNo, txtInvTime},
                 strDocName, prevReadingTag_);
    showAverage();
}

void frmFSP::gatherKindFields()
{
    QVariantMap& f = document()->header().kindFields;
    f.insert(QStringLiteral("PrevReading"), txtPrevReading->text());
    f.insert(QStringLiteral("CurrReading"), txtCurrReading->text());
    // The time of the save, whatever was loaded.
    f.insert(QStringLiteral("InvTime"), MeterSale::saveTime());
    f.insert(QStringLiteral("TransMode"), txtTransMode->text());
    // As the vehicle's own row keeps it, so the next fill finds this one.
    f.insert(QStringLiteral("VehicleNo"), txtVechicleNo->text().trimmed().toUpper());
}

DocumentSave::KindWrites frmFSP::kindWrites()
{
    return MeterSale::subjectWrites(
        kVehicle, txtVechicleNo->text(), strUser, [this] { return document()->header().party.id(); }, newVehicleId_);
}

bool frmFSP::saveDocument()
{
    const bool ok = TradeDocForm::saveDocument();
    newVehicleId_.reset();
    // After the commit: a question inside the transaction would hold the
    // database for every other user while it waits.
    if (ok) askToPrint();
    return ok;
}

void frmFSP::askToPrint()
{
    if (MsgBox(QStringLiteral("Do You want to take a print?"), MsgIcon::None, MsgButtons::YesNo, AppTitle) !=
        MsgResult::Yes)
        return;
    modPrintInv::PrintPPSP(cnCompany(), cnReports(), docId(), strDocName, modData::ToDBAmt(txtAverage->text()),
                           txtLocation->text(), kVehicle);
}

}  // namespace ovik::documents
