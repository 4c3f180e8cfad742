#include "Statements.h"

#include "model/Control.h"
#include "model/Section.h"
#include "model/enums.h"

namespace ovik::reports::shipped {

namespace {

// A4 upright with half-inch margins, in twips.
constexpr double kMargin = 720;
constexpr double kWidth = 11906 - 2 * kMargin;
constexpr double kLine = 270;
// The blank a column leaves at its right, so that a right-aligned figure
// and the next column's text never run together.
constexpr double kGutter = 120;
const QString kAmount = QStringLiteral("#,##0.00");
const QString kBalance = QStringLiteral("#,##0.00 Dr;#,##0.00 Cr;0.00");
const QString kQuantity = QStringLiteral("#,##0.000");
const QString kDate = QStringLiteral("dd/MM/yyyy");

// The names the placeholders give the parameters dialog.
const QString kAccount = QStringLiteral("Account");
const QString kFromDate = QStringLiteral("FromDate");
const QString kToDate = QStringLiteral("ToDate");
const QString kAsOnDate = QStringLiteral("AsOnDate");

QString placeholder(const QString& name)
{
    return QStringLiteral("<%") + name + QStringLiteral("|%>");
}

// A column of a statement: its caption in the page header, its field in
// the detail.
struct Column {
    QString name, caption, dataField;
    double width;
    QString format = {};
    bool grows = false;
};

// The layout every statement shares: the company's name and the title at
// the top of each page, a line of what it covers under them, the columns'
// captions over a rule, and "Page n of m" at the foot.
class Statement {
public:
    explicit Statement(const QString& title) : r_(rk::Report::newBlank())
    {
        rk::PageSettings& p = r_->pageSettings();
        p.set(u"PaperSize", int(rk::PaperA4));
        p.set(u"Orientation", int(rk::Portrait));
        for (const auto* m : {u"LeftMargin", u"RightMargin", u"TopMargin", u"BottomMargin"}) p.set(QStringView(m), kMargin);
        r_->set(u"PrintWidth", kWidth);
        r_->set(u"DocumentName", title);

        rk::Section& ph = pageHeader();
        ph.set(u"Height", 0.0);
        rk::Control& company = field(ph, u"txtCompany"_qs, u"Company"_qs, 0, kWidth, 0);
        company.set(u"FontSize", 14.0);
        company.set(u"FontBold", true);
        company.set(u"Height", 360.0);
        rk::Control& t = label(ph, u"lblTitle"_qs, title, 0, kWidth, 400, true);
        t.set(u"FontSize", 12.0);
        t.set(u"Height", 300.0);
        grow(ph, 700);

        detail().set(u"Height", 0.0);
        // Its data control first, as a designed report holds it: the
        // builder puts the query there, and the stored controls keep their
        // places after it.
        detail().add(rk::className(rk::Kind::DataControl)).set(u"Name", u"DataControl1"_qs);

        rk::Section& pf = r_->section(u"PageFooter");
        pf.set(u"Height", 0.0);
        rk::Control& page = field(pf, u"txtPage"_qs, u"=\"Page \" & rpt.PageNumber & \" of \" & rpt.PageCount"_qs, 0,
                                  kWidth, 60);
        page.set(u"Alignment", int(rk::AlignRight));
    }

    rk::Section& pageHeader() { return r_->section(u"PageHeader"); }
    rk::Section& detail() { return r_->section(u"Detail"); }

    // A line of what the statement covers under the title: label, field,
    // label, field … left to right.
    void covers(const QList<std::pair<QString, QString>>& parts)
    {
        double left = 0;
        int n = 0;
        for (const auto& [caption, dataField] : parts) {
            ++n;
            if (!caption.isEmpty()) {
                label(pageHeader(), u"lblCovers%1"_qs.arg(n), caption, left, 900, 760);
                left += 900;
            }
            if (!dataField.isEmpty()) {
                field(pageHeader(), u"txtCovers%1"_qs.arg(n), dataField, left, 1200, 760, kDate);
                left += 1200;
            }
        }
    }

