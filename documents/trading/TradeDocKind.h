#pragma once

#include "Charges.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

// What makes one trading-document kind differ from another: one constant row
// per kind, read by the loader, the checks, the save and the forms.
namespace ovik::documents {

// The header columns a kind writes besides TABSrNo, DocSName, DocDate and
// Version.
enum class HeaderColumn : unsigned {
    Template = 1 << 0,     // T: ChargeTmplID
    Account = 1 << 1,      // A: ACCID
    Party = 1 << 2,        // P: PartyID
    PriceCat = 1 << 3,     // C: DocPrcCatID
    Delivery = 1 << 4,     // D: ConsineeName to Destination
    DueDate = 1 << 5,      // Due: DueDate
    Reference = 1 << 6,    // R: RefDate, RefNo
    Consignee = 1 << 7,    // I: ConsineeID
    Words = 1 << 8,        // W: WAmount in the INSERT itself
    PartyType = 1 << 9,    // Y: PartyType (one blank)
};
Q_DECLARE_FLAGS(HeaderColumns, HeaderColumn)
Q_DECLARE_OPERATORS_FOR_FLAGS(HeaderColumns)

enum class NumberStyle { Full, NumberOnly };      // N: prefix, number, suffix; n: the number alone
enum class StockSign { DocumentType, PerGrid };   // DocInvSign of the type, or "IN"/"OUT" per grid
enum class ChargeMode { Charges, Terms, None };   // IC from a charge template, a terms grid, or none
enum class PostingKind { Sales, Purchase, Returns, None };
enum class RoundOffSide { Sale, Purchase, None };
// Full: header, lines and charges; Header: the header alone; LineAccounts:
// the header, then only the lines without an account.
enum class CheckExtent { Full, Header, LineAccounts };
// What picking a party fills: its price category, header account, credit
// days and due date (All); all but the credit days and due date
// (NoDueDate); or the price category alone.
enum class PartyFill { All, NoDueDate, PriceCatOnly };
enum class Wording { Sale, Purchase };
// What an item picked on a line fills: the line's kind locks, account and
// register column where the type has line accounts, then the default unit
// and rate (Full); or only the default unit and rate, whatever the unit
// cell's lock (Rates).
enum class ItemPick { Full, Rates };

// The texts of the validation that differ between the sales and the
// purchase side.
struct ValidationWording {
    QString lineNoAccount;       // a line without account
    QString lineAccountFor;      // start text and caption of the line-account list, before the item text
    QString lineNoRegister;      // a line without register column
    QString registerFor;         // start text and caption of the register list, before the item or charge
    QString chargeNoAccount;     // a charge row without account
    QString chargeAccountFor;    // start text and caption of the charge-account list
    QString chargeNoRegister;    // a charge row without register column
    QString accountKey;          // key suffix of the account lists
    QString registerKey;         // key suffix of the register lists
};

// One tab of the header strip; tab n shows page n - 1. An empty key: the
// tab has none; icon -1: none (else an index into the main window's icons).
struct HeaderTab {
    QString key;
    QString caption;
    int icon = -1;
    bool operator==(const HeaderTab&) const = default;
};

struct TradeDocKind {
    QString code;           // the form kind, DOCMST.FormType
    QString formName;       // "frm" + code
    QString caption;        // the form's own caption, replaced by the opener's
    bool analysis = false;
    // The kind its analysis values are filed under when not its own.
    QString analysisKind;
    // A document type names the kind (off for the variants none lists).
    bool listed = true;

    // What a saved document of the kind is made of: its header's columns,
    // its extension row, its custom fields.
    struct Stored {
        HeaderColumns header;
        bool partyNull = false;  // PartyID written as NULL
        QString extensionTable;  // "TAB_" + code
        QStringList extensionColumns;
        bool customFields = false;
    } stored;

    // The window: its boxes' names and captions, the header tabs, the grids'
    // row heights.
    struct Layout {
        // The party side's first header page: "Customer Details", "Supplier
        // Details", or "" where the kind has none.
        QString partyPage;
        QString newPartyButton;  // the New Party button's caption ("" where the form has none of its own)
        QString dateBox;         // "txtDocDate", "txtInvDate", "txtOrderDate" or "txtChallanDate"
        // The header tabs; none: the form has no tab strip.
        QList<HeaderTab> tabs;
        bool tabLeftWraps = false;  // Ctrl+Left on the first tab goes to the last
        // Ctrl with a tab's digit gives the tab strip the focus too (else only
        // Ctrl+Right and Ctrl+Left do).
        bool tabDigitsFocus = false;
        // The name the tab strip's click reports a failure under.
        QString tabClickName = QStringLiteral("TabHead_Click");
        // A line column whose lock is NULL is laid out without one (else the
        // layout stops there, reported).
        bool nullLockIgnored = false;
        // The line grid's least row height and its header row's; the charge
        // grid's and its header row's as the lists are laid out (twips).
        int lineRowHeight = 400;
        int lineHeaderHeight = 400;
        int chargeRowHeight = 275;
        int chargeHeaderHeight = 0;
    } layout;

