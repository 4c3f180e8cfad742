/*
 * Builds an invoice window around a numbered subject and its meter readings, and two small classes
 * at the end set it up for their kinds. A number picked or left in the subject's box goes through
 * SetFlds into the document's header, and the header is then shown in the boxes. The average
 * follows from the two readings and the first line's quantity, and is worked out again when a
 * document is shown, its lines are computed or the current reading is left. A save collects the
 * boxes into the header's kind fields and adds the subject's own writes. The tag of the previous
 * reading and the party last taken are kept between look-ups.
 */
#include "frmMeterSale.h"

#include "Conversions.h"
#include "DocumentCommands.h"
#include "MeterSalePrint.h"
#include "Messages.h"
#include "DocNo.h"
#include "FormKit.h"
#include "Grid.h"
#include "ItemGrid.h"
#include "PickBox.h"
#include "Masters.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"
#include "WindowKeys.h"
#include "frmReportViewerTF.h"

#include <QApplication>
#include <QDateEdit>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

namespace ovik::documents {

namespace {

// Layout figures here are twips while Qt geometry takes pixels, so each figure passes through this
// once. gatherInto takes pixels already, which is why its caller converts the limits itself.
int px(int twips)
{
    return twipsToPixels(twips);
}

// One picture both reads the stored InvTime and formats the time box. Stored text of another
// shape, such as "9:05" without seconds, does not parse and leaves the box as it was.
const QString kTimePicture = QStringLiteral("hh:mm:ss");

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
    // Only the Base colour changes, on a copy of the widget's present palette. Nothing here
    // remembers the old colour, so a box that may turn editable again needs its palette kept
    // elsewhere, as pickColours_ does for the party.
    QPalette p = w->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    w->setPalette(p);
}

// Moves box (and its label) to a new parent at (x, y).
void moveTo(QWidget* w, QWidget* parent, int x, int y, int width)
{
    // The new parent comes first because x and y count from its corner. Qt hides a widget when its
    // parent changes, so without the show at the end the box would vanish.
    w->setParent(parent);
    w->setGeometry(px(x), px(y), px(width), px(315));
    w->show();
}

}  // namespace

// The top edge alone decides what is moved: with top 160 and bottom 520, a control at y 160 goes
// to y 0 in the frame and one at y 520 stays on the form. One that starts inside and reaches below
// bottom is moved too, and the frame clips it. Controls already inside another container are not
// direct children and are left there.
void gatherInto(QWidget* form, QFrame* frame, int top, int bottom)
{
    frame->setGeometry(0, top, form->width(), bottom - top);
    for (QWidget* w : form->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w == frame || w->y() < top || w->y() >= bottom) continue;
        // Read before setParent, which hides the widget. isHidden tells a control hidden on
        // purpose from one whose window is not open yet; isVisible would be false for both while
        // the form is being built.
        const bool shown = !w->isHidden();
        const QRect g = w->geometry();
        w->setParent(frame);
        w->setGeometry(g.translated(0, -top));
        w->setVisible(shown);
    }
}

void showReadings(const TradeDocument& doc, const MeterSale::Subject& subject, const ReadingBoxes& boxes,
                  const QString& linesOf, QString& tag)
{
    const QVariantMap& f = doc.header().kindFields;
    // Writes only columns that hold a value, so a default or an earlier text survives a NULL.
    auto show = [&f](QLineEdit* box, const QString& column) {
        const QVariant v = f.value(column);
        if (!v.isNull()) box->setText(v.toString());
    };
    show(boxes.previous, QStringLiteral("PrevReading"));
    show(boxes.current, QStringLiteral("CurrReading"));
    show(boxes.mode, QStringLiteral("TransMode"));
    show(boxes.number, subject.column);
    const QTime t = QTime::fromString(f.value(QStringLiteral("InvTime")).toString().trimmed(), kTimePicture);
    if (t.isValid()) boxes.time->setTime(t);
    if (doc.flgAdd()) return;
    // The search takes the number from its box, not from the row, so it must come after the number
    // has been shown above. The document's own id goes along to mark the sale from which to look
    // back.
    const auto before = MeterSale::previousInvoice(cnCompany(), subject, boxes.number->text(), doc.DocID(), linesOf);
    if (!before) boxes.previous->clear();
    else if (!before->firstQuantity.isNull()) tag = before->firstQuantity;
}

