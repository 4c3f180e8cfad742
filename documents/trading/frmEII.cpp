/*
 * Turns the shared trade document form, under its EII kind, into an invoice form with paged header
 * and detail areas. The constructor rearranges the header boxes the base class has made and adds
 * new ones; addKindControls later moves the price, location, charge and grid controls into detail
 * frames that TabDet swaps. The document's header is the store behind the boxes: showKindFields
 * fills them from it and gatherKindFields writes them back, using the same column names in
 * kindFields both ways. User edits mark the document modified, and detShown_ with iPrevDetTab
 * tracks which detail frame has to give way to the next.
 */
#include "frmEII.h"

#include "AdvanceGrid.h"
#include "CheckedDateEdit.h"
#include "FormKit.h"
#include "Grid.h"
#include "HeaderPicks.h"
#include "ItemGrid.h"
#include "KeyCodes.h"
#include "MemoBox.h"
#include "MDIMain.h"
#include "PickBox.h"
#include "RunState.h"

#include <QDateEdit>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace ovik::documents {

namespace {

int px(int twips)
{
    return twipsToPixels(twips);
}

// A label level with the box beside it.
QLabel* caption(QWidget* parent, const QString& text, int x, int y, int w)
{
    // The label starts 30 twips lower than the y its box is placed at, so a row at 390 has its
    // caption at 420.
    return ovik::caption(parent, text, x, y + 30, w);
}

// The label of parent's (its own children only) that reads text.
QLabel* labelIn(QWidget* parent, const QString& text)
{
    // Direct children only, so a label already moved into a frame is no longer found from the
    // form. The first match wins, and a text that is not there gives null, which moveTo accepts.
    for (QLabel* l : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == text) return l;
    return nullptr;
}

QLineEdit* box(QWidget* parent, const char* name, int maxLength)
{
    return lineEdit(parent, QString::fromLatin1(name), maxLength);
}

// A box onto another parent at (x, y), its label before it.
void moveTo(QWidget* w, QLabel* label, QWidget* to, int x, int y, int labelWidth, int width, int height = 315)
{
    // A missing label is skipped, but the box still leaves room for labelWidth.
    if (label) {
        label->setParent(to);
        label->setGeometry(px(x), px(y + 30), px(labelWidth), px(285));
        // Qt hides a widget when its parent changes, so the label, and the box below, must be
        // shown again.
        label->show();
    }
    w->setParent(to);
    // The box starts 50 twips after its label: x 60 with a label of 1380 puts it at 1490.
    place(w, x + labelWidth + 50, y, width, height);
    w->show();
}

QVariant textValue(const QLineEdit* b)
{
    const QString t = b->text();
    // An untouched or cleared box can return a null string. It is turned into an empty one, so the
    // field holds an empty text and not a null.
    return t.isNull() ? QStringLiteral("") : t;
}

QVariant noDate()
{
    // A null value that still carries the date type, so a field without a date keeps its kind.
    return QVariant(QMetaType(QMetaType::QDate));
}

// Gives a reference box's list key and double click to its handlers; the
// typed characters go in as typed.
class ReferenceKeys : public QObject {
public:
    // The filter belongs to the parent given here, the form, and not to the box it watches; its
    // callbacks capture that form, so both must live equally long.
    ReferenceKeys(QObject* parent, std::function<void(int, Qt::KeyboardModifiers)> keyDown, std::function<void()> dblClick)
        : QObject(parent), keyDown_(std::move(keyDown)), dblClick_(std::move(dblClick))
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::MouseButtonDblClick) {
            dblClick_();
            // The double click ends here, so the box does not also select a word.
            return true;
        }
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!modData::IsKeyCode(k->key(), rs().opt.op_var_ListKey)) return false;
        // The handlers compare with op_var_ListKey, which is a virtual key code, so the Qt key is
        // converted first. The modifiers go along, but the match above does not depend on them.
        keyDown_(modData::QtKeyToVk(k->key()), k->modifiers());
        return true;
    }

private:
    std::function<void(int, Qt::KeyboardModifiers)> keyDown_;
    std::function<void()> dblClick_;
};

}  // namespace

