/*
 * Builds the table of facts that set one kind of trading document apart from another: columns,
 * tabs, numbering, charges, postings, checks and pick rules. makeKinds starts an entry from
 * kind(), or from a copy of a finished entry, and then overwrites what differs, so the order of
 * assignments matters. all() builds the table on first use and registers its codes with
 * KindRegistry; has and get search that same list. A kind's small methods derive captions, codes
 * and message texts from its fields.
 */
#include "TradeDocKind.h"

#include "KindRegistry.h"
#include "OvikError.h"

namespace ovik::documents {

namespace {

using H = HeaderColumn;

// These two must stay above kRegistered. Statics in one file are initialized from top to bottom,
// and kRegistered builds the table, which copies these strings.
const QString kCustomers = QStringLiteral("Customer Details");
const QString kSuppliers = QStringLiteral("Supplier Details");

QStringList invoiceColumns()
{
    // Shared by II, IR and EII; EII appends its own columns to these four.
    return {QStringLiteral("PONo"), QStringLiteral("PODate"), QStringLiteral("ChallanNo"), QStringLiteral("ChallanDate")};
}
QStringList referenceColumns()
{
    // Used by the quotations and the orders.
    return {QStringLiteral("RefNo"), QStringLiteral("RefDate")};
}
QStringList challanColumns()
{
    // The returns SR and PR use this list too, so a change here reaches more than the challans.
    return {QStringLiteral("PONo"), QStringLiteral("PODate"), QStringLiteral("PartyCode")};
}
QStringList bomColumns(const QString& first)
{
    // Only the first column varies: IPR and IUN pass BOMID, SJV passes BOMNo.
    return {first, QStringLiteral("ItemID"), QStringLiteral("Quantity"), QStringLiteral("Unit")};
}

// The party page's tab: its caption, its key (the caption without blanks)
// and icon 1 for a supplier page, else 0.
HeaderTab partyTab(const QString& page)
{
    // remove() edits its string in place, hence the copy of page. "Supplier Details" gives the key
    // SupplierDetails and icon 1, "Customer Details" gives CustomerDetails and icon 0.
    return {QString(page).remove(u' '), page, page == kSuppliers ? 1 : 0};
}

// The four tabs of an invoice, order or challan.
QList<HeaderTab> fourTabs(const QString& page)
{
    // The last number of an entry is its icon, not its position: EII has icons 6 and 7 on its
    // third and fourth tabs.
    return {partyTab(page),
            {QStringLiteral("ConsineeDetails"), QStringLiteral("Consinee Details"), 2},
            {QStringLiteral("OtherDetails"), QStringLiteral("Other Details"), 3},
            {QStringLiteral("CustomFields"), QStringLiteral("Custom Fields"), 4}};
}

// The parts every kind fills the same way.
TradeDocKind kind(const char* code, const char* caption, const QString& page, const char* list, NumberStyle number,
                  HeaderColumns header, QStringList extension)
{
    // Fields not set here keep the defaults of TradeDocKind, so an entry states only where it
    // departs from them.
    TradeDocKind k;
    k.code = QString::fromLatin1(code);
    // Form and extension table names are derived from the code: "II" gives frmII and TAB_II. A
    // kind that shares another's table has to replace the name afterwards, as FSP does.
    k.formName = QStringLiteral("frm") + k.code;
    k.caption = QString::fromLatin1(caption);
    k.layout.partyPage = page;
    k.picks.partyList = QString::fromLatin1(list);
    k.numbering.style = number;
    k.stored.header = header;
    k.stored.extensionTable = QStringLiteral("TAB_") + k.code;
    k.stored.extensionColumns = std::move(extension);
    // These last settings are starting values that entries may take back. PPSP, for example, names
    // txtInvDate instead and turns off both analysis and custom fields.
    k.layout.dateBox = QStringLiteral("txtDocDate");
    k.analysis = true;
    k.stored.customFields = true;
    return k;
}

// The charge-bearing invoices: sales or purchase side, full checks, print.
void invoice(TradeDocKind& k, bool sale)
{
    // Expects a kind already filled by kind() and sets the values that depend on the side as one
    // group, so that they agree. II gets sign S with Sales posting, Sale rounding and Sale
    // wording; IR gets P with the Purchase value of each.
    k.charges.mode = ChargeMode::Charges;
    k.postings.regSign = sale ? QStringLiteral("S") : QStringLiteral("P");
    // A sale leaves the item account, the register column and the charge side at their defaults; a
    // purchase has to name all three.
    if (!sale) {
        k.postings.itemAccount = QStringLiteral("PAccID");
        k.postings.itemRegister = QStringLiteral("PRegCol");
        k.charges.side = settings::ChargeSide::Purchase;
    }
    k.postings.rule = sale ? PostingKind::Sales : PostingKind::Purchase;
    k.postings.roundOff = sale ? RoundOffSide::Sale : RoundOffSide::Purchase;
    k.checks.extent = CheckExtent::Full;
    k.checks.wording = sale ? Wording::Sale : Wording::Purchase;
    k.printing.button = true;
}

QList<TradeDocKind> makeKinds()
{
    // These two names differ only in case, so take care when copying an entry. N asks for the full
    // number, n for the number only; the three stock kinds and FSP pass n.
    const auto N = NumberStyle::Full;
    const auto n = NumberStyle::NumberOnly;
    // The header columns are flags joined with |. The second set has neither Template nor Account:
    // the quotations add Template to it, while orders, challans and returns use it as it stands.
    const HeaderColumns invoiceHeader = H::Template | H::Account | H::Party | H::PriceCat | H::Delivery | H::DueDate;
    const HeaderColumns referenced = H::Party | H::PriceCat | H::Delivery | H::DueDate | H::Reference;
    QList<TradeDocKind> all;

    TradeDocKind ii = kind("II", "Invoice Issue", kCustomers, "Customers", N, invoiceHeader, invoiceColumns());
    invoice(ii, true);
    ii.numbering.renumberOnDate = true;
    ii.layout.tabs = fourTabs(kCustomers);
    ii.picks.partyFill = PartyFill::All;
    // Holds the code of another kind, not a caption. Invoices name a challan here (II has CBI, IR
    // has CBR), and the challans in turn name an order.
    ii.postings.settleAgainst = QStringLiteral("CBI");
    // The list takes a copy, so a change made to the entry after this line would not reach the
    // table.
    all << ii;

    TradeDocKind ir = kind("IR", "Invoice Received", kSuppliers, "Suppliers", N, invoiceHeader, invoiceColumns());
    invoice(ir, false);
    ir.numbering.renumberOnDate = true;
    ir.layout.tabs = fourTabs(kSuppliers);
    ir.picks.partyFill = PartyFill::All;
    ir.postings.settleAgainst = QStringLiteral("CBR");
    all << ir;

    // The extension row holds the four invoice columns followed by thirteen of its own, seventeen
    // in all.
    TradeDocKind eii = kind("EII", "Excisable Invoice Issue", kCustomers, "Customers", N,
                            // ACCID too: a saved invoice of total 0 has no header
                            // posting to give its account back.
                            H::Template | H::Account | H::Party | H::PriceCat | H::Delivery | H::DueDate,
                            invoiceColumns() + QStringList{QStringLiteral("PartyCode"), QStringLiteral("CommodityName"),
                                                           QStringLiteral("TariffHeadingNo"),
                                                           QStringLiteral("OrderConfimationRef"),
                                                           QStringLiteral("ModeOfTransport"), QStringLiteral("RRGCNo"),
                                                           QStringLiteral("Insurance"), QStringLiteral("BEDInWords"),
                                                           QStringLiteral("IssueDate"), QStringLiteral("IssueTime"),
                                                           QStringLiteral("RemovalDate"), QStringLiteral("RemovalTime"),
                                                           QStringLiteral("NotificationNo")});
    invoice(eii, true);
    eii.layout.dateBox = QStringLiteral("txtInvDate");
    eii.numbering.renumberOnDate = true;
    // Written out instead of using fourTabs, because two further tabs stand in the middle. The
    // doubled ampersand is Qt's way of writing a literal one in a caption; a single one would mark
    // a shortcut letter.
    eii.layout.tabs = {partyTab(kCustomers),
                {QStringLiteral("ConsineeDetails"), QStringLiteral("Consinee Details"), 2},
                {QStringLiteral("OrderDetails"), QStringLiteral("Order && Challan Details"), 6},
                {QStringLiteral("ExciseDetails"), QStringLiteral("Excise Details"), 7},
                {QStringLiteral("OtherDetails"), QStringLiteral("Other Details"), 3},
                {QStringLiteral("CustomFields"), QStringLiteral("Custom Fields"), 4}};
    eii.layout.tabDigitsFocus = true;
    eii.layout.lineRowHeight = 500;
    eii.layout.lineHeaderHeight = 100;
    eii.loading.totalOnNew = false;
    eii.picks.goneAccountAsks = true;
    // The column named here is also in the extension list above; rename the two together.
    eii.charges.wordsColumn = QStringLiteral("BEDInWords");
    eii.charges.wordsCharge = QStringLiteral("EXCISE");
    eii.picks.partyFill = PartyFill::All;
    eii.postings.settleAgainst = QStringLiteral("CBI");
    eii.analysisKind = QStringLiteral("II");  // shares the invoice's
    all << eii;

    // POS starts as a copy of this entry further down, so a setting changed here changes POS as
    // well unless it is overwritten there. The entry names no party page and sets no tabs.
    TradeDocKind ppsp = kind("PPSP", "INVOICE", QString(), "Customers", N,
                             H::Template | H::Account | H::Party | H::PriceCat | H::Consignee | H::Delivery | H::Words |
                                 H::DueDate,
                             {QStringLiteral("PrevReading"), QStringLiteral("CurrReading"), QStringLiteral("InvTime"),
                              QStringLiteral("TransMode"), QStringLiteral("VehicleNo"), QStringLiteral("Location"),
                              QStringLiteral("Average")});
    invoice(ppsp, true);
    ppsp.layout.dateBox = QStringLiteral("txtInvDate");
    ppsp.numbering.renumberOnDate = true;
    ppsp.picks.partyFill = PartyFill::NoDueDate;
    ppsp.postings.lineRegister = QStringLiteral("Gross Amount");
    ppsp.analysis = false;
    ppsp.stored.customFields = false;
    ppsp.picks.unitListOnAnyLine = true;
    ppsp.loading.ownCaption = true;
    ppsp.layout.lineRowHeight = 275;
    ppsp.checks.headerAccountId = true;
    all << ppsp;

    TradeDocKind spsp = kind("SPSP", " ", QString(), "Customers", N,
                             H::Template | H::Party | H::PriceCat | H::Consignee | H::Delivery,
                             {QStringLiteral("PrevReading"), QStringLiteral("CurrReading"), QStringLiteral("InvTime"),
                              QStringLiteral("TransMode"), QStringLiteral("MDNNo")});
    spsp.layout.dateBox = QStringLiteral("txtInvDate");
    // This kind does not go through invoice(). It sets the charge mode, register sign and rounding
    // side itself, which leaves the posting rule and the extent of the checks at their defaults.
    spsp.charges.mode = ChargeMode::Charges;
    spsp.postings.regSign = QStringLiteral("S");
    spsp.postings.roundOff = RoundOffSide::Sale;  // nothing to balance: it posts nothing
    spsp.analysis = false;
    spsp.stored.customFields = false;
    spsp.loading.unitlessNarration = false;
    spsp.picks.unitListOnAnyLine = true;
    spsp.picks.item = ItemPick::Rates;
    spsp.loading.typeDefaults = false;
    // With nothing posted there are no postings to read back when a document is loaded. FSP pairs
    // this setting with registerOnly in the same way.
    spsp.loading.readsPostings = false;
    spsp.charges.registerOnly = true;
    spsp.layout.lineRowHeight = 310;
    spsp.layout.chargeRowHeight = 300;
    spsp.layout.chargeHeaderHeight = 300;
    all << spsp;

    // Both quotations use the customer page and the customer list; what separates them is set in
    // the branch at the end of the loop.
    for (const auto& [code, caption] : {std::pair{"QI", "Quotation Issued"}, std::pair{"QR", "Quotation Received"}}) {
        TradeDocKind q = kind(code, caption, kCustomers, "Customers", N, referenced | H::Template, referenceColumns());
        q.charges.mode = ChargeMode::Terms;
        q.layout.tabs = {partyTab(kCustomers), {QStringLiteral("CustomFields"), QStringLiteral("Custom Fields"), 4}};
        // Every stored column comes back as saved: a line without a unit
        // keeps its quantity.
        q.loading.unitlessNarration = false;
        q.loading.lineFormulas = false;
        q.loading.lineFieldsRequired = false;
        q.loading.partyAddress = QStringLiteral("SAddress");
        q.layout.tabClickName = QStringLiteral("TabHead_TabClick");
        if (q.code == u"QR") {
            // Needs the tabs filled in above, since it changes the first one in place: partyTab
            // gave the customer page icon 0, and QR shows 1.
            q.layout.tabs[0].icon = 1;
            q.picks.ratesWithoutPriceCat = true;
        } else {
            q.picks.unitParamBlank = true;
        }
        all << q;
    }

    // The orders: every stored column back as saved, the line amounts by
    // the form's own formula rule, the reference in the extension row too.
    auto order = [](TradeDocKind& o) {
        // Changes the kind it is given, so it has to run after kind(), whose date box it replaces,
        // and before the entry is appended.
        o.layout.dateBox = QStringLiteral("txtOrderDate");
        o.printing.button = true;
        o.loading.unitlessNarration = false;
        o.loading.ownLineFormulas = true;
        o.loading.lineFieldsRequired = false;
        o.loading.extensionReference = true;
        o.picks.unitParamBlank = true;
        o.loading.partyAddress = QStringLiteral("SAddress");
    };
    TradeDocKind poi = kind("POI", "PO Issued", kSuppliers, "Customers", N, referenced, referenceColumns());
    order(poi);
    poi.layout.tabs = fourTabs(kSuppliers);
    all << poi;
    TradeDocKind por = kind("POR", "PO Received", kCustomers, "Customers", N, referenced, referenceColumns());
    order(por);
    por.layout.tabs = fourTabs(kCustomers);
    por.layout.tabClickName = QStringLiteral("TabHead_TabClick");
    all << por;

    struct Challan {
        const char* code;
        const char* caption;
        QString page;
        const char* list;
        const char* settle;
    };
    // Billable challans settle against the order from the opposite direction: CBI, issued to a
    // customer, names the received order POR, and CBR names POI. In the non-billable pair the
    // sides are swapped: CNBI stands on the supplier page with POI, CNBR on the customer page with
    // POR.
    for (const Challan& c : {Challan{"CBI", "Challan Issued", kCustomers, "Customers", "POR"},
                             Challan{"CBR", "Challan Received", kSuppliers, "Suppliers", "POI"},
                             Challan{"CNBI", "Challan (Non Billable) Issued", kSuppliers, "Suppliers", "POI"},
                             Challan{"CNBR", "Challan (Non Billable) Received", kCustomers, "Customers", "POR"}}) {
        TradeDocKind k = kind(c.code, c.caption, c.page, c.list, N, referenced, challanColumns());
        k.postings.settleAgainst = QString::fromLatin1(c.settle);
        k.layout.dateBox = QStringLiteral("txtChallanDate");
        k.layout.tabs = fourTabs(c.page);
        // The non-billable kinds report their tab clicks under another name.
        if (k.code.startsWith(u"CN")) k.layout.tabClickName = QStringLiteral("TabHead_TabClick");
        k.loading.partyAddress = QStringLiteral("SAddress");
        // No default of the type: no header account, location or template.
        k.loading.typeDefaults = false;
        k.loading.defaultLocation = false;
        k.loading.readsPostings = false;
        // Every stored column back as saved; no amounts computed.
        k.loading.lockedCells = true;
        // This group works with lockedCells above: a loaded line is shown with its stored values,
        // and no formula or required field may alter or refuse it.
        k.loading.unitlessNarration = false;
        k.loading.lineFormulas = false;
        k.loading.lineFieldsRequired = false;
        // An item pick brings the default unit and rate alone, of category 0
        // without a price category; the unit list opens on any line.
        k.picks.item = ItemPick::Rates;
        k.picks.ratesWithoutPriceCat = true;
        k.picks.unitListOnAnyLine = true;
        k.layout.nullLockIgnored = true;
        k.layout.lineHeaderHeight = 100;
        k.printing.button = true;
        k.printing.noFormatSaid = false;
        all << k;
    }

    for (const auto& [code, caption] : {std::pair{"SR", "Sales Return"}, std::pair{"PR", "Purchase Return"}}) {
        // The number in full: the number alone let a return repeat an
        // earlier one's number under another prefix unseen.
        TradeDocKind r = kind(code, caption, QString(), "Customers", N, referenced, challanColumns());
        r.loading.partyAddress = QStringLiteral("SAddress");
        r.loading.defaultLocation = false;
        r.postings.rule = PostingKind::Returns;
        // PR departs from SR only in the item accounts and the wording. The posting rule, the
        // settlement code and the extent of the checks are common to both.
        if (r.code == u"PR") {
            // Goods go back to a supplier: the items' purchase accounts.
            r.postings.itemAccount = QStringLiteral("PAccID");
            r.postings.itemRegister = QStringLiteral("PRegCol");
            r.checks.wording = Wording::Purchase;
        }
        r.postings.settleAgainst = QStringLiteral("POR");
        r.checks.extent = CheckExtent::LineAccounts;
        // Captions only, no keys or icons; Ctrl+Left on the first goes to the last.
        for (const HeaderTab& t : fourTabs(kCustomers)) r.layout.tabs.append({QString(), t.caption, -1});
        r.layout.tabLeftWraps = true;
        r.loading.lockedCells = true;
        r.loading.unitlessNarration = false;
        all << r;
    }

    struct Stock {
        const char* code;
        const char* caption;
        const char* first;
        bool partyNull;
    };
    // Each row yields one entry. IPR, for example, stores BOMID, ItemID, Quantity and Unit in
    // TAB_IPR, and its header has only the party and party type columns.
    for (const Stock& s : {Stock{"IPR", "Item Production", "BOMID", true}, Stock{"IUN", "Item Unassemble", "BOMID", true},
                           Stock{"SJV", "Stock Journal", "BOMNo", false}}) {
        TradeDocKind k = kind(s.code, s.caption, QString(), "Customers", n, H::Party | H::PartyType,
                              bomColumns(QString::fromLatin1(s.first)));
        k.stored.partyNull = s.partyNull;
        k.postings.stock = StockSign::PerGrid;
        k.layout.newPartyButton = QStringLiteral("New...");
        k.stored.customFields = false;
        all << k;
    }
    // The meter-sale invoice's variants, which no document type list names.
    // The vehicle invoice without postings: its readings in the vehicle
    // invoice's table, a plain number, three header tabs.
    TradeDocKind fsp = kind("FSP", "FSP", kCustomers, "Customers", n,
                            H::Template | H::Party | H::PriceCat | H::Consignee | H::Delivery,
                            {QStringLiteral("PrevReading"), QStringLiteral("CurrReading"), QStringLiteral("InvTime"),
                             QStringLiteral("TransMode"), QStringLiteral("VehicleNo")});
    // Replaces the TAB_FSP that kind() derived from the code. The extension columns of this kind
    // must therefore exist in the table it shares with PPSP.
    fsp.stored.extensionTable = QStringLiteral("TAB_PPSP");
    fsp.layout.dateBox = QStringLiteral("txtInvDate");
    // mid(0, 3) keeps the party, consignee and other details tabs and drops Custom Fields, in step
    // with customFields being off below.
    for (const HeaderTab& t : fourTabs(kCustomers).mid(0, 3)) fsp.layout.tabs.append({QString(), t.caption, -1});
    fsp.layout.tabLeftWraps = true;
    fsp.layout.tabDigitsFocus = true;
    fsp.charges.mode = ChargeMode::Charges;
    fsp.postings.regSign = QStringLiteral("S");
    // Set here directly, because this kind skips invoice() and so gets no posting rule or full
    // checks from it.
    fsp.charges.registerOnly = true;
    fsp.charges.roundingKept = true;
    fsp.printing.button = true;
    fsp.analysis = false;
    fsp.stored.customFields = false;
    fsp.loading.defaultLocation = false;
    fsp.loading.unitlessNarration = false;
    fsp.picks.item = ItemPick::Rates;
    fsp.loading.typeDefaults = false;
    fsp.loading.readsPostings = false;
    fsp.layout.lineHeaderHeight = 100;
    fsp.layout.chargeRowHeight = 300;
    fsp.numbering.box = QStringLiteral("txtInvNo");
    fsp.numbering.duplicateText = QStringLiteral("This Item already exists.");
    fsp.numbering.proposesTypedNumber = false;
    // Being unlisted does not hide the kind from has() and get(); the flag is only passed on to
    // KindRegistry.
    fsp.listed = false;
    all << fsp;

    // The vehicle invoice without vehicle and readings: its time and
    // location in the vehicle invoice's table.
    TradeDocKind pos = ppsp;
    // The copy brings along the code and form name of PPSP, so both have to be replaced. If the
    // code stayed, get() would find the earlier PPSP entry and never this one.
    pos.code = QStringLiteral("POS");
    pos.formName = QStringLiteral("frmPOS");
    pos.stored.extensionTable = QStringLiteral("TAB_PPSP");
    // Assigning replaces the seven columns copied from PPSP with these two; appending would keep
    // the readings and the vehicle.
    pos.stored.extensionColumns = {QStringLiteral("InvTime"), QStringLiteral("Location")};
    pos.checks.partyId = true;
    pos.listed = false;
    all << pos;
    return all;
}

ValidationWording wordingOf(Wording w)
{
    // The side word is put in place of %1. Sale gives "Select Sales Account for - ", Purchase
    // gives "Select Purchase Account for - "; the texts that end in a dash are openings for a name
    // to follow.
    const QString side = w == Wording::Sale ? QStringLiteral("Sales") : QStringLiteral("Purchase");
    ValidationWording v;
    v.lineNoAccount = QStringLiteral("Select account for Detail Narration.");
    v.lineAccountFor = QStringLiteral("Select %1 Account for - ").arg(side);
    v.lineNoRegister = QStringLiteral("Select %1 Register Column for Detail Narration.").arg(side);
    v.registerFor = QStringLiteral("Select %1 Register Column for - ").arg(side);
    // The one text that differs between the sides by more than the side word, so it is chosen
    // whole.
    v.chargeNoAccount =
        w == Wording::Sale ? QStringLiteral("Select account for this Charge.") : QStringLiteral("Select account for Charges.");
    v.chargeAccountFor = QStringLiteral("Select Account for - ");
    v.chargeNoRegister = QStringLiteral("Select %1 Register Column for this Charge.").arg(side);
    v.accountKey = QStringLiteral("Account");
    v.registerKey = QStringLiteral("SRegCol");
    return v;
}

}  // namespace

QString TradeDocKind::newPartyCaption() const
{
    // A kind that picks from Suppliers gets "Adding record to Supplier...".
    return QStringLiteral("Adding record to %1...").arg(partyTypeText());
}

QString TradeDocKind::partyTypeText() const
{
    // Goes by the party list, not by the party page: CBR picks from Suppliers and gives Supplier,
    // and any other list gives Customer.
    return picks.partyList == u"Suppliers" ? QStringLiteral("Supplier") : QStringLiteral("Customer");
}

QString TradeDocKind::analysisCode() const
{
    // An empty analysisKind means the kind stands for itself. EII names II there, so both return
    // II.
    return analysisKind.isEmpty() ? code : analysisKind;
}

const ValidationWording& TradeDocKind::validation() const
{
    // Both texts are built on the first call and kept until the program ends, so the returned
    // reference stays usable and later calls only choose between the two.
    static const ValidationWording sale = wordingOf(Wording::Sale);
    static const ValidationWording purchase = wordingOf(Wording::Purchase);
    return checks.wording == Wording::Sale ? sale : purchase;
}

namespace TradeDocKinds {

namespace {
// Registers the table's codes with the kinds' registry once the table is made.
QList<TradeDocKind> registered(QList<TradeDocKind> kinds)
{
    // Called from the initializer in all(), so the codes are added once. The charge mode decides
    // the kind of lines reported: QI gives Terms, II gives Charges, and a mode that is neither
    // gives None.
    for (const TradeDocKind& k : kinds)
        KindRegistry::add({k.code, KindFamily::Trading, k.formName,
                           k.charges.mode == ChargeMode::Terms     ? KindLines::Terms
                           : k.charges.mode == ChargeMode::Charges ? KindLines::Charges
                                                              : KindLines::None,
                           k.loading.ownCaption, k.analysisKind, k.listed});
    return kinds;
}
}  // namespace

const QList<TradeDocKind>& all()
{
    // The list is made once, on the first call, and never changes, so references handed out by
    // get() remain valid. Nothing called while it is being made may call all(), has() or get(),
    // because entering the initializer of a local static again is undefined behaviour.
    static const QList<TradeDocKind> kinds = registered(makeKinds());
    return kinds;
}

// The registry knows the trading kinds wherever this table is linked in.
[[maybe_unused]] const bool kRegistered = !all().isEmpty();

bool has(const QString& code)
{
    // The comparison is exact and respects case, so "ii" is not found. Use this test where a code
    // may belong to another family, since get() raises for it.
    for (const TradeDocKind& k : all())
        if (k.code == code) return true;
    return false;
}

const TradeDocKind& get(const QString& code)
{
    // Returns the entry in the table itself, not a copy; the first match wins, so codes must be
    // unique.
    for (const TradeDocKind& k : all())
        if (k.code == code) return k;
    // Raise must not return, because there is no kind to give back after it. An empty code ends
    // here too, as no entry has one.
    Raise(err::BadArgument, QStringLiteral("TradeDocKinds"),
          QStringLiteral("\"%1\" is no kind of trading document.").arg(code));
}

}  // namespace TradeDocKinds

}  // namespace ovik::documents