    // What a pick fills and where the lists open.
    struct Picks {
        QString partyList;  // what New Party opens: "Customers" or "Suppliers"
        PartyFill partyFill = PartyFill::PriceCatOnly;
        ItemPick item = ItemPick::Full;
        // An item picked on a document without price category takes the
        // default unit and rate of category 0 (else it keeps its cells).
        bool ratesWithoutPriceCat = false;
        // An item's account that names no account, or one without ledger type,
        // counts as none: the account list opens (else the line keeps its own).
        bool goneAccountAsks = false;
        // The unit list's parameter, the line's item id, has a leading blank.
        bool unitParamBlank = false;
        // The unit list opens on the unit of any line, not only an item line's.
        bool unitListOnAnyLine = false;
    } picks;

    // What the opening reads and how a saved document comes back.
    struct Loading {
        // The opening reads the type's defaults (header account, its ledger
        // codes, the default location) besides its numbering.
        bool typeDefaults = true;
        // A new document starts on the type's default location.
        bool defaultLocation = true;
        // A new document shows its total at once; off, the total box keeps its
        // first text until the lines or the charges change.
        bool totalOnNew = true;
        // The opening sets the window's caption itself (number and type).
        bool ownCaption = false;
        // The opening reads the stored postings back (accounts and registers).
        bool readsPostings = true;
        // The party's column a saved document shows as its address.
        QString partyAddress = QStringLiteral("BAddress");
        // A saved line fills its cells locked with 2 as well, each column from
        // the stored field of its name; a column without one stays empty.
        bool lockedCells = false;
        // A loaded line without a unit is a narration: quantity "1", unit and
        // quantity locked.
        bool unitlessNarration = true;
        // The line formulas (header tags of the line columns) are computed;
        // else they are only carried.
        bool lineFormulas = true;
        // The form's own formula rule (LineFormulaRule): a text cell as one
        // literal, a locked quantity by its cell, no token for the serial
        // column, failures under its name.
        bool ownLineFormulas = false;
        // A saved line's column named after no stored field stops the load;
        // else it stays empty.
        bool lineFieldsRequired = true;
        // The reference (RefNo, RefDate) is written into the extension row as
        // well, whose values win over the header's on load; else the
        // extension row keeps them NULL.
        bool extensionReference = false;
    } loading;

    struct Numbering {
        // NumberOnly: prefix, suffix and separator are written '' and the
        // duplicate check and the next number compare them as ''.
        NumberStyle style = NumberStyle::Full;
        // The number box the checks give the focus to, and what a number that
        // another document of the type holds is told with.
        QString box = QStringLiteral("txtDocNo");
        QString duplicateText = QStringLiteral("This Document Number already exists.");
        // A new document whose number is typed ("MANUAL") is offered the next
        // free one; off, its box starts empty.
        bool proposesTypedNumber = true;
        bool renumberOnDate = false;  // a new document date numbers the document again
    } numbering;

    // What the save refuses before it writes.
    struct Checks {
        CheckExtent extent = CheckExtent::Header;
        // The side the checks' texts name (a return's postings follow it too).
        Wording wording = Wording::Sale;
        // A header account without an id (its box named one that is not
        // picked).
        bool headerAccountId = false;
        // A party name without a party id.
        bool partyId = false;
    } checks;

    struct Charges {
        ChargeMode mode = ChargeMode::None;
        // The template columns the charge rows take: RowSRCol and RowSAccID,
        // or RowPRCol and RowPAccID.
        settings::ChargeSide side = settings::ChargeSide::Sales;
        // The charge rows keep their register column alone, on the purchase
        // side for a type whose DocInvSign is "IN", and no account.
        bool registerOnly = false;
        // With registerOnly: the column keeps its rounding rule after "#".
        bool roundingKept = false;
        // The extension column that keeps in words the amount of the last charge
        // row of that name ("" for none); empty text without such a row.
        QString wordsColumn;
        QString wordsCharge;
    } charges;

    struct Postings {
        PostingKind rule = PostingKind::None;
        StockSign stock = StockSign::DocumentType;
        QString regSign;         // DocCharges.RegSign and the postings' register: "S", "P" or ""
        // The item master's columns (TAB_NarrMst) a picked line takes its
        // account and register column from.
        QString itemAccount = QStringLiteral("SAccID");
        QString itemRegister = QStringLiteral("SRegCol");
        QString lineRegister;    // every line row's register column when set ("Gross Amount")
        RoundOffSide roundOff = RoundOffSide::None;
        QString settleAgainst;   // strAdjType: the type lines settle against; "" for none
    } postings;

    struct Printing {
        bool button = false;  // the form shows Print
        // Print on a type without a print format says so (else it prints
        // nothing and closes without a word).
        bool noFormatSaid = true;
    } printing;

    // The New Party dialog's caption and party type text, after its list.
    QString newPartyCaption() const;
    QString partyTypeText() const;
    // The kind the document's analysis values are filed under: its own
    // code unless analysisKind names another.
    QString analysisCode() const;
    const ValidationWording& validation() const;
};

namespace TradeDocKinds {
// The kind of a code; raises for a code that is no trading-document kind.
const TradeDocKind& get(const QString& code);
// Whether code names a kind.
bool has(const QString& code);
// Every kind, in the order of the kinds' table.
const QList<TradeDocKind>& all();
}  // namespace TradeDocKinds

}  // namespace ovik::documents