// The base constructor has to run first: the date box aliased here and the boxes buildHeaderPages
// rearranges are its work.
frmEII::frmEII(QWidget* parent) : TradeDocForm(TradeDocKinds::get(QStringLiteral("EII")), parent)
{
    txtInvDate = txtDocDate;
    buildHeaderPages();
}

void frmEII::buildHeaderPages()
{
    // The multi-line boxes in place of the engine's.
    auto memo = [](QLineEdit* engine, const char* name, int maxLength) {
        auto* m = new MemoBox(engine->parentWidget(), QString::fromLatin1(name), maxLength);
        m->setGeometry(engine->geometry());
        engine->hide();
        // Without its name the hidden box cannot be found by a name lookup; the memo box of the
        // same name answers instead.
        engine->setObjectName(QString());
        return m;
    };
    // The class qualifier is needed because this class's member of the same name hides the base's
    // pointer. Both stay valid: the base's box is hidden, not deleted.
    txtPartyAddress = memo(TradeDocForm::txtPartyAddress, "txtPartyAddress", 0);
    txtPartyAddress->setReadOnly(true);
    txtConAddress = memo(TradeDocForm::txtConAddress, "txtConAddress", 255);
    txtPTerms = memo(TradeDocForm::txtPTerms, "txtPTerms", 255);
    txtDTerms = memo(TradeDocForm::txtDTerms, "txtDTerms", 255);

    // The customer page: the party's code where the invoice has its contact.
    QFrame* p = frHead[0];
    txtPartyCode = box(p, "txtPartyCode", 25);
    // The new box takes over the exact place of Text2, and the label already there is only given
    // another text.
    txtPartyCode->setGeometry(Text2->geometry());
    Text2->hide();
    if (QLabel* l = labelIn(p, QStringLiteral("Contact Person"))) l->setText(QStringLiteral("Supplier Code"));

    // The engine's third page is taken apart: the payment terms stay with the
    // order and challan, the rest moves to the other details.
    for (QLabel* l : frHead[2]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) delete l;

    p = frHead[2];
    txtPONo = box(p, "txtPONo", 50);
    txtPODate = new CheckedDateEdit(p, QStringLiteral("txtPODate"));
    txtDCNo = box(p, "txtDCNo", 50);
    txtDCDate = new CheckedDateEdit(p, QStringLiteral("txtDCDate"));
    const std::pair<const char*, QWidget*> orderLeft[] = {
        {"P.O. No.", txtPONo}, {"P. O. Date", txtPODate}, {"Challan No.", txtDCNo}, {"Challan Date", txtDCDate}};
    // Rows are 360 twips apart from 30 on, so the third, at i = 2, sits at y 750.
    for (int i = 0; i < 4; ++i) {
        caption(p, QString::fromLatin1(orderLeft[i].first), 60, 30 + i * 360, 1200);
        place(orderLeft[i].second, 1300, 30 + i * 360, 2300);
    }
    txtOrderConfRef = box(p, "txtOrderConfRef", 50);
    txtRRNo = box(p, "txtRRNo", 25);
    txtInsurance = box(p, "txtInsurance", 25);
    const std::pair<const char*, QWidget*> orderMiddle[] = {
        {"Order Confirmation Ref.", txtOrderConfRef}, {"RR/GC No.", txtRRNo}, {"Insurance", txtInsurance}};
    for (int i = 0; i < 3; ++i) {
        caption(p, QString::fromLatin1(orderMiddle[i].first), 3700, 30 + i * 360, 2160);
        place(orderMiddle[i].second, 5900, 30 + i * 360, 2050);
    }
    // The zero sizes are placeholders, since moveTo sets the label's real geometry. The label
    // lands at 8100 and the box at 8100 + 1410 + 50 = 9560.
    moveTo(txtPTerms, caption(p, QStringLiteral("Payment Terms"), 0, 0, 0), p, 8100, 30, 1410, 1740, 1000);

    p = frHead[3];
    txtCommodityName = box(p, "txtCommodityName", 255);
    txtTariffHeadNo = box(p, "txtTariffHeadNo", 255);
    txtNotifNo = box(p, "txtNotifNo", 50);
    const std::pair<const char*, QLineEdit*> excise[] = {
        {"Commodity Name", txtCommodityName}, {"Tariff Head No.", txtTariffHeadNo}, {"Notification No.", txtNotifNo}};
    for (int i = 0; i < 3; ++i) {
        caption(p, QString::fromLatin1(excise[i].first), 60, 30 + i * 360, 1680);
        place(excise[i].second, 1790, 30 + i * 360, 3610);
    }
    txtIssueDate = new CheckedDateEdit(p, QStringLiteral("txtIssueDate"));
    txtIssueTime = new CheckedDateEdit(p, QStringLiteral("txtIssueTime"), CheckedDateEdit::Time);
    txtRemovalDate = new CheckedDateEdit(p, QStringLiteral("txtRemovalDate"));
    txtRemovalTime = new CheckedDateEdit(p, QStringLiteral("txtRemovalTime"), CheckedDateEdit::Time);
    caption(p, QStringLiteral("Date of Issue of Invoice"), 5600, 30, 2130);
    place(txtIssueDate, 7770, 30, 1680);
    caption(p, QStringLiteral("Time"), 9550, 30, 450);
    place(txtIssueTime, 10000, 30, 1350);
    caption(p, QStringLiteral("Date of Removal"), 5600, 390, 2130);
    place(txtRemovalDate, 7770, 390, 1680);
    caption(p, QStringLiteral("Time"), 9550, 390, 450);
    place(txtRemovalTime, 10000, 390, 1350);

    p = frHead[4];
    moveTo(txtDTerms, caption(p, QStringLiteral("Delivery Terms"), 0, 0, 0), p, 60, 30, 1560, 3800, 1000);
    moveTo(txtMode, caption(p, QStringLiteral("Mode of Delivery"), 0, 0, 0), p, 5800, 30, 1560, 3800);
    txtVehicleRegNo = box(p, "txtVehicleRegNo", 50);
    moveTo(txtVehicleRegNo, caption(p, QStringLiteral("Vehicle Reg. No."), 0, 0, 0), p, 5800, 390, 1560, 3800);
    moveTo(txtDestination, caption(p, QStringLiteral("Destination"), 0, 0, 0), p, 5800, 750, 1560, 3800);

    grCustom->setParent(frHead[5]);
    place(grCustom, 0, 0, 11385, 1545);

    // The party address is left out because it is read-only and takes no typing.
    for (MemoBox* b : {txtConAddress, txtPTerms, txtDTerms})
        connect(b, &MemoBox::textEdited, this, [this] {
            if (document()) document()->setModified(true);
        });
    // textEdited comes from the user's typing and not from setText, so filling these boxes in
    // showKindFields does not mark the document modified. Typing before there is a document is
    // ignored.
    for (QLineEdit* b : {txtPartyCode, txtPONo, txtDCNo, txtOrderConfRef, txtRRNo, txtInsurance, txtCommodityName,
                         txtTariffHeadNo, txtNotifNo, txtVehicleRegNo})
        connect(b, &QLineEdit::textEdited, this, [this] {
            if (document()) document()->setModified(true);
        });
    for (CheckedDateEdit* d : {txtPODate, txtDCDate, txtIssueDate, txtIssueTime, txtRemovalDate, txtRemovalTime})
        connect(d, &CheckedDateEdit::edited, this, [this] {
            if (document()) document()->setModified(true);
        });
    txtPONo->installEventFilter(new ReferenceKeys(
        this, [this](int k, Qt::KeyboardModifiers s) { txtPONo_KeyDown(k, s); }, [this] { txtPONo_DblClick(); }));
    txtDCNo->installEventFilter(new ReferenceKeys(
        this, [this](int k, Qt::KeyboardModifiers s) { txtDCNo_KeyDown(k, s); }, [this] { txtDCNo_DblClick(); }));
}

