#pragma once

#include <QLatin1String>

// The keys windows register under and are opened by (WindowRegistry).
// A part that builds a window adds its key here.
namespace ovik::keys {

// Company menu
inline constexpr QLatin1String dlgCompParam{"dlgCompParam"};
inline constexpr QLatin1String dlgDeleteCompany{"dlgDeleteCompany"};
inline constexpr QLatin1String frmUsers{"frmUsers"};
inline constexpr QLatin1String dlgBackup{"dlgBackup"};
inline constexpr QLatin1String dlgRestore{"dlgRestore"};
inline constexpr QLatin1String dlgImport{"dlgImport"};
inline constexpr QLatin1String dlgExportTally{"dlgExportTally"};
inline constexpr QLatin1String dlgUpdate{"dlgUpdate"};
inline constexpr QLatin1String dlgCompStat{"dlgCompStat"};

// Masters, Administration and System
inline constexpr QLatin1String frmMaster{"frmMaster"};
inline constexpr QLatin1String frmGroups{"frmGroups"};
inline constexpr QLatin1String frmExciseSlabs{"frmExciseSlabs"};
inline constexpr QLatin1String frmPriceMatrix{"frmPriceMatrix"};
inline constexpr QLatin1String frmPrcCats{"frmPrcCats"};
// The columns of a tax register, strType "Sales" or "Purchase"
inline constexpr QLatin1String frmTaxColumns{"frmTaxColumns"};
inline constexpr QLatin1String frmDocMgmt{"frmDocMgmt"};
inline constexpr QLatin1String frmBOM{"frmBOM"};
inline constexpr QLatin1String frmSlabs{"frmSlabs"};
inline constexpr QLatin1String frmPayroll{"frmPayroll"};
inline constexpr QLatin1String frmOPDocs{"frmOPDocs"};
inline constexpr QLatin1String frmOpStock{"frmOpStock"};
inline constexpr QLatin1String frmAnCats{"frmAnCats"};
inline constexpr QLatin1String frmCosting{"frmCosting"};
// The report designer; opened with the argument designerFileOpen ("2-" and
// a designed report's id) it opens that report as its File Open does,
// without a dialog (the report catalogue's Edit)
inline constexpr QLatin1String frmRptDesignerAR{"frmRptDesignerAR"};
inline constexpr QLatin1String designerFileOpen{"FileOpen"};

// Transactions, Reports, Window
inline constexpr QLatin1String frmTrans{"frmTrans"};
inline constexpr QLatin1String frmReports{"frmReports"};
inline constexpr QLatin1String frmFolderParty{"frmFolderParty"};
inline constexpr QLatin1String frmFolderItem{"frmFolderItem"};
inline constexpr QLatin1String frmRptDesigner{"frmRptDesigner"};

// Opened by commands, not by a menu item of its own
inline constexpr QLatin1String SQLScripter{"SQLScripter"};
inline constexpr QLatin1String dlgUserGrants{"dlgUserGrants"};
inline constexpr QLatin1String dlgAutoListProps{"dlgAutoListProps"};
// The document-type editor, opened by the document management window
inline constexpr QLatin1String dlgDocProp{"dlgDocProp"};
// The text report viewer, opened by the report runtime and the template
// editor's Preview (textreports/frmReportViewerTF.h: viewerArgs)
inline constexpr QLatin1String frmReportViewerTF{"frmReportViewerTF"};
// The report parameters dialog, opened by the report dispatch
// (runtime/dlgRptParams.h: args)
inline constexpr QLatin1String dlgRptParams{"dlgRptParams"};
// The report viewer of designed and compiled reports, a window per report
// (runtime/frmReportViewerAR.h: viewerArgs, showReport)
inline constexpr QLatin1String frmReportViewerAR{"frmReportViewerAR"};
// The graph viewer, modal, one shared query and name kept between
// openings; the report dispatch opens it (runtime/modReport.h: graphViewerArgs)
inline constexpr QLatin1String dlgGraphViewer{"dlgGraphViewer"};

// Master dialogs, opened by the master commands with the MasterDialog
// arguments (masters/MasterDialog.h)
inline constexpr QLatin1String dlgAccount{"dlgAccount"};
inline constexpr QLatin1String dlgParty{"dlgParty"};
inline constexpr QLatin1String dlgItem{"dlgItem"};
inline constexpr QLatin1String dlgNarration{"dlgNarration"};
inline constexpr QLatin1String dlgTabCats{"dlgTabCats"};
inline constexpr QLatin1String dlgUnit{"dlgUnit"};
inline constexpr QLatin1String dlgEmployee{"dlgEmployee"};
inline constexpr QLatin1String dlgSalHeads{"dlgSalHeads"};
inline constexpr QLatin1String dlgGrade{"dlgGrade"};
inline constexpr QLatin1String dlgChargeTemplate{"dlgChargeTemplate"};
inline constexpr QLatin1String dlgChargeTypes{"dlgChargeTypes"};
inline constexpr QLatin1String dlgLocation{"dlgLocation"};
inline constexpr QLatin1String dlgVehicle{"dlgVehicle"};
inline constexpr QLatin1String dlgMDN{"dlgMDN"};
inline constexpr QLatin1String dlgMaster{"dlgMaster"};
// Opened by their own list windows: price categories (frmPrcCats), an
// item's supplier priorities (dlgItem)
inline constexpr QLatin1String dlgPrcCat{"dlgPrcCat"};
inline constexpr QLatin1String dlgSPPriority{"dlgSPPriority"};
// A bill of material (frmBOM: flgAdd, strMSTSrNo) and one of its lines
// (dlgBOM2: flgAdd, BOMID, BOMDetID, FinishedItem)
inline constexpr QLatin1String dlgBOM2{"dlgBOM2"};
inline constexpr QLatin1String dlgBOMRates{"dlgBOMRates"};
// The two-grid bill of material (flgAdd, strMSTSrNo); no menu opens it
inline constexpr QLatin1String dlgBOM{"dlgBOM"};
// A payroll slab, opened by frmSlabs (flgAdd, strMSTSrNo)
inline constexpr QLatin1String dlgSlab{"dlgSlab"};
// The formula builder, opened by the salary head dialog
inline constexpr QLatin1String dlgFormula{"dlgFormula"};
// A payroll month, opened by the payroll list (flgAdd, strMSTSrNo, strCloseFlag)
inline constexpr QLatin1String dlgPayroll{"dlgPayroll"};
// A costing, opened by frmCosting (flgAdd, strMSTSrNo): a new one, and one
// by price categories
inline constexpr QLatin1String dlgCosting{"dlgCosting"};
inline constexpr QLatin1String frmCostingPrcCats{"frmCostingPrcCats"};
// A tax register's column by its key (the register lists, frmTaxColumns,
// make theirs themselves)
inline constexpr QLatin1String dlgTaxColumn{"dlgTaxColumn"};
// Analysis categories: the category dialog (opened by frmAnCats), the value
// and name dialog (no window opens it yet), and a document's values, opened
// by the document forms and the browser's prompt with lnMSTID, strTXNType
// and strSource
inline constexpr QLatin1String dlgAnCat{"dlgAnCat"};
inline constexpr QLatin1String dlgAnVal{"dlgAnVal"};
inline constexpr QLatin1String dlgFlyAnCat{"dlgFlyAnCat"};
// Developer test windows, on no menu: the item movement list, the stock-line
// trial report, the options dialog (the report designer's Edit > Options),
// the control trial window and the explorer window
inline constexpr QLatin1String frmTry1{"frmTry1"};
inline constexpr QLatin1String frmTrans2{"frmTrans2"};
inline constexpr QLatin1String frmOptions{"frmOptions"};
inline constexpr QLatin1String frmTry2{"frmTry2"};
inline constexpr QLatin1String frmMain{"frmMain"};

}  // namespace ovik::keys
