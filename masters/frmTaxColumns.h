#pragma once

#include <QVariantMap>
#include <QWidget>

class QPushButton;
class QTableWidget;

// The columns of one tax register ("Sales" or "Purchase") by number, with
// New, Edit and Delete; one window per register.
class frmTaxColumns : public QWidget {
    Q_OBJECT
public:
    explicit frmTaxColumns(QWidget* parent = nullptr);
    ~frmTaxColumns() override;

    // The register's window (strType in args), brought forward when open;
    // nullptr for a register there is none of.
    static frmTaxColumns* open(const QVariantMap& args);
    static frmTaxColumns* current(const QString& type);

    QString strType;

    QTableWidget* ListVals = nullptr;  // No., Column Name
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    void SetListData();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    qint32 currentSrNo() const;  // 0: no row
    QString currentName() const;
    // Refills the list with the row of that number current (else the row
    // at that position).
    void refill(qint32 srNo, int row);
};
