#pragma once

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
class DocumentForm : public QWidget {
    Q_OBJECT
public:
    explicit DocumentForm(QWidget* parent = nullptr);
    ~DocumentForm() override;

    QString strDocID;    // the document id as decimal text
    QString strDocName;  // the type's DocSName, also the lock's table name
    bool flgAdd = false;
    QLabel* lblDocCaption = nullptr;

    qint64 docId() const { return strDocID.toLongLong(); }
    // Runs once the three members are set, before the caption.
    virtual void Form_Load() {}

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void release();
    bool released_ = false;
};

// The arguments a document form opens with (WindowRegistry::open):
//   strDocID    the id (number)
//   strDocName  the type's short name
//   flgAdd      true: a new document stored under the id
//   Caption     the window caption; absent: the form's own
//   DocName     the type's name, for lblDocCaption
using DocumentFormFactory = std::function<DocumentForm*()>;

// The 29 form kinds, compared exactly, letter case included.
const QStringList& DocumentKinds();
bool IsDocumentKind(const QString& code);
// The window key of a kind: "frm" + code.
QString DocumentFormKey(const QString& code);
// Registers the kind's form: every opening makes a new one, sets the
// members in order, loads it, captions it (never "PPSP", which captions
// itself), shows it in the main window and gives it the focus. The rule:
// the user's grant on the type (New for a new document, else Edit).
void registerDocumentKind(const QString& code, DocumentFormFactory factory);

}  // namespace ovik::documents
