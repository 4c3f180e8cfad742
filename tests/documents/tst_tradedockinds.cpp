/*
 * Checks the settings of the trade document kinds by flattening each kind into pipe-joined texts
 * and comparing them with expected ones. kinds_data spells its rows out by hand and kinds looks
 * each kind up by the row's name, while openingAndLineSwitches takes its rows from
 * TradeDocKinds::all for a second group of settings. The remaining tests mostly walk all kinds and
 * check settings that set one or two of them apart. A kind added without a row in kinds_data goes
 * unnoticed by kinds, but everyKindOnce fails until its code is listed.
 */
#include "DocumentForm.h"
#include "OvikError.h"
#include "TradeDocKind.h"

#include <QtTest>

using namespace ovik;
using namespace ovik::documents;

namespace {

// The header columns as letters: T A P C D Due R I W Y, "(NULL)" after P
// when the party is written as NULL.
QString headerLetters(const TradeDocKind& k)
{
    QStringList out;
    // The order of this list is the order of the letters in the result, whatever the order in
    // which a kind sets its flags. The kind PPSP therefore reads T A P C I D W Due.
    const std::pair<HeaderColumn, const char*> letters[] = {
        {HeaderColumn::Template, "T"}, {HeaderColumn::Account, "A"}, {HeaderColumn::Party, "P"},
        {HeaderColumn::PriceCat, "C"}, {HeaderColumn::Consignee, "I"}, {HeaderColumn::Delivery, "D"},
        {HeaderColumn::Words, "W"},    {HeaderColumn::DueDate, "Due"}, {HeaderColumn::Reference, "R"},
        {HeaderColumn::PartyType, "Y"}};
    for (const auto& [flag, letter] : letters) {
        if (!k.header.testFlag(flag)) continue;
        out << QString::fromLatin1(letter);
        // The mark is an element of its own, so the join puts a blank before it: IPR reads P
        // (NULL) Y.
        if (flag == HeaderColumn::Party && k.partyNull) out << QStringLiteral("(NULL)");
    }
    return out.join(u' ');
}

QString stockText(StockSign s) { return s == StockSign::PerGrid ? QStringLiteral("grid") : QStringLiteral("type"); }
QString chargeText(ChargeMode c)
{
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added mode; without a case of its own it would read as none.
    switch (c) {
    case ChargeMode::Charges: return QStringLiteral("charges");
    case ChargeMode::Terms: return QStringLiteral("terms");
    case ChargeMode::None: break;
    }
    return QStringLiteral("none");
}
QString postingText(PostingKind p)
{
    switch (p) {
    case PostingKind::Sales: return QStringLiteral("sales");
    case PostingKind::Purchase: return QStringLiteral("purchase");
    case PostingKind::Returns: return QStringLiteral("returns");
    case PostingKind::None: break;
    }
    return QStringLiteral("none");
}
QString roundOffText(RoundOffSide r)
{
    switch (r) {
    case RoundOffSide::Sale: return QStringLiteral("sale");
    case RoundOffSide::Purchase: return QStringLiteral("purchase");
    // No rounding reads as a dash, not as the word none that the posting and charge texts use, and
    // the expected rows follow that.
    case RoundOffSide::None: break;
    }
    return QStringLiteral("-");
}

}  // namespace

// Every kind's row as the kinds' table gives it.
class TstTradeDocKinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void kinds_data();
    void kinds();
    void everyKindOnce();
    void validationWording();
    void purchaseColumns();
    void exciseAlone();
    void plainNumberAlone();
    void unknownCode();
    void openingAndLineSwitches_data();
    void openingAndLineSwitches();
};

