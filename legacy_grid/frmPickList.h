#pragma once

#include "TrellowExport.h"

#include <QDialog>
#include <QString>

class QLineEdit;
class QTableWidget;

namespace Trellow {

// The library's pick-list window: lists the rows of strQuery on cnData,
// the key column hidden when HidePKCol says so, and leaves the chosen row's
// key and the text of its column intSelColNo in modData's PickKey and
// PickText.
class TRELLOW_EXPORT frmPickList : public QDialog {
    Q_OBJECT
public:
    explicit frmPickList(QWidget* parent = nullptr);

    QString strCtlName;
    QString strDefValue;
    QString strFormName;
    QString strPKeyName;  // the first column is the key when no column has this name
    QString strQuery;
    bool HidePKCol = false;
    qint16 intSelColNo = 0;

    // Runs the query and shows its rows, the current one the first whose
    // selected column starts with strDefValue.
    void load();
    int rowCount() const;
    int columnCount() const;
    QString columnName(int col) const;
    QString text(int row, int col) const;
    int keyColumn() const { return keyCol_; }
    bool isColumnHidden(int col) const;
    int currentRow() const;
    // The first row whose selected column starts with text, case aside; -1 when none.
    int findRow(const QString& text) const;

    // Takes the row as the choice and closes the window.
    void choose(int row);
    bool chosen() const { return chosen_; }

    QLineEdit* txtFind = nullptr;
    QTableWidget* lstRows = nullptr;

private:
    int keyCol_ = 0;
    bool chosen_ = false;
};

}  // namespace Trellow
