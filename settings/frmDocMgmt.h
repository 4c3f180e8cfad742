#pragma once

#include <QString>
#include <QVariantMap>
#include <QWidget>

class QGroupBox;
class QPushButton;
class QSplitter;
class QTableWidget;
class QTreeWidget;

// "Document Management": the document categories on the left, the types of
// the chosen one on the right, handed to the document-type editor.
class frmDocMgmt : public QWidget {
    Q_OBJECT
public:
    explicit frmDocMgmt(QWidget* parent = nullptr);
    ~frmDocMgmt() override;

    // The one window: chosen again it only comes forward.
    static frmDocMgmt* open(const QVariantMap& args = {});
    static frmDocMgmt* current();

    QString strMSTName;  // the list name of List Properties and the stored widths

    QGroupBox* frMain = nullptr;
    QSplitter* splitter = nullptr;
    QTreeWidget* TreeItems = nullptr;  // key "K" + HeadSrNo, tag SName
    QTableWidget* ListVals = nullptr;  // column 0 holds the DocID, hidden
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdHelp = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdLstProp = nullptr;

    // Item data roles of the tree's nodes.
    static constexpr int KeyRole = Qt::UserRole;
    static constexpr int TagRole = Qt::UserRole + 1;

    bool ValidToDelete(const QString& strTabName, qint64 iMstKey);
    void Form_Load();
    void Form_Load2();
    void TreeItems_NodeClick();
    void SetListData();
    void SetListColWidth();

    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdLstProp_Click();
    void cmdHelp_Click() {}
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    qint32 currentDocId() const;  // 0 for none
    QString selectedTag() const;
    void applyStoredWidths();
    bool widthsStored_ = false;
};