void frmEII::addKindControls()
{
    // The detail strip: items, charges; a third frame, the advance grid,
    // that no tab shows.
    TabDet = place(new QTabBar(this), 120, 2430, 11600, 350);
    TabDet->setObjectName(QStringLiteral("TabDet"));
    const MDIMain* main = MDIMain::instance();
    const QList<QIcon> icons = main ? main->ilsIcons() : QList<QIcon>();
    // Without a main window, or with a shorter icon list, the tab gets an empty icon instead of an
    // index out of range.
    auto icon = [&icons](int i) { return i < icons.size() ? icons[i] : QIcon(); };
    {
        const QSignalBlocker quiet(TabDet);
        TabDet->setTabData(TabDet->addTab(icon(8), QStringLiteral("Items ")), QStringLiteral("Items"));
        TabDet->setTabData(TabDet->addTab(icon(9), QStringLiteral("Charges ")), QStringLiteral("Charges"));
    }
    // Frame i belongs to tab i, and TabDet_Click relies on that match. All three start hidden; the
    // first is shown at the end of Form_Load.
    for (int i = 0; i < 3; ++i) {
        auto* f = place(new QFrame(this), 255, 2780, 11385, 4950);
        f->setObjectName(QStringLiteral("frDet%1").arg(i));
        f->hide();
        frDet.append(f);
    }
    QFrame* items = frDet[0];
    // The label is looked up while it is still a direct child of the form; once moved into the
    // frame, labelIn would not find it.
    moveTo(txtPriceCat, labelIn(this, QStringLiteral("Price Category")), items, 60, 30, 1380, 2600);
    moveTo(txtLocation, labelIn(this, QStringLiteral("Location")), items, 4200, 30, 900, 2600);
    cmdNewItem->setParent(items);
    place(cmdNewItem, 9800, 0, 1500, 375);
    cmdNewItem->show();
    IG->setParent(items);
    place(IG, 0, 450, 11385, 4450);
    IG->show();

    QFrame* charges = frDet[1];
    moveTo(txtChargeTmpl, labelIn(this, QStringLiteral("Charge Template")), charges, 60, 30, 1560, 3000);
    IC->setParent(charges);
    place(IC, 0, 450, 7000, 4450);
    IC->show();

    QFrame* advance = frDet[2];
    auto* l = new QLabel(QStringLiteral("Enter Cash/Bank Payments Details made as Advance or Down Payment."), advance);
    l->setGeometry(px(60), px(60), px(11000), px(285));
    IA = place(new ItemGrid(advance), 0, 450, 11385, 4450);
    IA->setObjectName(QStringLiteral("IA"));
    IA->setHostForm(this);
    connect(&IA->model(), &ItemGridModel::AfterAutoListShow, this, &frmEII::IA_AfterAutoListShow);

    connect(TabDet, &QTabBar::currentChanged, this, [this](int index) {
        reportingErrors(objectName() + QStringLiteral(".TabDet_Click"), [&] {
            // The index is -1 when no tab is current. A tab whose frame already shows needs no
            // swap. Otherwise TabDet_BeforeClick must come first, because TabDet_Click overwrites
            // detShown_.
            if (index < 0 || index == detShown_) return;
            TabDet_BeforeClick();
            TabDet_Click();
        });
    });
}

