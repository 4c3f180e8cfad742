#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QLayout;
class QLineEdit;
class QPushButton;
class QTabWidget;
class Grid;
class PickBox;
namespace ovik {
class BoxRules;
}

// What every master dialog does alike: the pages and their keys, the
// active switch, the custom-field page, the lookup that turns the dialog
// into the editor of a found record (under that record's lock), the
// checks' messages and the save's order. A dialog builds its boxes, calls
// addPage for each page and finishLayout once, and gives Form_Load2 and
// clearBoxes.
class MasterDialogBase : public QDialog {
    Q_OBJECT
public:
    // formName: the object name (and the errors' location); lockName: the
    // list name a found record is locked under.
    MasterDialogBase(QWidget* parent, const QString& formName, const QString& lockName);
    ~MasterDialogBase() override;

    qint32 strMSTSrNo = 0;
    bool flgAdd = true;
    QString strTabName;

    QTabWidget* TabStrip = nullptr;
    QList<QWidget*> Frame1;
    QCheckBox* chkActive = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    Grid* grCustom = nullptr;  // on the "C&ustom" page, where the dialog has one
    ovik::BoxRules* rules = nullptr;

    // Loads for the members set by the opener: hourglass, SetLists,
    // Form_Load2 and the first page.
    void Form_Load();
    virtual void SetLists() {}
    void cmdCancel_Click();
    void chkActive_Click();

    // The hourglass of a handler that queries; every exit restores it.
    struct Hourglass {
        Hourglass();
        ~Hourglass();
        Hourglass(const Hourglass&) = delete;
        Hourglass& operator=(const Hourglass&) = delete;
    };

protected:
    virtual void Form_Load2() = 0;
    // Empties every box, Tag and the status switch before a record loads.
    virtual void clearBoxes() = 0;

    QWidget* addPage(const QString& caption, QLayout* layout);
    // A page holding the custom-field grid alone.
    QWidget* addCustomPage();
    // The tab strip over the pages, the status switch and the buttons.
    void finishLayout(int widthTwips, int heightTwips);

    QString location(const QString& procedure) const;
    bool isActive() const;
    void setActive(bool active);
    void setStatus(const QString& status);  // "ACTIVE" checks; other text unchecks
    QString status() const;

    // The custom fields: set up for the current record; (name, value) of
    // the grid's named rows.
    void setUpCustom();
    QList<QPair<QString, QString>> customValues() const;

    // A failed check: the message, the first page, the focus in box.
    void refuse(const QString& text, const QString& title, QWidget* box);
    // The required box filled; otherwise "This field can not be empty.".
    bool requireFilled(QLineEdit* box);
    // The box that has the focus is left as if for another control, so that
    // Save reads what its check made of it.
    void leaveFocusedBox();

    // The lookup found record id: locked under lockName (refused: box gets
    // back before, nothing else changes), the earlier switch's lock freed,
    // every box cleared and the record loaded.
    bool switchTo(qint64 id, const QString& caption, QLineEdit* box, const QString& before);
    // Opens a box's pick list; a key-carrying box takes the picked key.
    void pick(PickBox* box, const QString& handler, bool keepsKey, const QString& param = {});
    void showGeneral();
    void Form_KeyDown(bool forward);
    // The box shows the tip in the status bar while it has the focus (and
    // as its tool tip); the custom-field grid and closing clear it.
    void setTip(QWidget* box, const QString& tip);
    // The tips of the status switch, Save and Cancel.
    void showButtonTips();

    void done(int r) override;

private:
    void focusMoved(QWidget* now);
    QHash<QWidget*, QString> tips_;
    QString lockName_;
    qint32 openedId_ = -1;   // the opener's record (it holds that lock)
    qint64 switchLock_ = 0;  // the record a lookup locked
};
