#pragma once

#include <QHash>
#include <QMainWindow>

class QLabel;
class QMdiArea;
class QStatusBar;

// The main window: child windows in a multiple-document area, and the
// status bar sbMain whose panels show the run-time state.
class MDIMain : public QMainWindow {
    Q_OBJECT
public:
    explicit MDIMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return mdi_; }
    QStatusBar* sbMain() const;
    // The label of a panel: "Tip", "User", "Comp", "Mod", "Date".
    QLabel* panel(const QString& key) const { return panels_.value(key); }

private:
    void refreshPanel(const QString& key);

    QMdiArea* mdi_ = nullptr;
    QHash<QString, QLabel*> panels_;
};
