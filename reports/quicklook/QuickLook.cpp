/*
 * Turns the shared quick-look window into its two kinds, one for parties and one for items, each
 * held as a single window. The overrides give the base the folder, the member picture and the
 * figure procedure behind each chart number. For parties all of this follows from strPartyType, so
 * open sets it before the lists are rebuilt.
 */
#include "QuickLook.h"

#include "FormKit.h"
#include "SingleWindow.h"
#include "WindowKeys.h"
#include "Session.h"
#include "Conversions.h"

#include <QTabBar>
#include <QTreeWidget>

using namespace ovik;

frmFolderParty::frmFolderParty(QWidget* parent) : QuickLookWindow(QStringLiteral("frmFolderParty"), parent)
{
    setWindowTitle(QStringLiteral("Quick Look Party"));
}

QPointer<frmFolderParty>& frmFolderParty::instance()
{
    // A QPointer turns null when its window is destroyed, so a closed and deleted window is not
    // reused.
    static QPointer<frmFolderParty> w;
    return w;
}

QString frmFolderParty::currentFolder() const
{
    return strPartyType == u"Supplier" ? QStringLiteral("Supplier") : QStringLiteral("Customer");
}

int frmFolderParty::memberPicture() const
{
    return currentFolder() == u"Supplier" ? 5 : 4;
}

frmFolderParty* frmFolderParty::open(const QVariantMap& args)
{
    const QString kind = args.value(QStringLiteral("strPartyType")).toString();
    if (frmFolderParty* w = instance().data()) {
        // Set before the comparison, since currentFolder() is derived from it. A missing or
        // unknown kind counts as "Customer".
        w->strPartyType = kind;
        // The other kind while up: its own tabs and tree, never the other's ids.
        if (w->currentFolder() != w->folder())
            reportingErrors(QStringLiteral("frmFolderParty.SetLists"), [w] {
                w->TreeItems->clear();
                w->SetLists();
                if (w->TreeItems->topLevelItemCount() > 0) {
                    w->TreeItems->setCurrentItem(w->TreeItems->topLevelItem(0));
                    // Setting the current item emits no itemClicked, so the handler is called
                    // directly for the first node.
                    w->TreeItems_NodeClick(w->TreeItems->topLevelItem(0));
                }
            });
    }
    // The callback sets the kind for a window that did not exist above.
    return masters::showSingle(instance(), [&](frmFolderParty& w) { w.strPartyType = kind; });
}

void frmFolderParty::DoTheCustSummaryChart()
{
    countDraw();
    drawSummaryCharts("DoTheCustSummaryChart", quicklook::SummaryKind::Party);
}

void frmFolderParty::readFigures(int n, const quicklook::FigureSubject& subject, quicklook::FigureSet& f) const
{
    // Built anew for each chart, with the working date up to which GetDuesRcvd ages open bills. A
    // number outside 1 to 4 leaves f unchanged.
    const quicklook::PartyFigures figures(cnCompany(), subject, modData::GetSysDateValue());
    switch (n) {
    case 1: figures.GetMonthlySale(f); break;
    case 2: figures.GetDuesRcvd(f); break;
    case 3: figures.GetTotalShare(f); break;
    case 4: figures.GetBillwiseOS(f); break;
    default: break;
    }
}

frmFolderItem::frmFolderItem(QWidget* parent) : QuickLookWindow(QStringLiteral("frmFolderItem"), parent)
{
    setWindowTitle(QStringLiteral("Quick Look Item"));
}

QPointer<frmFolderItem>& frmFolderItem::instance()
{
    static QPointer<frmFolderItem> w;
    return w;
}

frmFolderItem* frmFolderItem::open(const QVariantMap&)
{
    return masters::showSingle(instance());
}

void frmFolderItem::DoTheItemSummaryChart()
{
    countDraw();
    drawSummaryCharts("DoTheItemSummaryChart", quicklook::SummaryKind::Item);
}

void frmFolderItem::readFigures(int n, const quicklook::FigureSubject& subject, quicklook::FigureSet& f) const
{
    // Takes no working date, as items have no ageing; number 2 leaves f as it came.
    const quicklook::ItemFigures figures(cnCompany(), subject);
    switch (n) {
    case 1: figures.GetMonthlySale(f); break;
    case 2: figures.GetDuesRcvd(f); break;
    case 3: figures.GetTotalShare(f); break;
    case 4: figures.GetPartywiseSale(f); break;
    default: break;
    }
}

namespace ovik::quicklook {

void registerWindows()
{
    // Under their menu items' rules; one window each.
    shell::WindowRegistry::instance().add(keys::frmFolderParty, [](const QVariantMap& a) { frmFolderParty::open(a); });
    shell::WindowRegistry::instance().add(keys::frmFolderItem, [](const QVariantMap& a) { frmFolderItem::open(a); });
}

}  // namespace ovik::quicklook