// Copies header to boxes and never the other way, so the look-up must have filled the header
// first. The form must hold a document, which SetFlds tests before calling. Boxes with a tag get
// text and tag as a pair, or the new name would stand beside the old tag.
void showLookedUp(TradeDocForm& form)
{
    const DocumentHeader& h = form.document()->header();
    form.txtPartyName->setText(h.party.text);
    form.txtPartyName->setTag(h.party.tag);
    form.txtPartyAddress->setText(h.partyAddress);
    form.txtPriceCat->setText(h.priceCat.text);
    form.txtPriceCat->setTag(h.priceCat.tag);
    form.txtHeaderAccount->setText(h.headerAccount.text);
    form.txtHeaderAccount->setTag(h.headerAccount.tag);
    form.txtConsinee->setText(h.consineeName);
    form.txtConAddress->setText(h.consineeAddress);
}

// Defined here rather than in the header, where ReservedId is only declared: unique_ptr needs the
// complete type to delete it.
MeterSaleForm::~MeterSaleForm() = default;

// Reworks the controls the base class has built, so the order counts. The price category moves
// into frHead1 before gatherInto runs and so escapes it, while the account, the previous reading
// and the average must already be placed on the form to be gathered into Frame2 with the lines.
MeterSaleForm::MeterSaleForm(const QString& code, MeterSubjectBoxes boxes, QWidget* parent)
    : TradeDocForm(TradeDocKinds::get(code), parent), boxes_(std::move(boxes))
{
    txtInvDate = txtDocDate;
    // The number and the date are reached by the mouse, not by Tab.
    txtDocDate->setFocusPolicy(Qt::ClickFocus);
    for (QWidget* w : txtDocNo->findChildren<QWidget*>()) w->setFocusPolicy(Qt::ClickFocus);

    // The party page: name, address and the new-customer button only.
    hideWithLabel(Text2, QStringLiteral("Contact Person"));
    hideWithLabel(txtCrLimitDays, QStringLiteral("Credit Days"));
    hideWithLabel(txtDueDate, QStringLiteral("Due Date"));
    txtGrandTotal->hide();
    if (QLabel* l = labelOf(QStringLiteral("Grand Total"))) l->hide();
    cmdNewItem->hide();
    cmdAnCats->hide();
    cmdNewParty->setToolTip(QStringLiteral("New Customer"));
    // Taken while the party box still has its normal colours and before showPartyBox, which puts
    // this palette back on each call.
    pickColours_ = txtPartyName->palette();
    txtPartyAddress->setFocusPolicy(Qt::ClickFocus);
    greyed(txtPartyAddress);
    showPartyBox();
    txtConsinee->setMaxLength(25);

    // The subject, its current reading and the price category above the party.
    frHead1 = new QFrame(this);
    frHead1->setObjectName(QStringLiteral("frHead1"));
    frHead1->setGeometry(px(120), px(450), px(11600), px(380));
    caption(frHead1, boxes_.caption, 60, 60, 1300);
    QLineEdit* number = box(frHead1, boxes_.box, 1400, 30, 2400, 25);
    // Just one of the two pointers is set. The rest of the class tells the kinds apart by whether
    // txtVechicleNo is null, and subjectBox() depends on it too.
    if (boxes_.box == u"txtVechicleNo") txtVechicleNo = number;
    else txtMDNNo = number;
    if (boxes_.newSubjectButton) {
        cmdNewVehicle = button(frHead1, QStringLiteral("cmdNewVehicle"), QStringLiteral("..."), false);
        cmdNewVehicle->setGeometry(px(3850), px(30), px(400), px(315));
        cmdNewVehicle->setToolTip(QStringLiteral("New Vehicle"));
    }
    caption(frHead1, boxes_.current, 4400, 60, 1500);
    txtCurrReading = box(frHead1, QStringLiteral("txtCurrReading"), 5950, 30, 1800, 25);
    if (QLabel* l = labelOf(QStringLiteral("Price Category"))) moveTo(l, frHead1, 7900, 60, 1380);
    moveTo(txtPriceCat, frHead1, 9300, 30, 2200);

    // The header account where the price category was; the MDN invoice has none.
    QLabel* accountLabel = labelOf(QStringLiteral("Header Account"));
    // The kind's stored columns decide, not the window's class. The hidden box still exists, so
    // showLookedUp can write to it for either kind.
    if (kind().stored.header.testFlag(HeaderColumn::Account)) {
        if (accountLabel) moveTo(accountLabel, this, 7550, 2480, 1480);
        moveTo(txtHeaderAccount, this, 9050, 2450, 2500);
    } else {
        txtHeaderAccount->hide();
        if (accountLabel) accountLabel->hide();
    }

    // The previous reading and the average below the lines.
    caption(this, boxes_.previous, 120, 6280, 1600);
    txtPrevReading = box(this, QStringLiteral("txtPrevReading"), 1750, 6250, 1700, 25);
    caption(this, QStringLiteral("Average"), 120, 6640, 1600);
    txtAverage = box(this, QStringLiteral("txtAverage"), 1750, 6610, 1700, 0);
    for (QLineEdit* e : {txtPrevReading, txtAverage}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setAlignment(Qt::AlignRight);
        greyed(e);
    }

    // Held, never shown: the consignee's page stays hidden, and these with it.
    caption(frHead[1], QStringLiteral("Transaction Mode"), 6100, 60, 1500);
    // The text loaded here is written back by gatherKindFields, so dropping the box would lose the
    // stored mode at the next save.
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
    // From here on these controls are children of Frame2 with positions relative to it. A control
    // for this band added to the form later would not be gathered.
    gatherInto(this, Frame2, px(2400), px(7800));

    // textEdited reports the user's typing but not setText, so showing a loaded document or a
    // look-up does not mark it modified through this connection.
    for (QLineEdit* e : {subjectBox(), txtCurrReading})
        connect(e, &QLineEdit::textEdited, this, [this] {
            if (document()) document()->setModified(true);
        });

    // A reading takes digits and one point, typed or pasted.
    txtCurrReading->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), txtCurrReading));
    // The filter watches the box without a subclass; the pointer test inside sends each event to
    // the handler named after this kind's box.
    subjectBox()->installEventFilter(new BoxEvents(
        this,
        [this](int key) {
            if (txtVechicleNo) txtVechicleNo_KeyDown(key, {});
            else txtMDNNo_KeyDown(key, {});
        },
        [this] {
            if (txtVechicleNo) txtVechicleNo_DblClick();
            else txtMDNNo_DblClick();
        }));
    if (cmdNewVehicle) connect(cmdNewVehicle, &QPushButton::clicked, this, &MeterSaleForm::cmdNewVehicle_Click);
    // Validate: the number box left for another control of this window;
    // the reading box selected on entry, its average on leaving.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // When the whole program loses focus, now is null, and a control of another window is not
        // a descendant. Both return here, so a switch to another program or a dialog starts no
        // look-up.
        if (!now || !isAncestorOf(now)) return;
        if (old == subjectBox() && now != old) {
            if (txtVechicleNo) txtVechicleNo_Validate();
            else txtMDNNo_Validate();
        }
        if (old == txtCurrReading && now != old) txtCurrReading_LostFocus();
        // Put off until the current event is done, because the mouse press that brought the focus
        // would otherwise clear the selection again. The box is the timer's context, so nothing
        // runs if it is destroyed first.
        if (now == txtCurrReading) QTimer::singleShot(0, txtCurrReading, [box = txtCurrReading] { box->selectAll(); });
    });
}

