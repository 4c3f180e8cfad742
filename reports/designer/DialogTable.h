#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace rk {
class LayoutObject;
class PageDocument;
class Report;
}  // namespace rk

// The designer's commands open its dialogs by name through this table; each
// dialog registers its opener here. A command waits for a modal dialog and
// reads nothing back: the dialog changes the report (or the object) in place.
namespace ovik::reports::designer {

namespace dialogs {
inline constexpr QLatin1StringView frmARProperties{"frmARProperties"};
inline constexpr QLatin1StringView frmARReportProperties{"frmARReportProperties"};
inline constexpr QLatin1StringView frmARExpressionBuilder{"frmARExpressionBuilder"};
inline constexpr QLatin1StringView frmARPageNumbers{"frmARPageNumbers"};
inline constexpr QLatin1StringView frmARSortingAndGrouping{"frmARSortingAndGrouping"};
inline constexpr QLatin1StringView frmARDataSource{"frmARDataSource"};
inline constexpr QLatin1StringView frmARExport{"frmARExport"};
inline constexpr QLatin1StringView frmAbout{"frmAbout"};
}  // namespace dialogs

// What a command hands its dialog: the window it opens over (the designer),
// the report being designed (SetReport), the object (SetObject, SetControl),
// the preview's pages (Pages). modal: the command waits until it closes;
// otherwise it is shown and the command ends at once.
struct DialogRequest {
    QWidget* parent = nullptr;
    rk::Report* report = nullptr;
    rk::LayoutObject* object = nullptr;
    const rk::PageDocument* pages = nullptr;
    bool modal = true;
};
using DialogOpener = std::function<void(const DialogRequest& request)>;

// Registers or replaces a dialog's opener; an empty one removes it.
void registerDesignerDialog(const QString& name, DialogOpener opener);
bool hasDesignerDialog(const QString& name);
// Opens the named dialog; false, and nothing shown, when none is registered.
// What the opener raises reaches the command, which reports it.
bool openDesignerDialog(const QString& name, const DialogRequest& request);

// For tests: while a recorder lives, every dialog asked for is recorded
// instead of opened (registered or not); an answer given for a name runs in
// the dialog's place after the call is recorded (it plays the dialog's OK).
class DialogRecorder {
public:
    struct Call {
        QString name;
        DialogRequest request;
    };
    DialogRecorder();
    ~DialogRecorder();
    DialogRecorder(const DialogRecorder&) = delete;
    DialogRecorder& operator=(const DialogRecorder&) = delete;

    void answer(const QString& name, DialogOpener opener);
    const QList<Call>& calls() const { return calls_; }
    QStringList names() const;
    void clear() { calls_.clear(); }

private:
    friend bool openDesignerDialog(const QString&, const DialogRequest&);
    DialogRecorder* previous_ = nullptr;
    QList<Call> calls_;
    QList<std::pair<QString, DialogOpener>> answers_;
};

}  // namespace ovik::reports::designer
