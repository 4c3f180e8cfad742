#pragma once

#include "OpeningDocs.h"
#include "TreeListWindow.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// "Document Adjustment": a customer's or supplier's open debits matched
// against its open credits, one pair at a time. One window, brought
// forward when chosen again.
class frmOPDocs : public QWidget, public ovik::shell::OneWindow<frmOPDocs> {
    Q_OBJECT
public:
    explicit frmOPDocs(QWidget* parent = nullptr);

    // The roles the tree and the lists keep their values under: the key
    // ("C", "S", "K" + id), the tag (a party's account; a posting's serial
    // number), the picture shown, the posting's document id.
    enum Role { KeyRole = Qt::UserRole + 1, TagRole, PictureRole, DocRole };
    static constexpr int PageSize = 200;

    QGroupBox* Frame1 = nullptr;
    QTreeWidget* tvParties = nullptr;
    QGroupBox* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* lvDebits = nullptr;
    QLabel* Label3 = nullptr;
    QTreeWidget* lvCredits = nullptr;
    QLabel* lblAmount = nullptr;
    QLineEdit* txtAdjAmount = nullptr;
    QPushButton* cmdAdjust = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void tvParties_NodeClick(QTreeWidgetItem* Node);
    void CheckDocAmt();
    void txtAdjAmount_Validate();
    void cmdAdjust_Click();
    void cmdCancel_Click();

    // The picture of a number (1 a group, 4 a customer, 5 a supplier, 6 settled).
    static QIcon picture(int n);

private:
    struct Listing {
        QTreeWidget* list = nullptr;
        ovik::settings::OpenSide side;
        int read = 0;
        bool atEnd = true;
    };
    void fetch(Listing& l);
    void watch(Listing& l);
    bool settled(QTreeWidgetItem* item) const;
    ovik::Decimal balanceOf(QTreeWidgetItem* item) const;
    ovik::settlement::LineRef lineOf(QTreeWidgetItem* item) const;

    Listing debits_, credits_;
    qint64 accId_ = 0;
    bool supplier_ = false;
    QTreeWidgetItem* node_ = nullptr;
};