// The column names must match the QFETCH names in kinds, and the legends below give the order in
// which kinds joins its fields. A setting added to one of the joins needs its place in the legend
// and a value in each row.
void TstTradeDocKinds::kinds_data()
{
    // identity: code|form|caption|party page|party list|number|header|date box
    QTest::addColumn<QString>("identity");
    QTest::addColumn<QString>("extension");  // table: columns
    // lines: stock|charges|regSign|posting|line register|round-off|checks|wording|settle
    QTest::addColumn<QString>("lines");
    // commands: print|analysis|custom fields|new party button|no print format said|tab click name
    QTest::addColumn<QString>("commands");
    // switches: renumber on date|left wraps|party fill|locked cells loaded|unitless narration|address|formulas|
    //   own formulas|line fields required|reference in extension|digits focus the tabs|line heading twips|
    //   total on a new one
    QTest::addColumn<QString>("switches");
    QTest::addColumn<QString>("tabs");  // key:caption:icon, ...

    const QString inv = QStringLiteral("PONo,PODate,ChallanNo,ChallanDate");
    const QString ref = QStringLiteral("RefNo,RefDate");
    const QString chl = QStringLiteral("PONo,PODate,PartyCode");
    // Begins with a comma because it is appended to a first tab. The captions are compared letter
    // by letter, so their spelling here must be the table's own.
    const QString rest = QStringLiteral(", ConsineeDetails:Consinee Details:2, OtherDetails:Other Details:3, "
                                        "CustomFields:Custom Fields:4");
    const QString cust4 = QStringLiteral("CustomerDetails:Customer Details:0") + rest;
    const QString supp4 = QStringLiteral("SupplierDetails:Supplier Details:1") + rest;
    // A tab is written as key, caption and icon, so a leading colon means an empty key; the icon
    // of these tabs is -1.
    const QString returns =
        QStringLiteral(":Customer Details:-1, :Consinee Details:-1, :Other Details:-1, :Custom Fields:-1");
    // The name becomes the data tag, and kinds uses that tag as the code to look up, so it has to
    // be the exact code of a kind.
    auto row = [](const char* name, const QString& identity, const QString& extension, const QString& lines,
                  const QString& commands, const QString& switches, const QString& tabs) {
        QTest::newRow(name) << identity << extension << lines << commands << switches << tabs;
    };
    // Read against the legend, the lines text means: stock by type, charges, register sign S,
    // sales posting, no line register, sale round-off, full checks, sale wording, settled against
    // CBI. An empty setting still keeps its place between two bars, so sales is followed by two of
    // them.
    row("II", "II|frmII|Invoice Issue|Customer Details|Customers|N|T A P C D Due|txtDocDate", "TAB_II: " + inv,
        "type|charges|S|sales||sale|full|sale|CBI", "1|1|1||1|TabHead_Click", "1|0|all|0|1|B|1|0|1|0|0|400|1", cust4);
    row("IR", "IR|frmIR|Invoice Received|Supplier Details|Suppliers|N|T A P C D Due|txtDocDate", "TAB_IR: " + inv,
        "type|charges|P|purchase||purchase|full|purchase|CBR", "1|1|1||1|TabHead_Click", "1|0|all|0|1|B|1|0|1|0|0|400|1", supp4);
    // Unlike II, this one lets digits focus the tabs, has a line heading of 100 instead of 400 and
    // no total on a new one. The icon numbers do not follow the tabs' positions: they run 0, 2, 6,
    // 7, 3, 4.
    row("EII", "EII|frmEII|Excisable Invoice Issue|Customer Details|Customers|N|T A P C D Due|txtInvDate",
        "TAB_EII: " + inv +
            ",PartyCode,CommodityName,TariffHeadingNo,OrderConfimationRef,ModeOfTransport,RRGCNo,Insurance,"
            "BEDInWords,IssueDate,IssueTime,RemovalDate,RemovalTime,NotificationNo",
        "type|charges|S|sales||sale|full|sale|CBI", "1|1|1||1|TabHead_Click", "1|0|all|0|1|B|1|0|1|0|1|100|0",
        "CustomerDetails:Customer Details:0, ConsineeDetails:Consinee Details:2, "
        "OrderDetails:Order && Challan Details:6, ExciseDetails:Excise Details:7, OtherDetails:Other Details:3, "
        "CustomFields:Custom Fields:4");
    // Without tabs the last text is empty, and so is the party page in the identity. The line
    // register, empty for the kinds above, is Gross Amount here.
    row("PPSP", "PPSP|frmPPSP|INVOICE||Customers|N|T A P C I D W Due|txtInvDate",
        "TAB_PPSP: PrevReading,CurrReading,InvTime,TransMode,VehicleNo,Location,Average",
        "type|charges|S|sales|Gross Amount|sale|full|sale|", "1|0|0||1|TabHead_Click", "1|0|no due date|0|1|B|1|0|1|0|0|400|1", "");
    // The caption is a single blank, not an empty text, and the comparison tells the two apart.
    // This kind has charges and a sale round-off but no posting.
    row("SPSP", "SPSP|frmSPSP| ||Customers|N|T P C I D|txtInvDate",
        "TAB_SPSP: PrevReading,CurrReading,InvTime,TransMode,MDNNo", "type|charges|S|none||sale|header|sale|",
        "0|0|0||1|TabHead_Click", "0|0|price cat|0|0|B|1|0|1|0|0|400|1", "");
    row("QI", "QI|frmQI|Quotation Issued|Customer Details|Customers|N|T P C D Due R|txtDocDate", "TAB_QI: " + ref,
        "type|terms||none||-|header|sale|", "0|1|1||1|TabHead_TabClick", "0|0|price cat|0|0|S|0|0|0|0|0|400|1",
        "CustomerDetails:Customer Details:0, CustomFields:Custom Fields:4");
    // Apart from its own names, this row differs from QI only in the icon of the first tab, 1
    // instead of 0; the party list is Customers in both.
    row("QR", "QR|frmQR|Quotation Received|Customer Details|Customers|N|T P C D Due R|txtDocDate", "TAB_QR: " + ref,
        "type|terms||none||-|header|sale|", "0|1|1||1|TabHead_TabClick", "0|0|price cat|0|0|S|0|0|0|0|0|400|1",
        "CustomerDetails:Customer Details:1, CustomFields:Custom Fields:4");
    // The PO Issued's supplier page over the customers' list, as the kinds have it.
    row("POI", "POI|frmPOI|PO Issued|Supplier Details|Customers|N|P C D Due R|txtOrderDate", "TAB_POI: " + ref,
        "type|none||none||-|header|sale|", "1|1|1||1|TabHead_Click", "0|0|price cat|0|0|S|1|1|0|1|0|400|1", supp4);
    row("POR", "POR|frmPOR|PO Received|Customer Details|Customers|N|P C D Due R|txtOrderDate", "TAB_POR: " + ref,
        "type|none||none||-|header|sale|", "1|1|1||1|TabHead_TabClick", "0|0|price cat|0|0|S|1|1|0|1|0|400|1", cust4);
    // The four challans are the only kinds with 0 for the missing print format message. They also
    // load locked cells, which apart from them only the two returns do.
    row("CBI", "CBI|frmCBI|Challan Issued|Customer Details|Customers|N|P C D Due R|txtChallanDate", "TAB_CBI: " + chl,
        "type|none||none||-|header|sale|POR", "1|1|1||0|TabHead_Click", "0|0|price cat|1|0|S|0|0|0|0|0|100|1", cust4);
    row("CBR", "CBR|frmCBR|Challan Received|Supplier Details|Suppliers|N|P C D Due R|txtChallanDate",
        "TAB_CBR: " + chl, "type|none||none||-|header|sale|POI", "1|1|1||0|TabHead_Click", "0|0|price cat|1|0|S|0|0|0|0|0|100|1", supp4);
    // The non billable pair swaps sides against CBI and CBR: the issued one takes Suppliers and
    // settles against POI, the received one takes Customers and settles against POR. Copying a row
    // from the billable pair would get this wrong.
    row("CNBI", "CNBI|frmCNBI|Challan (Non Billable) Issued|Supplier Details|Suppliers|N|P C D Due R|txtChallanDate",
        "TAB_CNBI: " + chl, "type|none||none||-|header|sale|POI", "1|1|1||0|TabHead_TabClick", "0|0|price cat|1|0|S|0|0|0|0|0|100|1", supp4);
    row("CNBR", "CNBR|frmCNBR|Challan (Non Billable) Received|Customer Details|Customers|N|P C D Due R|txtChallanDate",
        "TAB_CNBR: " + chl, "type|none||none||-|header|sale|POR", "1|1|1||0|TabHead_TabClick", "0|0|price cat|1|0|S|0|0|0|0|0|100|1", cust4);
    row("SR", "SR|frmSR|Sales Return||Customers|N|P C D Due R|txtDocDate", "TAB_SR: " + chl,
        "type|none||returns||-|line accounts|sale|POR", "0|1|1||1|TabHead_Click", "0|1|price cat|1|0|S|1|0|1|0|0|400|1", returns);
    // Only the wording is on the purchase side here. The party list stays Customers and the
    // settling stays with POR, as in SR, and the purchase item columns are checked in
    // purchaseColumns.
    row("PR", "PR|frmPR|Purchase Return||Customers|N|P C D Due R|txtDocDate", "TAB_PR: " + chl,
        "type|none||returns||-|line accounts|purchase|POR", "0|1|1||1|TabHead_Click", "0|1|price cat|1|0|S|1|0|1|0|0|400|1", returns);
    // The stock sign comes from the grid for this kind and the two after it, which also share the
    // small n for the number style and the New... button.
    row("IPR", "IPR|frmIPR|Item Production||Customers|n|P (NULL) Y|txtDocDate", "TAB_IPR: BOMID,ItemID,Quantity,Unit",
        "grid|none||none||-|header|sale|", "0|1|0|New...|1|TabHead_Click", "0|0|price cat|0|1|B|1|0|1|0|0|400|1", "");
    row("IUN", "IUN|frmIUN|Item Unassemble||Customers|n|P (NULL) Y|txtDocDate", "TAB_IUN: BOMID,ItemID,Quantity,Unit",
        "grid|none||none||-|header|sale|", "0|1|0|New...|1|TabHead_Click", "0|0|price cat|0|1|B|1|0|1|0|0|400|1", "");
    // Close to the two rows above, with two differences to keep: the extension has BOMNo where
    // they have BOMID, and the party is not written as NULL.
    row("SJV", "SJV|frmSJV|Stock Journal||Customers|n|P Y|txtDocDate", "TAB_SJV: BOMNo,ItemID,Quantity,Unit",
        "grid|none||none||-|header|sale|", "0|1|0|New...|1|TabHead_Click", "0|0|price cat|0|1|B|1|0|1|0|0|400|1", "");
    // Outside the document types' kinds: its readings in the vehicle invoice's table.
    row("FSP", "FSP|frmFSP|FSP|Customer Details|Customers|n|T P C I D|txtInvDate",
        "TAB_PPSP: PrevReading,CurrReading,InvTime,TransMode,VehicleNo", "type|charges|S|none||-|header|sale|",
        "1|0|0||1|TabHead_Click", "0|1|price cat|0|0|B|1|0|1|0|1|100|1",
        ":Customer Details:-1, :Consinee Details:-1, :Other Details:-1");
    // The vehicle invoice's row without the vehicle and readings.
    row("POS", "POS|frmPOS|INVOICE||Customers|N|T A P C I D W Due|txtInvDate", "TAB_PPSP: InvTime,Location",
        "type|charges|S|sales|Gross Amount|sale|full|sale|", "1|0|0||1|TabHead_Click",
        "1|0|no due date|0|1|B|1|0|1|0|0|400|1", "");
}

