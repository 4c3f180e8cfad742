#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ovik::reports::designer {
struct DialogRequest;
}

// The designer's About box: its name, the report kit it is built on, the
// credits and the notices of the libraries it uses. Only OK (or Enter)
// closes it: no close box, and Esc does nothing.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // Opens it for a command, modally.
    static void open(const ovik::reports::designer::DialogRequest& request);

    void Form_Load();
    void btnOK_Click();
    void reject() override;

    QWidget* picBanner = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblText = nullptr;
    QPlainTextEdit* txtCredits = nullptr;
    QPlainTextEdit* txtLicense = nullptr;
    QPushButton* btnOK = nullptr;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool closing_ = false;
};