void frmEII::kindLists()
{
    AdvanceGrid::layout(IA->model(), rs().opt.op_var_ListKey);
}

void frmEII::Form_Load()
{
    TradeDocForm::Form_Load();
    reportingErrors(objectName() + QStringLiteral(".Form_Load"), [this] {
        if (!TabDet) return;
        // The call is made by hand, with no tab change behind it. Naming the charges frame as the
        // previous one hides it while the items frame comes up for tab 0.
        iPrevDetTab = 1;
        TabDet_Click();
    });
}

void frmEII::TabDet_BeforeClick()
{
    // The frame showing until now.
    iPrevDetTab = detShown_;
}

void frmEII::TabDet_Click()
{
    const int n = TabDet->currentIndex() + 1;
    if (n < 1 || n > TabDet->count()) return;
    QFrame* f = frDet[n - 1];
    // The frame follows the strip: with the strip at 120, 2430 it lands at 255, 2780, where
    // addKindControls first placed it.
    f->move(TabDet->x() + px(135), TabDet->y() + px(350));
    // Hiding comes before showing, so a frame that is both the previous and the new one ends up
    // visible. Going from items to charges, index 0 is hidden, index 1 shown, and detShown_
    // becomes 1.
    if (iPrevDetTab >= 0 && iPrevDetTab < frDet.size()) frDet[iPrevDetTab]->hide();
    f->show();
    detShown_ = n - 1;
}