void TstTradeDocKinds::kinds()
{
    QFETCH(QString, identity);
    QFETCH(QString, extension);
    QFETCH(QString, lines);
    QFETCH(QString, commands);
    QFETCH(QString, switches);
    QFETCH(QString, tabs);
    // The data tag is the code. A failing QCOMPARE ends the function for that row, so a difference
    // in the identity hides any later ones until it is settled.
    const TradeDocKind& k = TradeDocKinds::get(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(QStringList({k.code, k.formName, k.caption, k.partyPage, k.partyList,
                          k.number == NumberStyle::Full ? QStringLiteral("N") : QStringLiteral("n"), headerLetters(k),
                          k.dateBox})
                 .join(u'|'),
             identity);
    QCOMPARE(k.extensionTable + QStringLiteral(": ") + k.extensionColumns.join(u','), extension);
    // Any extent other than Full and Header reads as line accounts, so a new extent would need a
    // branch of its own to be told apart.
    const QString checks = k.checks == CheckExtent::Full     ? QStringLiteral("full")
                           : k.checks == CheckExtent::Header ? QStringLiteral("header")
                                                             : QStringLiteral("line accounts");
    QCOMPARE(QStringList({stockText(k.stock), chargeText(k.charges), k.regSign, postingText(k.posting), k.lineRegister,
                          roundOffText(k.roundOff), checks,
                          k.wording == Wording::Sale ? QStringLiteral("sale") : QStringLiteral("purchase"),
                          k.settleAgainst})
                 .join(u'|'),
             lines);
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QCOMPARE(QStringList({flag(k.print), flag(k.analysis), flag(k.customFields), k.newPartyButton,
                          flag(k.noFormatSaid), k.tabClickName})
                 .join(u'|'),
             commands);
    const QString fill = k.partyFill == PartyFill::All         ? QStringLiteral("all")
                         : k.partyFill == PartyFill::NoDueDate ? QStringLiteral("no due date")
                                                               : QStringLiteral("price cat");
    // Only the first letter of the party address setting is compared, B or S in the expected rows;
    // a change further along in that text would pass.
    QCOMPARE(QStringList({flag(k.renumberOnDate), flag(k.tabLeftWraps), fill, flag(k.loadLockedCells),
                          flag(k.unitlessNarration), k.partyAddress.left(1),
                          flag(k.lineFormulas), flag(k.ownLineFormulas), flag(k.lineFieldsRequired),
                          flag(k.extensionReference), flag(k.tabDigitsFocus),
                          QString::number(k.lineHeaderHeight), flag(k.totalOnNew)})
                 .join(u'|'),
             switches);
    QStringList shownTabs;
    for (const HeaderTab& t : k.tabs) shownTabs << QStringLiteral("%1:%2:%3").arg(t.key, t.caption).arg(t.icon);
    QCOMPARE(shownTabs.join(QStringLiteral(", ")), tabs);

    // The type follows the party list, not the page caption. POI shows a Supplier Details page
    // over the Customers list, so its type is Customer and its caption Adding record to
    // Customer...
    const QString type = k.partyList == u"Suppliers" ? QStringLiteral("Supplier") : QStringLiteral("Customer");
    QCOMPARE(k.partyTypeText(), type);
    QCOMPARE(k.newPartyCaption(), QStringLiteral("Adding record to ") + type + QStringLiteral("..."));
}

void TstTradeDocKinds::everyKindOnce()
{
    QStringList codes;
    for (const TradeDocKind& k : TradeDocKinds::all()) codes << k.code;
    // One comparison of the whole list covers presence, duplicates and order at once, so a kind
    // moved within the table fails here as well.
    QCOMPARE(codes, (QStringList{"II", "IR", "EII", "PPSP", "SPSP", "QI", "QR", "POI", "POR", "CBI", "CBR", "CNBI",
                                 "CNBR", "SR", "PR", "IPR", "IUN", "SJV", "FSP", "POS"}));
    QVERIFY(TradeDocKinds::has(QStringLiteral("CNBR")));
    // Every kind but the variants no document type list names is one of the
    // browser's.
    for (const QString& code : codes) QCOMPARE(IsDocumentKind(code), code != u"FSP" && code != u"POS");
    // Codes are case sensitive: II is a kind and ii is not.
    QVERIFY(!TradeDocKinds::has(QStringLiteral("ii")));
}

void TstTradeDocKinds::validationWording()
{
    // The line's and the charge's texts, in the order the checks say them.
    auto texts = [](const ValidationWording& w) {
        return QStringList{w.lineNoAccount,   w.lineAccountFor,   w.lineNoRegister,  w.registerFor,
                           w.chargeNoAccount, w.chargeAccountFor, w.chargeNoRegister};
    };
    const ValidationWording& sale = TradeDocKinds::get(QStringLiteral("II")).validation();
    QCOMPARE(texts(sale), (QStringList{"Select account for Detail Narration.", "Select Sales Account for - ",
                                       "Select Sales Register Column for Detail Narration.",
                                       "Select Sales Register Column for - ", "Select account for this Charge.",
                                       "Select Account for - ", "Select Sales Register Column for this Charge."}));
    const ValidationWording& purchase = TradeDocKinds::get(QStringLiteral("IR")).validation();
    // The two sets differ by more than the words Sales and Purchase: a charge without account says
    // "this Charge" on the sale side and "Charges" here. One set can't be made from the other by
    // replacing a word.
    QCOMPARE(texts(purchase), (QStringList{"Select account for Detail Narration.", "Select Purchase Account for - ",
                                           "Select Purchase Register Column for Detail Narration.",
                                           "Select Purchase Register Column for - ", "Select account for Charges.",
                                           "Select Account for - ", "Select Purchase Register Column for this Charge."}));
    // The key suffixes stay on both sides.
    for (const ValidationWording* w : {&sale, &purchase}) {
        QCOMPARE(w->accountKey, QStringLiteral("Account"));
        QCOMPARE(w->registerKey, QStringLiteral("SRegCol"));
    }
}

// The purchase invoice and the purchase return take the items' purchase
// columns, the invoice alone the templates' (the return has no charges);
// every other kind their sales ones.
void TstTradeDocKinds::purchaseColumns()
{
    for (const TradeDocKind& k : TradeDocKinds::all()) {
        const bool purchase = k.code == u"IR" || k.code == u"PR";
        QCOMPARE(k.itemAccount, purchase ? QStringLiteral("PAccID") : QStringLiteral("SAccID"));
        QCOMPARE(k.itemRegister, purchase ? QStringLiteral("PRegCol") : QStringLiteral("SRegCol"));
        // The purchase return counts as purchase for the two item columns above but not here, so
        // this line tests for IR alone instead of using the flag.
        QCOMPARE(k.chargeSide == settings::ChargeSide::Purchase, k.code == u"IR");
    }
}

// The excise invoice alone asks for an item's account that is gone and
// keeps a charge in words in its extension row.
void TstTradeDocKinds::exciseAlone()
{
    for (const TradeDocKind& k : TradeDocKinds::all()) {
        const bool excise = k.code == u"EII";
        // Comparing with the flag checks both directions: the excise invoice must have the
        // setting, and another kind that gains it fails too.
        QCOMPARE(k.goneAccountAsks, excise);
        // QString treats a null and an empty text as equal, so the other kinds may hold either.
        QCOMPARE(k.wordsColumn, excise ? QStringLiteral("BEDInWords") : QString());
        QCOMPARE(k.wordsCharge, excise ? QStringLiteral("EXCISE") : QString());
        // The column must be among those of the extension row, or the charge in words would have
        // no place in the list of columns kept there.
        if (excise) QVERIFY(k.extensionColumns.contains(k.wordsColumn));
    }
}

// The variant with a plain invoice number: the checks name its box and
// their own message, a new one's typed number starts empty, its charge
// rows keep the rounding of their register column.
void TstTradeDocKinds::plainNumberAlone()
{
    for (const TradeDocKind& k : TradeDocKinds::all()) {
        const bool plain = k.code == u"FSP";
        QCOMPARE(k.numberBox, plain ? QStringLiteral("txtInvNo") : QStringLiteral("txtDocNo"));
        // The usual text is also the one that the shared store's test expects in the message box
        // when a MANUAL number is refused, so a change of wording touches both.
        QCOMPARE(k.duplicateText, plain ? QStringLiteral("This Item already exists.")
                                        : QStringLiteral("This Document Number already exists."));
        QCOMPARE(k.proposesTypedNumber, !plain);
        QCOMPARE(k.chargeRoundingKept, plain);
        // The variant without vehicle refuses a party name without its id.
        QCOMPARE(k.checkPartyId, k.code == u"POS");
    }
}

void TstTradeDocKinds::unknownCode()
{
    // Stays false when get returns normally and also when the exception's description leaves out
    // the code, so the test wants both the refusal and the name of what was asked for.
    bool raised = false;
    try {
        TradeDocKinds::get(QStringLiteral("PAY"));
    } catch (const OvikException& e) {
        raised = e.info().description.contains(QStringLiteral("PAY"));
    }
    QVERIFY(raised);
}

void TstTradeDocKinds::openingAndLineSwitches_data()
{
    // unit list on any line|rates-only pick|type defaults|own caption|reads
    // postings|charge register alone|header account id checked|line row,
    // charge row, charge header heights|default location|rates without a
    // price category|a NULL lock ignored
    QTest::addColumn<QString>("switches");
    const QStringList challans{"CBI", "CBR", "CNBI", "CNBR"};
    // The rows are made from the table itself, so a new kind gets one without being listed here
    // and is measured against the last, general text unless it is given a branch.
    for (const TradeDocKind& k : TradeDocKinds::all()) {
        // The three heights form one field, parted by commas, so each text has eleven fields. The
        // general text at the end serves II, IR, QI, POI, POR, IPR, IUN and SJV. QR departs from
        // it only in the tenth field, rates without a price category, and the two returns only in
        // the ninth, the default location.
        const char* s = k.code == u"PPSP" || k.code == u"POS" ? "1|0|1|1|1|0|1|275,275,0|1|0|0"
                        : k.code == u"SPSP"        ? "1|1|0|0|0|1|0|310,300,300|1|0|0"
                        : k.code == u"EII"         ? "0|0|1|0|1|0|0|500,275,0|1|0|0"
                        : k.code == u"FSP"         ? "0|1|0|0|0|1|0|400,300,0|0|0|0"
                        : challans.contains(k.code) ? "1|1|0|0|0|0|0|400,275,0|0|1|1"
                        : k.code == u"QR"          ? "0|0|1|0|1|0|0|400,275,0|1|1|0"
                        : k.code == u"SR" || k.code == u"PR" ? "0|0|1|0|1|0|0|400,275,0|0|0|0"
                                                              : "0|0|1|0|1|0|0|400,275,0|1|0|0";
        QTest::newRow(qPrintable(k.code)) << QString::fromLatin1(s);
    }
}

void TstTradeDocKinds::openingAndLineSwitches()
{
    const TradeDocKind& k = TradeDocKinds::get(QString::fromLatin1(QTest::currentDataTag()));
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    QFETCH(QString, switches);
    // The order here must stay that of the legend in the data function. The item pick is an enum,
    // and any value other than Rates reads as 0.
    QCOMPARE(QStringList({flag(k.unitListOnAnyLine), flag(k.itemPick == ItemPick::Rates), flag(k.typeDefaults),
                          flag(k.ownCaption), flag(k.readsPostings), flag(k.chargeRegisterOnly),
                          flag(k.checkHeaderAccountId),
                          QStringLiteral("%1,%2,%3").arg(k.lineRowHeight).arg(k.chargeRowHeight).arg(k.chargeHeaderHeight),
                          flag(k.defaultLocation), flag(k.ratesWithoutPriceCat), flag(k.nullLockIgnored)})
                 .join(u'|'),
             switches);
}

// Supplies the program's main. The include after it brings in the code moc generates, which is
// needed here because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstTradeDocKinds)
#include "tst_tradedockinds.moc"
