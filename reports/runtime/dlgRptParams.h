#pragma once

#include <QDate>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class CheckList;
class ItemGrid;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace ovik::reports {

// A number box's value: the number its text begins with (none: 0), in
// plain decimal.
QString boxNumber(const QString& s);
// A stored date entry ("Apr 01, 2026").
QDate readStoredDate(const QString& s);

// What OK hands on: report id, report type, destination, report header,
// source, parameter array (rows of four texts), group selection, record
// selection. The report dispatch installs itself here.
using ReportProcessor = std::function<void(qint32 RptID, qint32 RptType, qint32 RptOption, const QString& ReportHeader,
                                           const QString& Source, const QList<QStringList>& Params,
                                           const QString& GroupSelection, const QString& RecordSelection)>;
ReportProcessor setReportProcessor(ReportProcessor fn);  // returns the previous one

// "Report Parameters": the report type and destination, and the values of
// the report's parameters, handed on by OK.
class dlgRptParams : public QDialog {
    Q_OBJECT
public:
    explicit dlgRptParams(QWidget* parent = nullptr);

    // Arguments of open(): the seven properties by name.
    static QVariantMap args(qint32 RptID, qint32 RptOption, const QString& CFPath, const QString& GridSource,
                            const QString& TFPath, const QString& QGSource, const QString& ReportHeader);
    // Sets the properties, loads and shows it modally.
    static void open(const QVariantMap& args);

    qint32 iRptID = 0;
    qint32 iRptOption = 0;
    QString strCFPath, strGridSource, strTFPath, strQGSource, strReportHeader;

    void Form_Load();
    bool ValidateFlds();
    void SetLists();
    void TabStrip_BeforeClick(bool Cancel);

    // The key of a tab ("Print", "General" or a parameter's name).
    QString tabKey(int index) const;
    int tabIndex(const QString& key) const;

    QTabBar* TabStrip;
    QGroupBox* FrPrint;
    QGroupBox* Frame1;
    QLabel* Label3;
    QLabel* Label4;
    QRadioButton* cmdPrintType[4];
    QRadioButton* cmdPrintDest[3];
    QGroupBox* FrGeneral;
    ItemGrid* IG;
    QGroupBox* FrMultiVals;
    CheckList* lstVals;
    QProgressBar* PrBar;
    QPushButton* cmdSelAll;
    QPushButton* cmdClrAll;
    QLineEdit* txtFind;
    QLabel* Label2;
    QGroupBox* FrDate;
    QListWidget* lstDate;
    QDateEdit* txtDate1;
    QDateEdit* txtDate2;
    QLabel* lblDate;
    QLabel* Label1;
    QGroupBox* FrINT;
    QListWidget* lstInt;
    QLineEdit* txtInt1;
    QLineEdit* txtInt2;
    QLabel* lblInt;
    QLabel* Label5;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Per parameter tab, by key: its DataType and ParamType.
    QHash<QString, QPair<QString, QString>> TabTypes;
    // Per parameter tab, by key: its QSource.
    QHash<QString, QString> TabTags;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdSelAll_Click();
    void cmdClrAll_Click();
    bool Form_KeyDown(int KeyCode, Qt::KeyboardModifiers Shift);
    void IG_AutoListDemanded(int Row, int Col);
    void TabStrip_Click();

public:
    void lstDate_Click();
    void lstInt_Click();
    void txtFind_Change();
    void lblInt_Click() {}
    void lstVals_LostFocus() {}

private:
    void showPanel(QWidget* panel);
    void fillList(const QString& key);
    void setDatePos(int i);
    void setIntPos(int i);
    void layOutParams();
    void appendTab(const struct ParamDef& d);
    void addGridRow(const struct ParamDef& d);
    void selectTab(int index);
    void setAllTicks(bool on);
    int shownTab_ = 0;
    bool gridSet_ = false;
};

}  // namespace ovik::reports