void frmEII::referenceKeyDown(QLineEdit* box, const char* name, int KeyCode)
{
    if (KeyCode != rs().opt.op_var_ListKey || !document()) return;
    reportingErrors(objectName() + u'.' + QString::fromLatin1(name), [&] {
        // The document counts as modified only if the list reports a choice by returning true.
        if (HeaderPicks::referenceList(*document(), box, *this)) document()->setModified(true);
    });
}

void frmEII::txtPONo_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    referenceKeyDown(txtPONo, "txtPONo_KeyDown", KeyCode);
}

void frmEII::txtPONo_DblClick()
{
    txtPONo_KeyDown(rs().opt.op_var_ListKey, {});
}

void frmEII::txtDCNo_KeyDown(int KeyCode, Qt::KeyboardModifiers)
{
    referenceKeyDown(txtDCNo, "txtDCNo_KeyDown", KeyCode);
}

void frmEII::txtDCNo_DblClick()
{
    txtDCNo_KeyDown(rs().opt.op_var_ListKey, {});
}

void frmEII::IA_AfterAutoListShow(int Row, int Col)
{
    // Copied out of the shared run state, so the key handed on stays the one of this pick even if
    // FlyListKey changes during the work.
    const QString key = rs().FlyListKey;
    reportingErrors(objectName() + QStringLiteral(".IA_AfterAutoListShow"),
                    [&] { AdvanceGrid::accountPicked(IA->model(), Row, Col, key, cnCompany()); });
}

void frmEII::bringForward(QWidget* w)
{
    // Climbs from the control to the form and selects the tab of each page frame on the way. Other
    // frames are in neither list and are passed over, and a null control does nothing.
    for (QWidget* p = w; p && p != this; p = p->parentWidget()) {
        const auto* frame = qobject_cast<QFrame*>(p);
        if (!frame) continue;
        if (const int h = frHead.indexOf(const_cast<QFrame*>(frame)); h >= 0 && h < TabHead->count())
            TabHead->setCurrentIndex(h);
        // The bound on the tab count matters: the advance grid's frame has index 2 but there are
        // two tabs, so it selects none.
        if (const int d = frDet.indexOf(const_cast<QFrame*>(frame)); d >= 0 && TabDet && d < TabDet->count())
            TabDet->setCurrentIndex(d);
    }
}

void frmEII::setCurrentCell(const QString& grid, int Row, int Col)
{
    // The page comes forward before the base class sets the cell. Any grid name other than IC
    // brings the items page.
    bringForward(grid == u"IC" ? static_cast<QWidget*>(IC) : IG);
    TradeDocForm::setCurrentCell(grid, Row, Col);
}

