#pragma once

#include "DesignerDialog.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace rk {
class Report;
}

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Sorting and Grouping": the report's group headers and, for the one
// clicked, its field or expression, sort order, keep-together and page
// breaks. It only shows them: OK does nothing and nothing is written back.
class frmARSortingAndGrouping : public QDialog {
    Q_OBJECT
public:
    explicit frmARSortingAndGrouping(QWidget* parent = nullptr);

    // Opens it for a command over the request's report, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void SetReport(rk::Report* report);
    void lvGroups_Click();
    void btnExpressionBuilder_Click();
    void btnOK_Click();
    void btnCancel_Click();

    // A row's sub-item by its key ("FieldExpr", "SortOrder", "GroupOn",
    // "GroupInterval", "GrpKeeptogether", "PageBreak").
    static QString subItem(const QListWidgetItem* row, const QString& key);
    // The list's column headings (list mode does not show them).
    static const QStringList& columnHeadings();

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblSubtitle = nullptr;
    QListWidget* lvGroups = nullptr;
    QWidget* picValues = nullptr;
    QComboBox* cboFieldExpr = nullptr;
    QPushButton* btnExpressionBuilder = nullptr;
    QComboBox* cboSortOrder = nullptr;
    QComboBox* cboGroupOn = nullptr;
    QLineEdit* txtGroupInterval = nullptr;
    QComboBox* cboKeeptogether = nullptr;
    std::array<QCheckBox*, 2> chkPageBreak{};
    QWidget* picButtons = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    rk::Report* report_ = nullptr;
    ovik::reports::designer::PassedOn passed_;
};
