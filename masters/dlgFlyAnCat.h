#pragma once

#include <QDialog>

class QPushButton;
class ItemGrid;

// A document's values of the analysis categories its transaction code has:
// one grid row per category, a value picked from the value type's list or
// typed ("ANY"). Save writes them at once under the document's id.
class dlgFlyAnCat : public QDialog {
    Q_OBJECT
public:
    explicit dlgFlyAnCat(QWidget* parent = nullptr);

    qint32 lnMSTID = 0;
    QString strSource = QStringLiteral("DOC HEADER");
    QString strTXNType;

    ItemGrid* IG = nullptr;  // RowData 1: the row's stored value was read
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Shows the dialog for args lnMSTID, strTXNType and strSource.
    static void open(const QVariantMap& args);

    // Loads for the members set: the grid, the categories, the stored values.
    void Form_Load();
    void IG_AutoListDemanded(int Row, int Col);
    void cmdSave_Click();
    void cmdCancel_Click();

protected:
    void reject() override;

private:
    bool closing_ = false;
};
