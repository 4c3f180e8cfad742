#include "DocumentForm.h"

#include "DocumentBrowser.h"
#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "RecordStore.h"
#include "RunState.h"
#include "Session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ovik::documents {

DocumentForm::DocumentForm(QWidget* parent) : QWidget(parent)
{
    lblDocCaption = new QLabel(this);
    lblDocCaption->setObjectName(QStringLiteral("lblDocCaption"));
}

DocumentForm::~DocumentForm()
{
    release();
}

void DocumentForm::closeEvent(QCloseEvent* e)
{
    release();
    QWidget::closeEvent(e);
}

void DocumentForm::release()
{
    if (released_ || strDocName.isEmpty()) return;
    released_ = true;
    reportingErrors(objectName() + QStringLiteral(".Form_Unload"), [this] {
        modData::UnLockTab(modData::GetStstUser().UserName, strDocName, docId());
        if (flgAdd) modData::ReleaseId(cnCompany(), kDocHeaderTable, docId());
    });
}

const QStringList& DocumentKinds()
{
    static const QStringList kinds = {
        QStringLiteral("CBI"),  QStringLiteral("CBR"), QStringLiteral("CNBI"), QStringLiteral("CNBR"), QStringLiteral("QR"),
        QStringLiteral("QI"),   QStringLiteral("IR"),  QStringLiteral("II"),   QStringLiteral("POI"),  QStringLiteral("POR"),
        QStringLiteral("IPR"),  QStringLiteral("IUN"), QStringLiteral("SJV"),  QStringLiteral("PPSP"), QStringLiteral("SPSP"),
        QStringLiteral("EII"),  QStringLiteral("RCT"), QStringLiteral("PAY"),  QStringLiteral("RCTS"), QStringLiteral("PAYS"),
        QStringLiteral("CD"),   QStringLiteral("CW"),  QStringLiteral("CT"),   QStringLiteral("BT"),   QStringLiteral("JV"),
        QStringLiteral("CrN"),  QStringLiteral("DrN"), QStringLiteral("SR"),   QStringLiteral("PR")};
    return kinds;
}

bool IsDocumentKind(const QString& code)
{
    return DocumentKinds().contains(code, Qt::CaseSensitive);
}

QString DocumentFormKey(const QString& code)
{
    return QStringLiteral("frm") + code;
}

void registerDocumentKind(const QString& code, DocumentFormFactory factory)
{
    const bool ownCaption = code == u"PPSP";
    shell::WindowRegistry::instance().add(
        DocumentFormKey(code),
        [factory, ownCaption](const QVariantMap& args) {
            DocumentForm* f = factory();
            try {
                f->setAttribute(Qt::WA_DeleteOnClose);
                f->strDocID = QString::number(args.value(QStringLiteral("strDocID")).toLongLong());
                f->strDocName = args.value(QStringLiteral("strDocName")).toString();
                f->flgAdd = args.value(QStringLiteral("flgAdd")).toBool();
                f->Form_Load();
                if (!ownCaption && args.contains(QStringLiteral("Caption")))
                    f->setWindowTitle(args.value(QStringLiteral("Caption")).toString());
                f->lblDocCaption->setText(args.value(QStringLiteral("DocName")).toString());
                if (MDIMain* main = MDIMain::instance()) {
                    QMdiSubWindow* sub = main->mdiArea()->addSubWindow(f);
                    sub->setAttribute(Qt::WA_DeleteOnClose);
                    sub->show();
                } else {
                    f->show();
                }
                f->setFocus();
            } catch (...) {
                // Not shown: what it holds goes back with it.
                if (!f->isVisible()) delete f;
                throw;
            }
        },
        shell::Session::Requirement{.docTypeInArgs = true});
}

}  // namespace ovik::documents
