#pragma once

#include "DocumentRef.h"
#include "TabKeys.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <functional>

class QLabel;

namespace ovik::documents {

// The base of every document form. Its opener holds the lock on
// (strDocName, id) and, for a new document, the id reserved in TAB_DOCHdr;
// the form gives both back when it closes, saved, cancelled or closed.
// It sees the form's keys before its controls (Form_KeyDown) and asks,
// on a close it did not decide itself, whether to save a modified document.
class DocumentForm : public QWidget {
    Q_OBJECT
public:
    explicit DocumentForm(QWidget* parent = nullptr);
    ~DocumentForm() override;

    QString strDocID;    // the document id as decimal text
    QString strDocName;  // the type's DocSName, also the lock's table name
    bool flgAdd = false;
    QString strUser;     // the user the opener holds the lock for
    QLabel* lblDocCaption = nullptr;

    qint64 docId() const { return strDocID.toLongLong(); }
    // Runs once the members are set, before the caption.
    virtual void Form_Load() {}
    // Every key pressed in the form, once, before the focused control,
    // which still receives it.
    virtual void Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);

    // What the close question and the commands work on.
    virtual DocumentRef openRef() const;
    virtual bool documentModified() const { return false; }
    virtual bool documentReadOnly() const { return false; }
    // The save road over what the form shows; true when it went through.
    virtual bool saveDocument() { return false; }

    // Closes the form once the current handler has returned, asking
    // nothing: the form decided it (after a save).
    void closeLater();
    // Cancel: closes the form once the current handler has returned, as
    // any close does: a changed document asks first, and what an unsaved
    // one left is dropped.
    void cancelLater();
    // Whether closing the form now would ask about its changes; read by
    // the main window's closing through the property "asksOnClose".
    Q_PROPERTY(bool asksOnClose READ asksOnClose)
    bool asksOnClose() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Closes the form (its sub-window) once the current handler has returned.
    void closeQueued();
    void release();
    bool released_ = false;
    bool closeDecided_ = false;
};

// The arguments a document form opens with (WindowRegistry::open):
//   strDocID    the id (number)
//   strDocName  the type's short name
//   flgAdd      true: a new document stored under the id
//   strUser     the user the lock is held for; absent: the signed-in one
//   Caption     the window caption; absent: the form's own
//   DocName     the type's name, for lblDocCaption
using DocumentFormFactory = std::function<DocumentForm*()>;

// The 29 form kinds, compared exactly, letter case included.
const QStringList& DocumentKinds();
bool IsDocumentKind(const QString& code);
// The window key of a kind: "frm" + code.
QString DocumentFormKey(const QString& code);
// Registers the kind's form: every opening makes a new one, sets the
// members in order, loads it, captions it (never a kind that captions
// itself, such as "PPSP"), shows it in the main window and gives it the
// focus. The rule: the user's grant on the type (New for a new document,
// else Edit).
void registerDocumentKind(const QString& code, DocumentFormFactory factory);

// Opens the document in a new form of its kind with the browser's caption
// ("Adding record to " or "Editing record to " + DocName + " ...", a kind
// that captions itself its own) for user, who already holds its lock.
// False when the kind's form refused to open.
bool OpenDocumentForm(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id, bool add,
                      const QString& user);
// A stored document opened for editing where no browser opens it (the
// report catalogue's Edit): the lock on (DocSName, id) first, then a new
// form of its kind, which keeps the lock until it closes. Every opening
// makes its own form, so one already open keeps its unsaved entries.
// False when the lock or the form is refused.
bool EditDocument(const QString& kind, const QString& DocSName, const QString& DocName, qint64 id,
                  const QString& user);

}  // namespace ovik::documents