// Builds the name errors are reported under, so the shared handlers still report by box: for
// "KeyDown" on the vehicle box it ends in ".txtVechicleNo_KeyDown".
QString MeterSaleForm::handlerName(const char* event) const
{
    return objectName() + u'.' + boxes_.box + u'_' + QString::fromLatin1(event);
}

void MeterSaleForm::numberKeyDown(int KeyCode)
{
    if (KeyCode != rs().opt.op_var_ListKey || !document()) return;
    reportingErrors(handlerName("KeyDown"), [this] {
        // Emptied before the list opens so that an empty key afterwards means nothing was chosen;
        // a key left by an earlier list would pass for a choice.
        rs().FlyListKey.clear();
        rs().FlyListText.clear();
        modData::SetListEx(this, subjectBox(), QString(), QString(), {}, QString(), QString());
        if (rs().FlyListKey.isEmpty()) return;
        document()->setModified(true);
        // A choice from the list looks up on a saved vehicle invoice as well, unlike leaving the
        // box.
        SetFlds();
    });
}

void MeterSaleForm::numberValidate()
{
    if (!document()) return;
    reportingErrors(handlerName("Validate"), [this] {
        const QString upper = subjectBox()->text().toUpper();
        // Written only when it differs. The look-up below reads the box, so the upper-case text
        // has to be there first.
        if (upper != subjectBox()->text()) subjectBox()->setText(upper);
        // A saved vehicle invoice keeps its party; the MDN invoice looks up always.
        if (txtVechicleNo && !flgAdd) return;
        SetFlds();
    });
}

