#pragma once

#include <QWidget>

class QPushButton;
class QTableWidget;
class QTreeWidget;

// The analysis categories window: the two levels on the left, the chosen
// level's categories on the right, with New, Edit and Delete.
class frmAnCats : public QWidget {
    Q_OBJECT
public:
    explicit frmAnCats(QWidget* parent = nullptr);
    ~frmAnCats() override;

    static frmAnCats* open(const QVariantMap& args = {});
    static frmAnCats* current();

    QTreeWidget* TreeItems = nullptr;  // the level in item data
    QTableWidget* ListVals = nullptr;  // ID (hidden), Sr. No., Category Name, Type
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void Form_Load2();
    void TreeItems_NodeClick();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

    // The list's column widths for an inner width, in twips.
    static QList<int> columnWidths(int listTwips);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString level() const;
    qint64 currentId() const;  // 0: the row holds none
    void listLevel();
};
