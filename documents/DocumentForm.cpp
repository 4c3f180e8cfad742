/*
 * Carries a document form from its opening to the return of the lock and reserved id its opener
 * took. OpenDocumentForm packs the arguments and goes through the window registry to the callback
 * of registerDocumentKind, which sets the members, loads the form and shows it; EditDocument takes
 * the record lock before that. Closing ends in closeEvent, which asks about changes unless
 * closeDecided_ is already set, and then calls release(). The destructor calls release() too, and
 * released_ keeps the second call from giving anything back again.
 */
#include "DocumentForm.h"

#include "DocumentBrowser.h"
#include "DocumentCommands.h"
#include "FormKit.h"
#include "Locks.h"
#include "MDIMain.h"
#include "RecordStore.h"
#include "RunState.h"
#include "TradeDocKind.h"
#include "Session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace ovik::documents {

DocumentForm::DocumentForm(QWidget* parent) : QWidget(parent)
{
    lblDocCaption = new QLabel(this);
    lblDocCaption->setObjectName(QStringLiteral("lblDocCaption"));
    // The filter sits on the application because one on the form alone would miss keys sent to its
    // child controls.
    qApp->installEventFilter(this);
}

DocumentForm::~DocumentForm()
{
    // Covers a form deleted without a close event, such as one whose loading failed. release()
    // calls no virtual method, so it still works here, where the derived part is already gone.
    qApp->removeEventFilter(this);
    release();
}

void DocumentForm::Form_KeyDown(int, Qt::KeyboardModifiers)
{
}

DocumentRef DocumentForm::openRef() const
{
    DocumentRef r;
    r.DocID = docId();
    r.DocSName = strDocName;
    r.formName = objectName();
    r.flgAdd = flgAdd;
    return r;
}

bool DocumentForm::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the events of the whole application, so this cheap test comes first.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    // isAncestorOf is false across windows, so keys typed in a dialog that has this form as parent
    // are left alone.
    if (w != this && !isAncestorOf(w)) return false;
    // Seen once, as it reaches the focused control.
    if (w != QApplication::focusWidget() && !(w == this && !QApplication::focusWidget())) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    const int key = k->key();
    const Qt::KeyboardModifiers shift = k->modifiers();
    reportingErrors(objectName() + QStringLiteral(".Form_KeyDown"), [&] { Form_KeyDown(key, shift); });
    // Inside the main window its own Ctrl+F4 closes the form; either way
    // the close may ask about the changes.
    if (key == Qt::Key_F4 && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier &&
        !qobject_cast<QMdiSubWindow*>(parentWidget()))
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    // False even after a handled key or Ctrl+F4: the focused control still gets the event.
    return false;
}

void DocumentForm::closeLater()
{
    // Set before the close is queued, so that closeEvent skips the question and goes straight to
    // release().
    closeDecided_ = true;
    closeQueued();
}

void DocumentForm::closeQueued()
{
    // With this as context, Qt drops the queued call if the form is destroyed first. Closing the
    // sub-window also closes the form inside it, so closeEvent runs either way and its ignore()
    // keeps both open.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
            else close();
        },
        Qt::QueuedConnection);
}

void DocumentForm::cancelLater()
{
    closeQueued();
}

bool DocumentForm::asksOnClose() const
{
    // strDocName is empty until an opening has set it. When the modified test fails, the answer is
    // that nothing would be asked.
    if (closeDecided_ || strDocName.isEmpty()) return false;
    return reportingErrors(objectName() + QStringLiteral(".Form_QueryUnload"),
                           [this] { return documentModified() && !documentReadOnly(); }, false);
}

void DocumentForm::closeEvent(QCloseEvent* e)
{
    // A form never opened on a document has nothing to ask or drop.
    if (!closeDecided_ && !strDocName.isEmpty()) {
        // A failure past the question still lets the form close.
        const bool close = reportingErrors(objectName() + QStringLiteral(".Form_QueryUnload"), [this] {
            // The save is handed over as a callback with its own error report; a failing save
            // counts as false and not as a failure of the question.
            return DocumentCommands::closeRequested(openRef(), documentModified(), documentReadOnly(), cnCompany(),
                                                    [this] {
                                                        return reportingErrors(
                                                            objectName() + QStringLiteral(".cmdSave_Click"),
                                                            [this] { return saveDocument(); }, false);
                                                    });
        }, true);
        if (!close) {
            e->ignore();
            return;
        }
        // Remembers the answer, so a further close event does not ask again.
        closeDecided_ = true;
    }
    release();
    QWidget::closeEvent(e);
}

void DocumentForm::release()
{
    // Without a strDocName nothing was locked or reserved. The flag is set before the calls, so a
    // failure in them is reported once and not tried again by the destructor.
    if (released_ || strDocName.isEmpty()) return;
    released_ = true;
    reportingErrors(objectName() + QStringLiteral(".Form_Unload"), [this] {
        // Unlocks for strUser, not the signed-in user, as the lock is held under that name.
        modData::UnLockTab(strUser, strDocName, docId());
        if (flgAdd) modData::ReleaseId(cnCompany(), kDocHeaderTable, docId());
    });
}

const QStringList& DocumentKinds()
{
    // Built at the first call and kept for the life of the program, so the returned reference
    // stays valid.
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
    shell::WindowRegistry::instance().add(
        DocumentFormKey(code),
        [factory](const QVariantMap& args) {
            DocumentForm* f = factory();
            try {
                f->setAttribute(Qt::WA_DeleteOnClose);
                // An id that is absent or not a number becomes "0".
                f->strDocID = QString::number(args.value(QStringLiteral("strDocID")).toLongLong());
                f->strDocName = args.value(QStringLiteral("strDocName")).toString();
                f->flgAdd = args.value(QStringLiteral("flgAdd")).toBool();
                // Tests for presence, not content: an empty strUser that was passed is kept.
                f->strUser = args.contains(QStringLiteral("strUser"))
                                 ? args.value(QStringLiteral("strUser")).toString()
                                 : shell::Session::instance().user().name;
                f->Form_Load();
                // A caption given replaces the one the opening set (the
                // browser gives none to a form that captions itself).
                if (args.contains(QStringLiteral("Caption")))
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

bool OpenDocumentForm(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id, bool add,
                      const QString& user)
{
    // Caption is left out for a known kind with ownCaption, so the title its loading set stands.
    // has() comes before get(), so a kind not found there gets the browser's caption: adding with
    // DocName "Quote" gives "Adding record to Quote ...".
    QVariantMap args{{QStringLiteral("strDocID"), id},
                     {QStringLiteral("strDocName"), DocSName},
                     {QStringLiteral("flgAdd"), add},
                     {QStringLiteral("strUser"), user},
                     {QStringLiteral("DocName"), DocName}};
    // A kind that captions itself (number and type) keeps its caption.
    if (!TradeDocKinds::has(kind) || !TradeDocKinds::get(kind).ownCaption)
        args.insert(QStringLiteral("Caption"), (add ? QStringLiteral("Adding record to ")
                                                    : QStringLiteral("Editing record to ")) +
                                                   DocName + QStringLiteral(" ..."));
    return shell::WindowRegistry::instance().open(DocumentFormKey(kind), args);
}

bool EditDocument(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id,
                  const QString& user)
{
    modData::RecordLock lock(user, DocSName, id);
    if (!lock.held() || !OpenDocumentForm(kind, DocSName, DocName, id, false, user)) return false;
    // Reached only when the form has opened; from here on the form's release() does the unlocking.
    lock.handOver();
    return true;
}

}  // namespace ovik::documents