void frmEII::showKindFields()
{
    const DocumentHeader& h = document()->header();
    const QVariantMap& f = h.kindFields;
    auto text = [&f](QLineEdit* b, const char* column) {
        // A null or absent column leaves the box as it was, unlike txtMode below, which is then
        // emptied.
        const QVariant v = f.value(QString::fromLatin1(column));
        if (!v.isNull()) b->setText(v.toString());
    };
    text(txtPONo, "PONo");
    text(txtDCNo, "ChallanNo");
    text(txtPartyCode, "PartyCode");
    text(txtCommodityName, "CommodityName");
    text(txtTariffHeadNo, "TariffHeadingNo");
    text(txtOrderConfRef, "OrderConfimationRef");
    // Taken from its own column, because deliveredThru holds the vehicle number for this kind.
    // gatherKindFields keeps the same split.
    txtMode->setText(f.value(QStringLiteral("ModeOfTransport")).toString());
    text(txtRRNo, "RRGCNo");
    text(txtInsurance, "Insurance");
    text(txtNotifNo, "NotificationNo");
    txtVehicleRegNo->setText(h.deliveredThru);
    txtPartyAddress->setText(h.partyAddress);
    txtConAddress->setText(h.consineeAddress);
    txtPTerms->setText(h.paymentTerms);
    txtDTerms->setText(h.deliveryTerms);

    // Unticked boxes still show the invoice's date.
    for (CheckedDateEdit* d : {txtPODate, txtDCDate, txtIssueDate, txtRemovalDate}) {
        d->setDate(h.docDate);
        d->setChecked(false);
    }
    // A new invoice has no stored values to read, so it takes the document date and the current
    // time and returns before the columns below. The clock is read once, so issue and removal
    // times agree.
    if (flgAdd) {
        txtIssueDate->setDate(h.docDate);
        txtRemovalDate->setDate(h.docDate);
        const QTime now = QTime::currentTime();
        txtIssueTime->setTime(now);
        txtRemovalTime->setTime(now);
        for (int i = 0; i < 4; ++i) IA->AddRow(1);
        return;
    }
    auto date = [&f](CheckedDateEdit* d, const char* column) { d->setDate(f.value(QString::fromLatin1(column)).toDate()); };
    date(txtPODate, "PODate");
    date(txtDCDate, "ChallanDate");
    date(txtIssueDate, "IssueDate");
    date(txtRemovalDate, "RemovalDate");
    auto time = [&f](CheckedDateEdit* d, const char* column) {
        const QVariant v = f.value(QString::fromLatin1(column));
        // Times are read as 24-hour text after trimming, so "09:05:00 " gives five past nine. A
        // null or a text in another form gives an invalid time.
        d->setTime(v.isNull() ? QTime() : QTime::fromString(v.toString().trimmed(), QStringLiteral("HH:mm:ss")));
    };
    time(txtIssueTime, "IssueTime");
    time(txtRemovalTime, "RemovalTime");
}

void frmEII::gatherKindFields()
{
    // A reference, so the assignments and inserts below change the document itself. They replace
    // whatever the header held in these fields before.
    DocumentHeader& h = document()->header();
    // The vehicle goes where the other kinds keep the mode of delivery.
    h.deliveredThru = txtVehicleRegNo->text();
    h.partyAddress = txtPartyAddress->text();
    h.consineeAddress = txtConAddress->text();
    h.paymentTerms = txtPTerms->text();
    h.deliveryTerms = txtDTerms->text();
    QVariantMap& f = h.kindFields;
    f.insert(QStringLiteral("PONo"), textValue(txtPONo));
    // A date without its number is none.
    f.insert(QStringLiteral("PODate"), txtPONo->text().isEmpty() ? noDate() : txtPODate->value());
    f.insert(QStringLiteral("ChallanNo"), textValue(txtDCNo));
    f.insert(QStringLiteral("ChallanDate"), txtDCNo->text().isEmpty() ? noDate() : txtDCDate->value());
    f.insert(QStringLiteral("PartyCode"), textValue(txtPartyCode));
    f.insert(QStringLiteral("CommodityName"), textValue(txtCommodityName));
    f.insert(QStringLiteral("TariffHeadingNo"), textValue(txtTariffHeadNo));
    f.insert(QStringLiteral("OrderConfimationRef"), textValue(txtOrderConfRef));
    f.insert(QStringLiteral("ModeOfTransport"), textValue(txtMode));
    f.insert(QStringLiteral("RRGCNo"), textValue(txtRRNo));
    f.insert(QStringLiteral("Insurance"), textValue(txtInsurance));
    f.insert(QStringLiteral("IssueDate"), txtIssueDate->value());
    f.insert(QStringLiteral("IssueTime"), txtIssueTime->value());
    f.insert(QStringLiteral("RemovalDate"), txtRemovalDate->value());
    f.insert(QStringLiteral("RemovalTime"), txtRemovalTime->value());
    f.insert(QStringLiteral("NotificationNo"), textValue(txtNotifNo));
}

}  // namespace ovik::documents