    // The captions over their rule in the page header, the fields in the detail.
    void columns(const QList<Column>& cols)
    {
        constexpr double top = 1100;
        double left = 0;
        for (const Column& c : cols) {
            const bool right = c.format.startsWith(u'#');
            rk::Control& cap = label(pageHeader(), u"lbl"_qs + c.name, c.caption, left, c.width - kGutter, top, true);
            if (right) cap.set(u"Alignment", int(rk::AlignRight));
            if (!c.dataField.isEmpty()) {
                rk::Control& f = field(detail(), u"txt"_qs + c.name, c.dataField, left, c.width - kGutter, 0, c.format);
                if (c.grows) f.set(u"CanGrow", true);
            }
            left += c.width;
        }
        rule(pageHeader(), u"linCaptions"_qs, top + kLine + 30);
    }

    // The left edge of a column by its name.
    static double leftOf(const QList<Column>& cols, const QString& name)
    {
        double left = 0;
        for (const Column& c : cols) {
            if (c.name == name) return left;
            left += c.width;
        }
        return 0;
    }
    static double widthOf(const QList<Column>& cols, const QString& name)
    {
        for (const Column& c : cols)
            if (c.name == name) return c.width - kGutter;
        return 0;
    }

    // A group pair inside the groups added so far, the header keyed on
    // dataField, repeated at the top of each page of its group.
    rk::Section& addGroup(const QString& header, const QString& footer, const QString& dataField)
    {
        rk::Section& h = r_->addSection(header, r_->sectionIndex(u"Detail"), rk::GroupHeader);
        h.set(u"DataField", dataField);
        h.set(u"Height", 0.0);
        h.set(u"Repeat", int(rk::RepeatOnPage));
        if (!footer.isEmpty()) r_->addSection(footer, r_->sectionIndex(u"Detail") + 1, rk::GroupFooter).set(u"Height", 0.0);
        return h;
    }

    rk::Section& reportFooter()
    {
        const int i = r_->sectionIndex(u"ReportFooter");
        if (i >= 0) return r_->section(i);
        // Before the page footer, where the builder of stored layouts puts it.
        rk::Section& s = r_->addSection(u"ReportFooter"_qs, r_->sectionIndex(u"PageFooter"), rk::ReportFooter);
        s.set(u"Height", 0.0);
        return s;
    }

    rk::Control& label(rk::Section& s, const QString& name, const QString& caption, double left, double width,
                       double top = 0, bool bold = false)
    {
        rk::Control& c = text(s, rk::Kind::Label, name, left, width, top);
        c.set(u"Caption", caption);
        c.set(u"FontBold", bold);
        return c;
    }

    rk::Control& field(rk::Section& s, const QString& name, const QString& dataField, double left, double width,
                       double top = 0, const QString& format = {})
    {
        rk::Control& c = text(s, rk::Kind::Field, name, left, width, top);
        c.set(u"DataField", dataField);
        if (!format.isEmpty()) c.set(u"OutputFormat", format);
        if (format.startsWith(u'#')) c.set(u"Alignment", int(rk::AlignRight));
        return c;
    }

    // A sum of dataField under its column: over the group its header names,
    // or all rows when group is empty; running, it shows the sum so far.
    rk::Control& sum(rk::Section& s, const QString& name, const QString& dataField, const QString& group, double left,
                     double width, double top, const QString& format = kAmount)
    {
        rk::Control& c = field(s, name, dataField, left, width, top, format);
        c.set(u"FontBold", true);
        c.set(u"SummaryType", int(group.isEmpty() ? rk::GrandTotal : rk::SubTotal));
        if (!group.isEmpty()) {
            c.set(u"SummaryGroup", group);
            c.set(u"SummaryRunning", int(rk::RunningGroup));
        }
        return c;
    }

    // A thin rule across the page.
    void rule(rk::Section& s, const QString& name, double top)
    {
        rk::Control& l = s.add(rk::className(rk::Kind::Line));
        l.set(u"Name", name);
        l.set(u"X1", 0.0);
        l.set(u"Y1", top);
        l.set(u"X2", kWidth);
        l.set(u"Y2", top);
        grow(s, top + 30);
    }

