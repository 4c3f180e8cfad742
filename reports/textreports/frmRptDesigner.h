#pragma once

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

// "Report Designer": a scratch pad of the four parts of an invoice's text
// layout with the fields each part may use. Nothing is read from or written
// to a template; the text goes with the window.
class frmRptDesigner : public QWidget {
    Q_OBJECT
public:
    explicit frmRptDesigner(QWidget* parent = nullptr);
    ~frmRptDesigner() override;

    // The registry's opener: the one instance, made and loaded when missing.
    static frmRptDesigner* open(const QVariantMap& args = {});
    static frmRptDesigner* current();

    QString strReportType;

    QGroupBox* Frame1 = nullptr;
    QCheckBox* chkHeader = nullptr;
    QPlainTextEdit* txtHeader = nullptr;
    QCheckBox* chkDetail = nullptr;
    QPlainTextEdit* txtDetail = nullptr;
    QCheckBox* chkCharges = nullptr;
    QPlainTextEdit* txtCharges = nullptr;
    QCheckBox* chkFooter = nullptr;
    QPlainTextEdit* txtFooter = nullptr;
    QTreeWidget* lstFields = nullptr;
    QPushButton* cmdPreview = nullptr;

    void Form_Load();
    // The fields of a section ("HEADER", "DETAIL", "CHARGES", "FOOTER")
    // listed under its name.
    void LoadFields(const QString& section);

    void chkHeader_Click();
    void chkDetail_Click();
    void chkCharges_Click();
    void chkFooter_Click();
    void txtHeader_GotFocus();
    void txtDetail_GotFocus();
    void txtCharges_GotFocus();
    void txtFooter_GotFocus();
    void lstFields_DblClick();
    void cmdPreview_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