void MeterSaleForm::txtVechicleNo_KeyDown(int KeyCode, Qt::KeyboardModifiers) { numberKeyDown(KeyCode); }
// Passes the list key itself, so the test in numberKeyDown holds whichever key the options name.
void MeterSaleForm::txtVechicleNo_DblClick() { numberKeyDown(rs().opt.op_var_ListKey); }
void MeterSaleForm::txtVechicleNo_Validate() { numberValidate(); }
void MeterSaleForm::txtMDNNo_KeyDown(int KeyCode, Qt::KeyboardModifiers) { numberKeyDown(KeyCode); }
void MeterSaleForm::txtMDNNo_DblClick() { numberKeyDown(rs().opt.op_var_ListKey); }
void MeterSaleForm::txtMDNNo_Validate() { numberValidate(); }

void MeterSaleForm::SetFlds()
{
    if (!document()) return;
    // The look-up gets the present reading, tag and last party and may change them, along with the
    // header. The values are matched by position, so their order must stay that of the members of
    // Readings. All three are copied back before the boxes are refreshed.
    MeterSale::Readings readings{txtPrevReading->text(), prevReadingTag_, partyTaken_};
    MeterSale::SetFlds(*document(), boxes_.subject, subjectBox()->text(), readings, cnCompany());
    txtPrevReading->setText(readings.previous);
    prevReadingTag_ = readings.previousTag;
    partyTaken_ = readings.partyTaken;
    showLookedUp(*this);
    // Comes after showLookedUp, since it judges by the party name now in the box.
    showPartyBox();
}

void MeterSaleForm::showPartyBox()
{
    // A party the subject brought is read, not typed: grey, and Tab passes
    // it by. An empty one waits to be picked as on every invoice.
    const bool open = txtPartyName->text().isEmpty();
    txtPartyName->setFocusPolicy(open ? Qt::StrongFocus : Qt::ClickFocus);
    // The normal colours return in either case and the grey goes on top, so a box greyed for one
    // subject opens again once the party is empty.
    txtPartyName->setPalette(pickColours_);
    if (!open) greyed(txtPartyName);
}


void MeterSaleForm::txtCurrReading_LostFocus()
{
    reportingErrors(objectName() + QStringLiteral(".txtCurrReading_LostFocus"), [this] { showAverage(); });
}

// Reads txtVechicleNo without a test, so newSubjectButton may only be set for a window whose box
// is txtVechicleNo.
void MeterSaleForm::cmdNewVehicle_Click()
{
    reportingErrors(objectName() + QStringLiteral(".cmdNewVehicle_Click"),
                    [this] { masters::NewVehicleFromForm(txtVechicleNo->text()); });
}

DocumentSave::KindWrites MeterSaleForm::kindWrites()
{
    // The party goes in as a callback, so its id is read from the header when the writes ask for
    // it, not when they are put together. It captures the form, which must outlive these writes.
    return MeterSale::subjectWrites(
        boxes_.subject, subjectBox()->text(), strUser, [this] { return document()->header().party.id(); },
        newSubjectId_);
}

bool MeterSaleForm::saveDocument()
{
    const bool ok = TradeDocForm::saveDocument();
    // The reserved id belongs to this one save and is dropped whether it succeeded or failed, so
    // the next save starts without it.
    newSubjectId_.reset();
    // After the commit: a question inside the transaction would hold the
    // database for every other user while it waits.
    if (ok && boxes_.printQuestion) askToPrint();
    return ok;
}

