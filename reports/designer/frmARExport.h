#pragma once

#include <QDialog>
#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace rk {
class ExportFilter;
class PageDocument;
}  // namespace rk

namespace ovik::reports::designer {
struct DialogRequest;
}

// "Export": the preview's pages written through one of the kit's six
// filters (Rich Text Format, PDF, HTML, Microsoft Excel as .xlsx, TIFF,
// text) with the options of its panel. A failed export leaves the dialog
// open with its values, and no part-written file.
class frmARExport : public QDialog {
    Q_OBJECT
public:
    enum Format { Rtf, Pdf, Html, Excel, Tiff, Text };

    explicit frmARExport(QWidget* parent = nullptr);
    ~frmARExport() override;

    // Opens a new one for a command over the request's pages, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    // The pages to export; the dialog only reads them.
    const rk::PageDocument* Pages = nullptr;

    void Form_Load();
    void cboExportFormat_Click();
    void btnBrowse_Click(int index);
    void btnHTMLFolder_Click();
    void btnAuxFolder_Click();
    void btnOK_Click();
    void btnCancel_Click();

    // The filter of the chosen format with its options set in their order;
    // null with no format chosen.
    std::unique_ptr<rk::ExportFilter> makeFilter() const;
    // The file dialog's filter of a format ("Rich Text Format (*.RTF)|*.rtf").
    static QString fileFilter(int index);

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QComboBox* cboExportFormat = nullptr;
    QGroupBox* fraOptions = nullptr;
    std::array<QWidget*, 6> picOptions{};
    std::array<QLineEdit*, 6> txtFilename{};
    std::array<QPushButton*, 6> btnBrowse{};  // none for HTML
    QComboBox* cboAcrobatVersion = nullptr;
    QComboBox* cboPDFJPGQuality = nullptr;
    QListWidget* lstPDFFonts = nullptr;
    QLineEdit* txtHTMLFolder = nullptr;
    QPushButton* btnHTMLFolder = nullptr;
    QLineEdit* txtAuxFolder = nullptr;
    QPushButton* btnAuxFolder = nullptr;
    QLineEdit* txtHTMLCharset = nullptr;
    QLineEdit* txtHTMLTitle = nullptr;
    QComboBox* cboHTMLVersion = nullptr;
    QComboBox* cboTOCFormat = nullptr;
    QCheckBox* chkCreateCSS = nullptr;
    QCheckBox* chkCreateFrameset = nullptr;
    QCheckBox* chkMHTArchive = nullptr;
    QCheckBox* chkSinglePage = nullptr;
    QComboBox* cboXLSVersion = nullptr;
    QLineEdit* txtXLSBorderSpace = nullptr;
    QLineEdit* txtXLSMinColWidth = nullptr;
    QLineEdit* txtXLSMinRowHeight = nullptr;
    QCheckBox* chkXLSAutoRowHeight = nullptr;
    QCheckBox* chkXLSDoubleBoundaries = nullptr;
    QCheckBox* chkXLSGenPageBreaks = nullptr;
    QCheckBox* chkXLSMultisheet = nullptr;
    QCheckBox* chkXLSShowMarginSpace = nullptr;
    QCheckBox* chkXLSTrimEmptySpace = nullptr;
    QLineEdit* txtTXTTextDelimiter = nullptr;
    QCheckBox* chkTXTSupressEmptyLines = nullptr;
    QCheckBox* chkTXTUnicode = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void buildRtf();
    void buildPdf();
    void buildHtml();
    void buildExcel();
    void buildTiff();
    void buildText();
    QWidget* optionsPanel(int index);
    void fileRow(int index, const QString& label, bool browse);
};
