#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QListWidget;
class QTreeWidget;

// "Project1": an explorer-style window template, a tree and a list either
// side of a splitter the user drags; it keeps its place, its size and the
// list's display mode in the settings.
class frmMain : public QWidget {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    // The settings group: the application's title + "/Settings".
    static QString settingsGroup();

    QTreeWidget* tvTreeView = nullptr;
    QListWidget* lvListView = nullptr;
    QLabel* imgSplitter = nullptr;  // the grip
    QFrame* picSplitter = nullptr;  // the bar shown while dragging

    // 0 large icons, 1 small icons, 2 list, 3 details (shown as a list).
    int viewMode() const { return viewMode_; }

    void Form_Load();
    void Form_Paint();
    void Form_Resize();
    // x in twips, the wanted width of the tree; raised to 1500, then cut to
    // the window's width less 1500.
    void SizeControls(float& x);
    void imgSplitter_MouseDown(int button, int shift, float x, float y);
    void imgSplitter_MouseMove(int button, int shift, float x, float y);
    void imgSplitter_MouseUp(int button, int shift, float x, float y);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Closes the program's other windows, newest first, through their own
    // close; false when one stays.
    bool closeOthers();
    void setViewMode(int mode);
    bool moving_ = false;
    int viewMode_ = 0;
};