void MeterSaleForm::askToPrint()
{
    if (MsgBox(QStringLiteral("Do You want to take a print?"), MsgIcon::None, MsgButtons::YesNo, AppTitle) !=
        MsgResult::Yes)
        return;
    // The option picks the way of printing: "RPT" prepares the report data and prints only if that
    // worked, "TXT" opens the viewer only if a page came back. With another value a Yes prints
    // nothing.
    const QString option = rs().opt.op_var_TMP;
    const Decimal average = modData::ToDBAmt(txtAverage->text());
    const QString location = txtLocation->text();
    if (option == u"RPT") {
        if (modPrintInv::PrintPPSP(cnCompany(), cnReports(), docId(), strDocName, average, location, boxes_.subject))
            DocumentCommands::printStored(document()->ref(), cnCompany(), false);
    } else if (option == u"TXT") {
        // The page written, then shown: the viewer prints it, or it stays
        // in the print folder.
        if (const auto page = modPrintInv::PrintPPSPTXT(cnCompany(), docId(), strDocName, QStringLiteral("CASH"), average,
                                                        location, boxes_.subject))
            shell::WindowRegistry::instance().open(keys::frmReportViewerTF,
                                                   {{textreports::viewerArgs::strOutputFileName, modPrintInv::textPageName(docId())},
                                                    {textreports::viewerArgs::Page, *page}});
    }
}

void MeterSaleForm::showKindFields()
{
    // The boxes are filled first because the average is worked out from them. The stored Average
    // is not among the fields read back.
    showReadings(*document(), boxes_.subject, {txtPrevReading, txtCurrReading, txtTransMode, subjectBox(), txtInvTime},
                 QString(), prevReadingTag_);
    showAverage();
    showPartyBox();
}

void MeterSaleForm::gatherKindFields()
{
    QVariantMap& f = document()->header().kindFields;
    const QStringList& columns = kind().stored.extensionColumns;
    // Both kinds share the list below, and a column the kind does not store is dropped here: the
    // subject's number goes under VehicleNo for one and MDNNo for the other.
    auto put = [&](const QString& column, const QVariant& v) {
        if (columns.contains(column)) f.insert(column, v);
    };
    put(QStringLiteral("PrevReading"), txtPrevReading->text());
    put(QStringLiteral("CurrReading"), txtCurrReading->text());
    // The time of the save, whatever was loaded.
    put(QStringLiteral("InvTime"), MeterSale::saveTime());
    put(QStringLiteral("TransMode"), txtTransMode->text());
    put(boxes_.subject.column, subjectBox()->text());
    put(QStringLiteral("Location"), txtLocation->text());
    // Stored as a Decimal, while the readings go in as the text of their boxes.
    put(QStringLiteral("Average"), QVariant::fromValue(modData::ToDBAmt(txtAverage->text())));
    // No due-date box: the invoice is due on its date.
    document()->header().dueDate = document()->header().docDate;
}

// The first line's quantity is part of the average, so a change in the lines can change it with
// both readings untouched.
void MeterSaleForm::linesComputed()
{
    showAverage();
}

void MeterSaleForm::showAverage()
{
    const auto quantity = MeterSale::firstLineQuantity(IG->model());
    if (!quantity) return;
    // Works from the text in the boxes, not from the header, so a caller must put the readings
    // there first.
    if (const auto a = MeterSale::average(txtCurrReading->text(), txtPrevReading->text(), *quantity))
        txtAverage->setText(*a);
}

// The values fill MeterSubjectBoxes by position. The last one turns on the new-vehicle button;
// printQuestion keeps its default, so this window asks nothing after a save.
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

// The two flags at the end are the reverse of the vehicle invoice's: no button for a new subject,
// but the print question after a successful save. The subject also names its meter kind, which the
// vehicle invoice leaves at the default.
frmSPSP::frmSPSP(QWidget* parent)
    : MeterSaleForm(QStringLiteral("SPSP"),
                    {{QStringLiteral("TAB_SPSP"), QStringLiteral("MDNNo"), masters::MeterKind::MDN},
                     QStringLiteral("txtMDNNo"),
                     QStringLiteral("MDN No."),
                     QStringLiteral("Current Balance"),
                     QStringLiteral("Previous Balance"),
                     false,
                     true},
                    parent)
{
}

}  // namespace ovik::documents
