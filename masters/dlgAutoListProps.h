#pragma once

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// The list properties editor: the columns, sort order, selection criteria,
// record limit and column order of one list, page by page. Leaving a page
// writes it; Save writes the page shown and closes.
class dlgAutoListProps : public QDialog {
    Q_OBJECT
public:
    explicit dlgAutoListProps(QWidget* parent = nullptr);
    ~dlgAutoListProps() override;

    // Opens the editor modally for args["strTabName"].
    static void open(const QVariantMap& args);

    QString strTabName;
    int currentPage() const { return iCurPage_; }

    QTreeWidget* trOptions = nullptr;
    QStackedWidget* pages = nullptr;
    QFrame* frOption[4] = {};
    // Field Properties
    QTreeWidget* lvFields = nullptr;  // key ColName (user role); columns: caption, heading, width, alignment code
    QLineEdit* txtHeading = nullptr;
    QLineEdit* txtWidth = nullptr;
    QComboBox* cmbAlign = nullptr;
    // List Sort Order
    QListWidget* lstVisibleFlds = nullptr;
    QListWidget* lstOrder = nullptr;
    QPushButton* cmdAddAsc = nullptr;
    QPushButton* cmdAddDsc = nullptr;
    QPushButton* cmdRemove = nullptr;
    // Selection Criteria
    QTreeWidget* lvSelCriteria = nullptr;  // columns "Field Name", "Type", "Condition"
    QLabel* lblFldName = nullptr;
    QComboBox* cmbSelCriteria = nullptr;
    QLineEdit* txtVal1 = nullptr;
    QLineEdit* txtVal2 = nullptr;
    QPushButton* cmdSet = nullptr;
    QComboBox* lstDirection = nullptr;
    QLineEdit* txtRecNos = nullptr;
    // Column Position
    QListWidget* lstColPos = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;

    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    // Page n (1 … 4): writes the page shown, then shows and loads n. A
    // page that cannot be written stays shown.
    void trOptions_NodeClick(int n);
    // Writes page n from the controls; false when it was not written.
    bool SaveProps(int n);
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdSet_Click();
    void cmbSelCriteria_Click();
    void cmdAddAsc_Click();
    void cmdAddDsc_Click();
    void cmdRemove_Click();
    void cmdUp_Click();
    void cmdDown_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void loadPage(int n);
    void lvFields_Click();
    void lvSelCriteria_Click();
    void addSort(bool descending);
    void moveColumn(int by);
    bool storePage(int n);
    int iCurPage_ = 1;
    bool pressedCurrent_ = false;
};
