#pragma once

#include <QDialog>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

#include "SaveRefused.h"

class QCheckBox;
class QHBoxLayout;
class QIcon;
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
// checks' messages and the one save. A dialog builds its boxes, calls
// addPage for each page and finishLayout once (or, on one page, lays out
// its frame and calls finishOnePage), and gives Form_Load2, clearBoxes and
// saveRecord; IsDuplicate, IsValidate (or FirstEmptyBox) where it checks.
class MasterDialogBase : public QDialog {
    Q_OBJECT
public:
    // formName: the object name (and the errors' location); lockName: the
    // list name a found record is locked under ("": strTabName's).
    MasterDialogBase(QWidget* parent, const QString& formName, const QString& lockName);
    ~MasterDialogBase() override;

    // What a dialog is without: set before its layout is finished.
    enum Option : unsigned {
        OnePage = 1,          // no tab bar
        NoStatus = 2,         // no status switch
        SaveCancelOnly = 4,   // no control box; Esc does nothing: Save and Cancel close it
        NoControlBox = 8,     // no control box; Esc still cancels
        CancelTakesFocus = 16,  // Cancel is in the Tab order (leaving a box for it runs its check)
        PartyPageKeys = 32,   // besides Ctrl+Tab: Ctrl+Left/Right, Ctrl+1..6 (keypad digits pass)
        SavesAsTyped = 64,    // Save reads the boxes without leaving the focused one first
    };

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
    // The save, one order for every dialog: the focused box left
    // (leaveBeforeSave), IsDuplicate (a check that cannot run stops the
    // save), IsValidate, the hourglass and saveRecord; a SaveRefused shows
    // its text and title on the box's page with the focus in the box.
    void cmdSave_Click();
    virtual bool IsDuplicate() { return false; }
    // By default the first empty box (FirstEmptyBox) is refused.
    virtual bool IsValidate();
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
    void setOptions(unsigned options);
    virtual void Form_Load2() = 0;
    // Empties every box, Tag and the status switch before a record loads.
    virtual void clearBoxes() = 0;
    // Gathers the boxes and calls the logic's save; raises SaveRefused.
    virtual void saveRecord() = 0;
    // The first required box left empty, from the logic's FirstEmpty…Box.
    virtual std::optional<ovik::EmptyBox> FirstEmptyBox() { return std::nullopt; }
    // Before the checks: the focused box left as for another control.
    virtual void leaveBeforeSave();
    // The box a refusal names.
    virtual QWidget* refusedBox(const ovik::SaveRefused& r);

    QWidget* addPage(const QString& caption, QLayout* layout);
    QWidget* addPage(const QString& caption, QLayout* layout, const QIcon& icon);
    // A page holding the custom-field grid alone.
    QWidget* addCustomPage();
    // The tab strip over the pages, the status switch and the buttons.
    void finishLayout(int widthTwips, int heightTwips);
    // A dialog of one frame laid out by itself: the body over Save and
    // Cancel (finishOnePage), or placed by hand (saveCancelRow alone).
    void finishOnePage(QWidget* body);
    void finishOnePage(QLayout* body);
    QHBoxLayout* saveCancelRow();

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
    // "Dulicate Entry.": the message and the box's page; always true.
    bool refuseDuplicate(const QString& text, QWidget* box);
    // The empty box refused, titled "Empty Field."; true when none is empty.
    bool refuseEmpty(const std::optional<ovik::EmptyBox>& empty);
    // The box that has the focus is left as if for another control, so that
    // Save reads what its check made of it.
    void leaveFocusedBox();

    // The lookup found record id: locked under lockName (refused: box gets
    // back before, nothing else changes), the earlier switch's lock freed,
    // every box cleared and the record loaded.
    bool switchTo(qint64 id, const QString& caption, QLineEdit* box, const QString& before);
    // Opens a box's pick list; a key-carrying box takes the picked key.
    void pick(PickBox* box, const QString& handler, bool keepsKey, const QString& param = {});
    // That pick as a BoxRules row's list opener.
    std::function<void()> listOpener(PickBox* box, const char* handler, bool keepsKey = false);
    void showGeneral();
    void Form_KeyDown(bool forward);
    // The party's page keys (PartyPageKeys); true when the key was one.
    bool pageKey(int key, Qt::KeyboardModifiers mods);
    // The box shows the tip in the status bar while it has the focus (and
    // as its tool tip); the custom-field grid and closing clear it.
    void setTip(QWidget* box, const QString& tip);
    // The tips of the status switch, Save and Cancel.
    void showButtonTips();

    void done(int r) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void focusMoved(QWidget* now);
    void installPageKeys();
    int pageOf(QWidget* box) const;
    // The list a found record is locked under: the one given, else strTabName.
    QString lockName() const { return lockName_.isEmpty() ? strTabName : lockName_; }
    unsigned options_ = 0;
    bool closing_ = false;  // Save or Cancel is closing it
    QHash<QWidget*, QString> tips_;
    QString lockName_;
    qint32 openedId_ = -1;   // the opener's record (it holds that lock)
    qint64 switchLock_ = 0;  // the record a lookup locked
};
