#pragma once

#include "Db.h"
#include "model/Report.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

// The report document of the designer: the main report and its first-level
// sub-reports, one tab, one report copy (slot) and one source id each, and
// the state the Add Report and Save Report dialogs answer through. No
// widgets: the window shows the tabs and moves the copies to and from its
// design surface.
namespace ovik::reports::designer {

inline constexpr int MainTabImage = 56;
inline constexpr int SubReportTabImage = 72;

// A report key: "1-" and a template id, "2-" and a stored report's id; a
// sub-report tab's key adds "-" and the section of its control.
QString keyKind(const QString& key);
// The id from the third character on (its leading digits); 0 when none.
qint32 keyId(const QString& key);
// What follows the key's second "-": the section of a sub-report tab.
QString keySection(const QString& key);

struct DesignerTab {
    QString caption;
    QString key;
    qint32 number = 0;
    int image = MainTabImage;
};
// The key the field list reads for a tab: its key's kind and hyphen, then
// its number.
QString fieldListKey(const DesignerTab& tab);

// A sub-report control of a template or a stored report, as the tabs list
// them.
struct SubReportRow {
    QString name, section;
    QVariant link;  // NULL: the control shows no report yet
};
// The main report's sub-report controls by name (letter case aside, then
// exactly): TemplateFields through conTmp for a template key, RPTFLDsAR of
// the open year otherwise; the id bound.
QList<SubReportRow> subReportRows(const QString& key, const DbConn& conTmp);

// A stored report's type (CallFrom) and category; empty type when the
// report has no catalogue row.
struct StoredKind {
    QString type, category;
};
StoredKind storedKind(const DbConn& conn, qint32 rptId);

class DesignerDocument {
public:
    DesignerDocument();

    // Written by the Add Report and Save Report dialogs.
    QString mRPTID, sReportType, sReportCategory;
    qint32 lAction = 0;
    // The id the document is or will be stored under; 0, 1 new, 2 stored.
    qint32 CurrentRptID = 0;
    int DesignState = 0;

    // Tabs from 1; slot and source id k - 1 belong to tab k.
    int tabCount() const { return int(tabs_.size()); }
    const DesignerTab& tab(int k) const;  // error 9 outside 1 … tabCount()
    // TabReports: null while a slot is empty; TabSourceIDs.
    rk::Report* TabReports(int i) const;
    QString TabSourceIDs(int i) const;
    void setTabSourceID(int i, const QString& id);
    // A slot's report, made blank first when empty; error 9 beyond the tabs.
    rk::Report& slotReport(int i);

    // The window's start: the tab "Design" (key "Main") and one empty slot.
    void reset();
    // New and Open: every tab and slot replaced by the tab "Main" with the
    // key and number and one empty slot.
    void startMain(const QString& key, qint32 number);
    // The built main report into slot 0 with its source id.
    void setMain(std::unique_ptr<rk::Report> built, const QString& sourceId);
    // The main report's sub-reports: a tab and a slot for each of its
    // sub-report controls in name order, each slot built from the linked
    // template or stored report (one linking back to a report being built
    // is refused by the builder). Nothing for a key of id 0 or without
    // sub-reports. A failure leaves the tabs built so far.
    void LoadSubReports(const QString& key, const DbConn& conTmp);
    // A tab and an empty slot for a sub-report control opened from its
    // context menu: the main report's kind and id with the control's
    // section as key, number 0, no source. Its position.
    int addSubReportTab(const QString& controlName, const QString& sectionName);
    // Before the save dialog: slot 0's source is the id of the main key
    // ("0" when there is none).
    void prepareSave();
    // After a save that went through: the document is the stored report,
    // slot i under ids[i].
    void becomeStored(const QList<qint32>& ids);

    // The slots as the save takes them: a copy of each, blank where empty.
    std::vector<std::unique_ptr<rk::Report>> slotCopies() const;
    QStringList sourceIds() const;
    QStringList tabCaptions() const;
    QStringList tabKeys() const;

private:
    struct Slot {
        std::unique_ptr<rk::Report> report;
        QString sourceId;
    };
    std::vector<DesignerTab> tabs_;
    std::vector<Slot> copies_;
};

}  // namespace ovik::reports::designer