    std::unique_ptr<rk::Report> take() { return std::move(r_); }

private:
    rk::Control& text(rk::Section& s, rk::Kind kind, const QString& name, double left, double width, double top)
    {
        rk::Control& c = s.add(rk::className(kind));
        c.set(u"Name", name);
        c.set(u"Left", left);
        c.set(u"Top", top);
        c.set(u"Width", width);
        c.set(u"Height", kLine);
        c.set(u"FontName", u"Arial"_qs);
        c.set(u"FontSize", 9.0);
        grow(s, top + kLine);
        return c;
    }

    static void grow(rk::Section& s, double bottom)
    {
        if (s.get(u"Height").toDouble() < bottom + 30) s.set(u"Height", bottom + 30);
    }

    std::unique_ptr<rk::Report> r_;
};

// A column of the statement, by its table's alias and field, under its caption.
QueryField column(const QString& table, const QString& field, const QString& caption, qint32 orderBy = 0)
{
    return {table, field, caption, orderBy};
}

// A worked-out column of the statement; the formula names its caption.
QueryField formula(const QString& text)
{
    QueryField f;
    f.Formula = text;
    return f;
}

// The definitions shared by placeholder name: typed in the dialog's General
// grid, where the list key offers the accounts, or the year's first or
// last day.
QList<Parameter> sharedParameters()
{
    return {{FirstShippedId + 1, 0, kAccount, u"Account"_qs, u"TEXT"_qs, 1,
             u"SELECT Name FROM TAB_AccMst ORDER BY Name"_qs},
            {FirstShippedId + 2, 0, kFromDate, u"From Date"_qs, u"DATE"_qs, 2, u"SELECT C_FYStart FROM COMP"_qs},
            {FirstShippedId + 3, 0, kToDate, u"To Date"_qs, u"DATE"_qs, 3, u"SELECT C_FYEnd FROM COMP"_qs},
            {FirstShippedId + 4, 0, kAsOnDate, u"As On Date"_qs, u"DATE"_qs, 4, u"SELECT C_FYEnd FROM COMP"_qs}};
}

// A report's own row of a shared parameter, under its own id: the dialog
// will not hand the report on without a value for it.
Parameter required(const QString& name, qint32 id)
{
    for (Parameter p : sharedParameters())
        if (p.ParamName == name) {
            p.ParamID = id;
            p.IsRequired = true;
            return p;
        }
    return {};
}

// A statement's catalogue row and the first of its query rows, which
// holds its whole FROM.
ShippedReport statement(qint32 id, const QString& name, const QString& category, QueryField first, const QString& source)
{
    ShippedReport r;
    r.RptID = id;
    r.RptName = r.RptCaption = name;
    r.Category = category;
    first.FromTab = source;
    r.query = {first};
    return r;
}

QueryField companyName()
{
    return formula(u"(SELECT C_Name FROM COMP) AS [Company]"_qs);
}

// The sign of a posting as a number: debits add, credits take off.
const QString kSigned = QStringLiteral("CASE WHEN P.AccSign = 'Dr' THEN P.Amount ELSE -P.Amount END");

// ---------------------------------------------------------------------
// Account Ledger: per account chosen, a first row of its opening (the
// opening balances and every posting dated before the from date), then
// each posting of the period by date and document. X is the accounts
// chosen, D the period: named first, so that the dialog asks for them in
// that order. The rows are put in order inside L, which holds only what
// the order needs (each value worked out once), and the statement around
// it names each row's document and its other account as the rows are
// read: a long ledger's first page comes without all its rows worked out
// first. Two postings of one account in one document stand debit first,
// then by amount.

QString ledgerSource()
{
    const QString accounts =
        u"(SELECT A.TabSrNo AS AccID, A.Name AS Account FROM TAB_AccMst A WHERE A.Name IN ("_qs + placeholder(kAccount) +
        u")) X"_qs;
    const QString period = u"(SELECT DATE("_qs + placeholder(kFromDate) + u") AS FromDate, DATE("_qs +
                           placeholder(kToDate) + u") AS ToDate) D"_qs;
    const QString opening =
        u"SELECT O.AccID AS AccID, O.Account AS Account, 0 AS Sort, O.FromDate AS DocDate, 0 AS DocID, '' AS AccSign, "
        "0 AS Amount, O.Net AS Net, O.FromDate AS FromDate, O.ToDate AS ToDate "
        "FROM (SELECT X.AccID, X.Account, D.FromDate, D.ToDate, COALESCE((SELECT ROUND(SUM("_qs +
        kSigned +
        u"), 4) FROM ACCPST P LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID WHERE P.AccID = X.AccID "
        "AND (P.DocID = 0 OR H.DocDate < D.FromDate)), 0) AS Net FROM "_qs +
        accounts + u" CROSS JOIN "_qs + period + u") O"_qs;
    const QString postings =
        u"SELECT X.AccID, X.Account, 1, H.DocDate, P.DocID, P.AccSign, P.Amount, "_qs + kSigned +
        u", D.FromDate, D.ToDate FROM "_qs + accounts + u" CROSS JOIN "_qs + period +
        u" INNER JOIN ACCPST P ON P.AccID = X.AccID INNER JOIN TAB_DOCHdr H ON H.TABSrNo = P.DocID "
        "WHERE P.DocID <> 0 AND H.DocDate >= D.FromDate AND H.DocDate <= D.ToDate"_qs;
    return u'(' + opening + u" UNION ALL "_qs + postings +
           u" ORDER BY Account, AccID, Sort, DocDate, DocID, AccSign DESC, Amount) L"_qs;
}

// Of a row of L: its amount on its side (the opening's net on the side it
// stands); its document's type and number; the other account of the
// document (the largest posting on the other side), else its own
// narration.
const QString kLedgerType = QStringLiteral(
    "CASE WHEN L.Sort = 0 THEN 'Opening Balance' ELSE (SELECT D.DocName FROM DOCs D WHERE D.TabSrNo = L.DocID) END "
    "AS [Type]");
const QString kLedgerDebit = QStringLiteral("CASE WHEN L.Net > 0 THEN L.Net END AS [Debit]");
const QString kLedgerCredit = QStringLiteral("CASE WHEN L.Net < 0 THEN -L.Net END AS [Credit]");
const QString kLedgerNumber = QStringLiteral("(SELECT D.FDocNo FROM DOCs D WHERE D.TabSrNo = L.DocID) AS [Number]");
const QString kLedgerParticulars = QStringLiteral(
    "CASE WHEN L.Sort = 0 THEN '' ELSE COALESCE((SELECT C.Name FROM ACCPST Q INNER JOIN TAB_AccMst C ON C.TabSrNo = Q.AccID "
    "WHERE Q.DocID = L.DocID AND Q.AccSign <> L.AccSign ORDER BY Q.Amount DESC, Q.SrNo LIMIT 1), (SELECT MAX(P.Narration) "
    "FROM ACCPST P WHERE P.DocID = L.DocID AND P.AccID = L.AccID AND P.AccSign = L.AccSign AND P.Amount = L.Amount), '') "
    "END AS [Particulars]");

ShippedReport accountLedger()
{
    ShippedReport r = statement(AccountLedgerId, u"Account Ledger"_qs, u"Accounts"_qs,
                                column(u"L"_qs, u"Account"_qs, u"Account"_qs), ledgerSource());
    // No order of its own: L's is the order.
    r.query += QList<QueryField>{column(u"L"_qs, u"AccID"_qs, u"AccID"_qs),
                                 column(u"L"_qs, u"DocDate"_qs, u"Date"_qs),
                                 formula(kLedgerType),
                                 formula(kLedgerNumber),
                                 formula(kLedgerParticulars),
                                 formula(kLedgerDebit),
                                 formula(kLedgerCredit),
                                 column(u"L"_qs, u"Net"_qs, u"Net"_qs),
                                 column(u"L"_qs, u"FromDate"_qs, u"From Date"_qs),
                                 column(u"L"_qs, u"ToDate"_qs, u"To Date"_qs),
                                 companyName()};
    r.parameters = {required(kAccount, FirstShippedId + 11), required(kFromDate, FirstShippedId + 12),
                    required(kToDate, FirstShippedId + 13)};
    r.layout = [] {
        Statement s(u"Account Ledger"_qs);
        s.covers({{u"From"_qs, u"From Date"_qs}, {u"to"_qs, u"To Date"_qs}});
        const QList<Column> cols = {{u"Date"_qs, u"Date"_qs, u"Date"_qs, 1150, kDate},
                                    {u"Type"_qs, u"Type"_qs, u"Type"_qs, 1500, {}, true},
                                    {u"Number"_qs, u"Number"_qs, u"Number"_qs, 1000},
                                    {u"Particulars"_qs, u"Particulars"_qs, u"Particulars"_qs, 2116, {}, true},
                                    {u"Debit"_qs, u"Debit"_qs, u"Debit"_qs, 1400, kAmount},
                                    {u"Credit"_qs, u"Credit"_qs, u"Credit"_qs, 1400, kAmount},
                                    {u"Balance"_qs, u"Balance"_qs, {}, 1900, kAmount}};
        s.columns(cols);
        rk::Section& h = s.addGroup(u"ghAccount"_qs, u"gfAccount"_qs, u"AccID"_qs);
        rk::Control& acc = s.field(h, u"txtAccount"_qs, u"Account"_qs, 0, kWidth, 60);
        acc.set(u"FontBold", true);
        const auto left = [&](const char* c) { return Statement::leftOf(cols, QString::fromLatin1(c)); };
        const auto width = [&](const char* c) { return Statement::widthOf(cols, QString::fromLatin1(c)); };
        // The running balance: the sum of the signed amounts so far, the opening first.
        rk::Control& balance =
            s.sum(s.detail(), u"txtBalance"_qs, u"Net"_qs, u"ghAccount"_qs, left("Balance"), width("Balance"), 0, kBalance);
        balance.set(u"FontBold", false);
        rk::Section& f = s.detail().report()->section(u"gfAccount");
        s.rule(f, u"linTotals"_qs, 30);
        s.label(f, u"lblTotal"_qs, u"Total"_qs, left("Particulars"), width("Particulars"), 90, true);
        s.sum(f, u"txtTotalDebit"_qs, u"Debit"_qs, u"ghAccount"_qs, left("Debit"), width("Debit"), 90);
        s.sum(f, u"txtTotalCredit"_qs, u"Credit"_qs, u"ghAccount"_qs, left("Credit"), width("Credit"), 90);
        s.label(f, u"lblClosing"_qs, u"Closing Balance"_qs, left("Particulars"), width("Particulars"), 90 + kLine, true);
        s.sum(f, u"txtClosing"_qs, u"Net"_qs, u"ghAccount"_qs, left("Balance"), width("Balance"), 90 + kLine, kBalance);
        f.set(u"Height", f.get(u"Height").toDouble() + 150);
        return s.take();
    };
    return r;
}

// ---------------------------------------------------------------------
// Trial Balance: each account's balance as on the date (its opening
// balance and every posting dated up to it), those with one, under their
// group in the group tree's order, a debit balance in the Dr column and a
// credit balance in the Cr column. The documents' postings balance; the
// opening balances need not, and what they leave over stands last, so
// that the two columns still total alike.

QString trialBalanceSource()
{
    // Each account's balance as all its postings less those of documents
    // dated after the date: every posting is counted once from its
    // account's own index, and only the later documents are looked up.
    const QString balances =
        u"(SELECT A.AccID AS AccID, ROUND(A.Bal - COALESCE(L.Bal, 0), 4) AS Bal FROM (SELECT P.AccID AS AccID, SUM("_qs +
        kSigned + u") AS Bal FROM ACCPST P GROUP BY P.AccID) A LEFT JOIN (SELECT P.AccID AS AccID, SUM("_qs + kSigned +
        u") AS Bal FROM TAB_DOCHdr H INNER JOIN ACCPST P ON P.DocID = H.TABSrNo WHERE H.DocDate > "_qs +
        placeholder(kAsOnDate) + u" GROUP BY P.AccID) L ON L.AccID = A.AccID) B"_qs;
    return u"(SELECT 0 AS Sort, COALESCE(A.AccGroup, '') AS AccGroup, COALESCE(G.AbsPos, '') AS GroupPos, "
           "A.Name AS Account, B.Bal AS Bal FROM "_qs +
           balances +
           u" INNER JOIN TAB_AccMst A ON A.TabSrNo = B.AccID LEFT JOIN Groups G ON G.MSTName = 'Accounts' AND "
           "G.GroupName = A.AccGroup WHERE B.Bal <> 0 UNION ALL SELECT 1, '', '', 'Difference in Opening Balances', -O.Net "
           "FROM (SELECT ROUND(SUM("_qs +
           kSigned + u"), 4) AS Net FROM ACCPST P WHERE P.DocID = 0) O WHERE O.Net <> 0) T"_qs;
}

ShippedReport trialBalance()
{
    ShippedReport r = statement(TrialBalanceId, u"Trial Balance"_qs, u"Accounts"_qs,
                                column(u"T"_qs, u"AccGroup"_qs, u"Group"_qs, 3), trialBalanceSource());
    r.query += QList<QueryField>{column(u"T"_qs, u"Sort"_qs, u"Sort"_qs, 1),
               column(u"T"_qs, u"GroupPos"_qs, u"Group Position"_qs, 2),
               column(u"T"_qs, u"Account"_qs, u"Account"_qs, 4),
               formula(u"CASE WHEN T.Bal > 0 THEN T.Bal END AS [Debit]"_qs),
               formula(u"CASE WHEN T.Bal < 0 THEN -T.Bal END AS [Credit]"_qs),
               formula(placeholder(kAsOnDate) + u" AS [As On]"_qs),
               companyName()};
    r.parameters = {required(kAsOnDate, FirstShippedId + 21)};
    r.layout = [] {
        Statement s(u"Trial Balance"_qs);
        s.covers({{u"As on"_qs, u"As On"_qs}});
        const QList<Column> cols = {{u"Account"_qs, u"Account"_qs, {}, 6866},
                                    {u"Debit"_qs, u"Debit"_qs, u"Debit"_qs, 1800, kAmount},
                                    {u"Credit"_qs, u"Credit"_qs, u"Credit"_qs, 1800, kAmount}};
        s.columns(cols);
        // The account under its group's name, set in.
        s.field(s.detail(), u"txtAccount"_qs, u"Account"_qs, 240, 6866 - 240 - kGutter);
        rk::Section& h = s.addGroup(u"ghGroup"_qs, {}, u"Group"_qs);
        rk::Control& group = s.field(h, u"txtGroup"_qs, u"Group"_qs, 0, 6866 - kGutter, 60);
        group.set(u"FontBold", true);
        rk::Section& f = s.reportFooter();
        s.rule(f, u"linTotals"_qs, 30);
        s.label(f, u"lblTotal"_qs, u"Total"_qs, 0, 6866 - kGutter, 90, true);
        s.sum(f, u"txtTotalDebit"_qs, u"Debit"_qs, {}, Statement::leftOf(cols, u"Debit"_qs), 1800 - kGutter, 90);
        s.sum(f, u"txtTotalCredit"_qs, u"Credit"_qs, {}, Statement::leftOf(cols, u"Credit"_qs), 1800 - kGutter, 90);
        return s.take();
    };
    return r;
}

// ---------------------------------------------------------------------
// Stock Summary: the stock lines (the opening stock, document id 0, and
// every line dated up to the date with an inventory sign) of each item at
// each location, in the item's stock unit where the line's unit converts
// to it, else in the line's own unit on a row of its own.

QString stockSource()
{
    const QString qty = u"COALESCE(V.BQuantity, V.Quantity)"_qs;
    return u"(SELECT COALESCE(V.Location, '') AS Location, I.TabSrNo AS ItemID, I.ItemName AS Item, "
           "COALESCE(V.BUnit, V.Unit, '') AS Unit, SUM(CASE WHEN V.[Document ID] = 0 THEN "_qs +
           qty +
           u" ELSE 0 END) AS Opening, SUM(CASE WHEN V.[Document ID] <> 0 AND V.[Inventory Sign] = 'IN' THEN "_qs + qty +
           u" ELSE 0 END) AS Inward, SUM(CASE WHEN V.[Document ID] <> 0 AND V.[Inventory Sign] = 'OUT' THEN "_qs + qty +
           u" ELSE 0 END) AS Outward FROM V_DocumentColumnValues V INNER JOIN TAB_NarrMst I ON I.TabSrNo = V.[Item ID] "
           "LEFT JOIN TAB_DOCHdr H ON H.TABSrNo = V.[Document ID] WHERE I.NarrType = 'I' AND V.[Inventory Sign] IN "
           "('IN', 'OUT') AND (V.[Document ID] = 0 OR H.DocDate <= "_qs +
           placeholder(kAsOnDate) +
           u") GROUP BY COALESCE(V.Location, ''), I.TabSrNo, I.ItemName, COALESCE(V.BUnit, V.Unit, '')) S"_qs;
}

ShippedReport stockSummary()
{
    ShippedReport r = statement(StockSummaryId, u"Stock Summary"_qs, u"Stock"_qs,
                                column(u"S"_qs, u"Location"_qs, u"Location"_qs, 1), stockSource());
    r.query += QList<QueryField>{column(u"S"_qs, u"Item"_qs, u"Item"_qs, 2),
               column(u"S"_qs, u"Unit"_qs, u"Unit"_qs, 3),
               column(u"S"_qs, u"Opening"_qs, u"Opening"_qs),
               column(u"S"_qs, u"Inward"_qs, u"Inward"_qs),
               column(u"S"_qs, u"Outward"_qs, u"Outward"_qs),
               formula(u"S.Opening + S.Inward - S.Outward AS [Closing]"_qs),
               formula(placeholder(kAsOnDate) + u" AS [As On]"_qs),
               companyName()};
    r.parameters = {required(kAsOnDate, FirstShippedId + 31)};
    r.layout = [] {
        Statement s(u"Stock Summary"_qs);
        s.covers({{u"As on"_qs, u"As On"_qs}});
        s.columns({{u"Item"_qs, u"Item"_qs, u"Item"_qs, 3466, {}, true},
                   {u"Unit"_qs, u"Unit"_qs, u"Unit"_qs, 1000},
                   {u"Opening"_qs, u"Opening"_qs, u"Opening"_qs, 1500, kQuantity},
                   {u"Inward"_qs, u"Inward"_qs, u"Inward"_qs, 1500, kQuantity},
                   {u"Outward"_qs, u"Outward"_qs, u"Outward"_qs, 1500, kQuantity},
                   {u"Closing"_qs, u"Closing"_qs, u"Closing"_qs, 1500, kQuantity}});
        rk::Section& h = s.addGroup(u"ghLocation"_qs, {}, u"Location"_qs);
        rk::Control& loc = s.field(h, u"txtLocation"_qs, u"Location"_qs, 0, kWidth, 60);
        loc.set(u"FontBold", true);
        return s.take();
    };
    return r;
}

}  // namespace

QList<Parameter> statementParameters()
{
    return sharedParameters();
}

QList<ShippedReport> statements()
{
    return {accountLedger(), trialBalance(), stockSummary()};
}

QString statementsScript()
{
    return rowsScript(u"The statements every new year ships: \"Account Ledger\", \"Trial Balance\" and \"Stock Summary\",\n"
                      "designed reports of the catalogue as the designer's save stores them. Written by\n"
                      "mkshippedreports from reports/shipped/Statements.cpp (cmake --build build --target\n"
                      "shipped_report_rows); tst_shippedreports holds this file to a fresh capture."_qs,
                      statementParameters(), statements());
}

}  // namespace ovik::reports::shipped
