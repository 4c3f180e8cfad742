#pragma once

#include "QuickLookWindow.h"

#include <QPointer>
#include <QVariantMap>

// The quick-look windows: customers and suppliers (frmFolderParty) and
// items (frmFolderItem), one of each, and their registration.
class frmFolderParty : public ovik::quicklook::QuickLookWindow {
    Q_OBJECT
public:
    explicit frmFolderParty(QWidget* parent = nullptr);
    // "Customer" or "Supplier"; any other value counts as "Customer".
    QString strPartyType;

    // The menu's choice: the window shown (made and loaded the first time)
    // for the kind; chosen for the other kind while up, it is rebuilt.
    static frmFolderParty* open(const QVariantMap& args);
    static frmFolderParty* current() { return instance().data(); }

    void DoTheCustSummaryChart();

protected:
    QString currentFolder() const override;
    bool pagesForGroups() const override { return false; }
    int memberPicture() const override;
    void drawSummary() override { DoTheCustSummaryChart(); }
    void readFigures(int n, const ovik::quicklook::FigureSubject& subject, ovik::quicklook::FigureSet& f) const override;

private:
    static QPointer<frmFolderParty>& instance();
};

class frmFolderItem : public ovik::quicklook::QuickLookWindow {
    Q_OBJECT
public:
    explicit frmFolderItem(QWidget* parent = nullptr);
    static frmFolderItem* open(const QVariantMap& args);
    static frmFolderItem* current() { return instance().data(); }

    void DoTheItemSummaryChart();

protected:
    QString currentFolder() const override { return QStringLiteral("Item"); }
    bool pagesForGroups() const override { return true; }
    int memberPicture() const override { return 4; }
    void drawSummary() override { DoTheItemSummaryChart(); }
    void readFigures(int n, const ovik::quicklook::FigureSubject& subject, ovik::quicklook::FigureSet& f) const override;

private:
    static QPointer<frmFolderItem>& instance();
};

namespace ovik::quicklook {
void registerWindows();
}
