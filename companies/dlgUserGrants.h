#pragma once

#include "Users.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QVariantMap>
#include <map>
#include <memory>
#include <tuple>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace ovik {
class ScopedConnection;
}

// "User Roles": the company rights, the years and modules a user may open,
// and per module the rights on the items of five menus.
class dlgUserGrants : public QDialog {
    Q_OBJECT
public:
    explicit dlgUserGrants(QWidget* parent = nullptr);
    ~dlgUserGrants() override;

    // Set by the opener before the dialog is shown.
    bool flgAdd = false;
    qint32 strMSTSrNo = 0;

    void SetLists();
    void SetRoles(int menuType);
    // 1 shows the cell granted, 0 refused; other values leave it.
    void SetMshPic(int value, int row, int column);
    void LoadCompMods(QTreeWidgetItem* yearNode);

    // The menu type of the tab on screen (its Tag less one).
    int menuTypeOnScreen() const;
    // The database the year connection points at; empty when none.
    QString yearDatabase() const;
    QTreeWidgetItem* node(const QString& key) const;

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QCheckBox* chkNew;
    QCheckBox* chkModify;
    QCheckBox* chkDelete;
    QCheckBox* chkUserRoles;
    QCheckBox* chkBackup;
    QCheckBox* chkRestore;
    QCheckBox* chkUpdate;
    QCheckBox* chkImport;
    QCheckBox* chkExport;
    QLabel* lblComps;
    QTreeWidget* TreeComps;
    QTabBar* TabStrip;
    QTableWidget* mshRoles;
    QList<QIcon> ImageList1;  // 1 tick, 2 cross, 3 year, 4 module (index - 1)
    QPushButton* cmdUpdate;
    QPushButton* cmdReset;
    QPushButton* cmdClose;

    // Shows the dialog modally for one user, as the users list asks.
    static void open(const QVariantMap& args);

public Q_SLOTS:
    void TreeComps_NodeClick(QTreeWidgetItem* node);
    void TabStrip_Click();
    void mshRoles_Click();
    void cmdUpdate_Click();
    void cmdReset_Click();
    void cmdClose_Click();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Form_Load();
    void pointYear(qint32 fyid);
    QTreeWidgetItem* yearInFocus() const;
    bool moduleSelected() const;
    QList<QCheckBox*> rightBoxes() const;
    void clearGrid(bool headerToo);
    void fillGrid(const QList<ovik::companies::RightsItem>& items);
    // The items of the grid on screen, with the codes its cells show.
    QList<ovik::companies::RightsItem> gridItems() const;
    ovik::companies::UserUpdate gather() const;

    std::unique_ptr<ovik::ScopedConnection> year_;
    // The grids toggled and not yet stored, by year, module and menu type:
    // shown again in place of the stored rights, stored by Update.
    std::map<std::tuple<qint32, qint32, int>, QList<ovik::companies::RightsItem>> edits_;
    qint32 yearId_ = 0;
    bool loaded_ = false;
};
