#include "FormFixture.h"
#include "SignedInForms.h"
#include "VoucherWindows.h"

#include <QApplication>
#include <QLineEdit>
#include <QtTest>

using namespace ovik;
using namespace ovik::documents;
namespace forms = ovik::test;

// Where a refused save puts the focus when its message names a box: the
// one rule of every family's form, the first visible and enabled box of
// that name, else nowhere new.
class TstFocusRule : public QObject, private forms::SignedInForms {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void refusalFocus_data();
    void refusalFocus();
};

void TstFocusRule::init()
{
    openYear();
    QVERIFY(forms::grantDocTypes(c_, {QStringLiteral("II"), QStringLiteral("IPR")}));
    forms::grantVoucherForms(c_, {QStringLiteral("PAY"), QStringLiteral("RCTS")});
    startForms(QDate(2026, 6, 15), [this] { forms::registerVoucherWindows(c_, false); });
}

void TstFocusRule::cleanup()
{
    closeForms();
}

void TstFocusRule::refusalFocus_data()
{
    QTest::addColumn<QString>("kind");
    // The boxes of the name, in the form's order: "hidden", "disabled",
    // "plain".
    QTest::addColumn<QStringList>("boxes");
    // The one that takes the focus, from 0; -1: the focus stays.
    QTest::addColumn<int>("focused");
    for (const char* kind : {"II", "IPR", "PAY", "RCTS"}) {
        const QString k = QString::fromLatin1(kind);
        QTest::addRow("%s hidden", kind) << k << QStringList{QStringLiteral("hidden")} << -1;
        QTest::addRow("%s disabled", kind) << k << QStringList{QStringLiteral("disabled")} << -1;
        QTest::addRow("%s plain", kind) << k << QStringList{QStringLiteral("plain")} << 0;
        QTest::addRow("%s hidden, disabled, plain", kind)
            << k << QStringList{QStringLiteral("hidden"), QStringLiteral("disabled"), QStringLiteral("plain")} << 2;
    }
}

void TstFocusRule::refusalFocus()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, boxes);
    QFETCH(int, focused);
    DocumentForm* f = forms::openForm<DocumentForm>(kind, kind, kind + QStringLiteral(" type"), 901, true);
    QVERIFY(f);
    QApplication::setActiveWindow(f);
    auto* start = new QLineEdit(f);
    start->show();
    start->setFocus();
    QList<QLineEdit*> named;
    for (const QString& state : boxes) {
        auto* b = new QLineEdit(f);
        b->setObjectName(QStringLiteral("txtRefused"));
        if (state != u"hidden") b->show();
        if (state == u"disabled") b->setEnabled(false);
        named << b;
    }
    QVERIFY(start->hasFocus());

    // As every refusal of a check, or one raised inside the writes, moves it.
    DocumentView& view = *f;
    view.focusControl(QStringLiteral("txtRefused"));
    QWidget* expected = focused < 0 ? static_cast<QWidget*>(start) : named.at(focused);
    QCOMPARE(QApplication::focusWidget(), expected);
    // A name no box has leaves the focus too.
    view.focusControl(QStringLiteral("txtNoSuchBox"));
    QCOMPARE(QApplication::focusWidget(), expected);
}

QTEST_MAIN(TstFocusRule)
#include "tst_focusrule.moc"
