#pragma once

#include <QDialog>
#include <QImage>
#include <QVariantMap>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace rk {
class ChartPanel;
}

namespace ovik::reports {

// How the viewer's image reaches the printer; tests replace it. The
// default prints it on the default printer without a dialog.
using GraphImagePrinter = std::function<void(const QImage& image, const QString& jobName)>;
GraphImagePrinter setGraphImagePrinter(GraphImagePrinter printer);  // returns the previous one

}  // namespace ovik::reports

// "Graph Viewer": the first two columns of a query as labels and values,
// drawn as bars or as a pie, printed as the window shows them. Modal; its
// query and name are shared by every opening and kept after it closes.
class dlgGraphViewer : public QDialog {
    Q_OBJECT
public:
    explicit dlgGraphViewer(QWidget* parent = nullptr);

    // The registry's opener (graphViewerArgs of modReport.h): sets what is
    // given, keeps the rest, loads and shows the viewer modally over the
    // main window.
    static void open(const QVariantMap& args);

    // The query whose first column gives the labels and second the values,
    // and the graph's name.
    static QString strSource;
    static QString strName;

    QLabel* lblStyle = nullptr;
    QComboBox* lstStyle = nullptr;
    rk::ChartPanel* RMChart1 = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdClose = nullptr;

    void Form_Load();
    // Reads the query afresh and draws it in the chosen style; with no
    // records the chart keeps what it showed.
    void DrawGraph();
    void lstStyle_Click();
    void cmdPrint_Click();
    void cmdClose_Click();
};
