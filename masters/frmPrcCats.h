#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;
class QTreeWidget;

// The price-category window: the three party types on the left, the
// categories of the chosen one on the right, with New, Edit and Delete.
class frmPrcCats : public QWidget {
    Q_OBJECT
public:
    explicit frmPrcCats(QWidget* parent = nullptr);
    ~frmPrcCats() override;

    static frmPrcCats* open(const QVariantMap& args = {});
    static frmPrcCats* current();

    QTreeWidget* TreeItems = nullptr;  // key (party type) in item data
    QTableWidget* ListVals = nullptr;  // ID (hidden), Serial Order, Name
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void Form_Load2();
    void TreeItems_NodeClick();
    void SetListData();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString typeKey() const;
    QString typeCaption() const;
    qint64 currentId() const;  // 0: the row holds none
};
