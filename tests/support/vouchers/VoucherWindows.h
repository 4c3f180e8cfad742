#pragma once

#include "Decimal.h"
#include "FormFixture.h"
#include "Masters.h"
#include "PickBox.h"
#include "RowTexts.h"
#include "SignedInForms.h"
#include "Vouchers.h"
#include "WindowKeys.h"
#include "dlgAccount.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

// The voucher windows in the signed-in year of SignedInForms. Header only:
// for programs that link vouchers/.
namespace ovik::test {

// The working day the voucher windows open on.
inline const QDate kVoucherDay(2026, 6, 15);

// Asha granted every right on the types of the voucher forms (FormType).
inline void grantVoucherForms(const DbConn& c, const QStringList& formTypes)
{
    const QStringList marks(formTypes.size(), QStringLiteral("?"));
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 4, DocID, '111' "
                          "FROM DOCMST WHERE FormType IN (") +
               marks.join(QStringLiteral(", ")) + u')',
           QVariantList(formTypes.begin(), formTypes.end()));
}

// Asha may add accounts: the rights on the Accounts list.
inline void grantAccounts(const DbConn& c)
{
    c.exec(QStringLiteral("INSERT INTO MODUSRS (UserID, MODID, MenuType, MenuNo, GrantCode) SELECT 1, 1, 2, MSTIndex, "
                          "'111' FROM MSTMST WHERE lstName = 'Accounts'"));
}

// The voucher windows registered (with the masters' when withMasters), the
// module's menu read again for the rights granted.
inline void registerVoucherWindows(const DbConn& c, bool withMasters)
{
    shell::Session::instance().chooseModule({1, QStringLiteral("Main")}, shell::moduleMenuState(c, 1, 1));
    vouchers::registerWindows();
    if (withMasters) masters::registerWindows();
}

// The voucher window of type DocSName as the browser opens it.
template <typename Form>
Form* openVoucher(const DbConn& c, const QString& DocSName, qint64 id, bool add)
{
    return openOfType<Form>(c, DocSName, DocSName, id, add);
}

// Window w shown and made the active one: whether it became active.
inline bool shownActive(QWidget* w)
{
    w->show();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    return QTest::qWaitForWindowActive(w);
}

// Whether the focus is in the widget named name (or in a part of it).
inline bool focusIn(const QString& name)
{
    QWidget* w = QApplication::focusWidget();
    while (w && w->objectName() != name) w = w->parentWidget();
    return w;
}

// The name of the widget with the focus, for a failure's message.
inline QString focusedName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

// Numbers of type DocSName typed, and number 7 of the type held by
// voucher 9 of date (with the separator sep when it is given).
inline void numberSevenTaken(const DbConn& c, const QString& DocSName, const QDate& date, const QString& sep = QString())
{
    c.exec(QStringLiteral("UPDATE DOCMST SET DocNoType = 'MANUAL' WHERE DocSName = ?"), {DocSName});
    if (sep.isNull())
        c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocDate, Version) "
                              "VALUES (9, ?, '', 7, '', ?, 1)"),
               {DocSName, date});
    else
        c.exec(QStringLiteral("INSERT INTO TAB_DOCHdr (TABSrNo, DocSName, DocNoPrefix, DocNo, DocNoSuffix, DocNoSepChar, "
                              "DocDate, Version) VALUES (9, ?, '', 7, '', ?, ?, 1)"),
               {DocSName, sep, date});
}

// Every settlement link: DocID:DocSrNo>LinkDocID:LinkSrNo=Amount.
inline QStringList accountLinks(const DbConn& c)
{
    return rowTexts(c, QStringLiteral("%1:%2>%3:%4=%5"), "iiiid",
                    QStringLiteral("SELECT DocID, DocSrNo, LinkDocID, LinkSrNo, Amount FROM DOCAccLinks "
                                   "ORDER BY DocID, DocSrNo, LinkDocID, LinkSrNo"));
}

// A real trigger of the database that refuses the posting of line srNo
// (0: the header's); dropped again by the destructor.
class RefusedPosting {
public:
    RefusedPosting(const DbConn& c, int srNo) : c_(c)
    {
        if (lite()) {
            c_.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ACCPST WHEN NEW.SrNo = %1 "
                                   "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                        .arg(srNo));
        } else {
            c_.exec(QStringLiteral("CREATE OR REPLACE FUNCTION refuse() RETURNS trigger AS $$ BEGIN IF NEW.SrNo = %1 THEN "
                                   "RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")
                        .arg(srNo));
            c_.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ACCPST FOR EACH ROW EXECUTE FUNCTION refuse()"));
        }
    }
    ~RefusedPosting()
    {
        c_.exec(lite() ? QStringLiteral("DROP TRIGGER refuse") : QStringLiteral("DROP TRIGGER refuse ON ACCPST"));
    }

private:
    bool lite() const { return c_.backend() == Backend::SQLite; }
    DbConn c_;
};

// Accounts added through their dialog, as the account list's New opens
// it: the test's dialog runner hands the dialog to fill().
struct AccountsByDialog {
    std::pair<QString, QString> next;  // the next dialog's name and ledger type

    qint64 add(const DbConn& c, const QString& name, const QString& ledgerType)
    {
        next = {name, ledgerType};
        if (!shell::WindowRegistry::instance().open(keys::dlgAccount, {{QStringLiteral("flgAdd"), true},
                                                                       {QStringLiteral("strMSTName"), QStringLiteral("Accounts")}}))
            return 0;
        return c.scalar(QStringLiteral("SELECT TabSrNo FROM TAB_AccMst WHERE Name = ?"), {name}).toLongLong();
    }
    // The name and ledger type typed, Save clicked; the dialog's result.
    int fill(dlgAccount& a) const
    {
        a.txtAccountName->setText(next.first);
        a.txtLedgerType->setText(next.second);
        a.cmdSave->click();
        return a.result();
    }
};

}  // namespace ovik::test
