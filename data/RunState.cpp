/*
 * Holds the one state object of the process, whose status panels carry a shown text and, in the
 * tag, the value read back later, such as a user id or database name. Panel changes go through
 * setPanel, which signals them; the modData functions wrap the panels by key. Busy texts share a
 * scope depth, the text last shown and a queued flag, which together decide when panel "Tip" is
 * cleared.
 */
#include "RunState.h"

#include "Conversions.h"
#include "OvikError.h"

#include <QTimer>
#include <QUuid>

#include <cmath>

namespace ovik {

RunState& RunState::instance()
{
    static RunState s;
    return s;
}

RunState::RunState() : RunId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    resetAll();
}

StatusPanel RunState::panel(const QString& key) const
{
    return panels_.value(key);
}

void RunState::setPanel(const QString& key, const StatusPanel& p)
{
    panels_.insert(key, p);
    // Emitted after the insert, so a slot that calls panel(key) reads the new value.
    Q_EMIT panelChanged(key);
}

void RunState::setWorkDate(const QDate& d, const QDate& today)
{
    workDate_ = d;
    workDateSetOn_ = today;
    setPanel(QStringLiteral("Date"), StatusPanel{modData::ToScreenDate2(d), {}, d});
}

void RunState::clearCompany()
{
    CurDBName.clear();
    CurComp = CompInfo{};
    opt = CompanyOptions{};
    setPanel(QStringLiteral("Comp"), {});
    setPanel(QStringLiteral("Mod"), {});
}

void RunState::resetAll()
{
    ServerName.clear();
    DBUserName.clear();
    DBUserPassword.clear();
    CurDBName.clear();
    CurComp = CompInfo{};
    LastFolder.clear();
    MultiUserLock = true;
    for (QString* s : {&C_Name, &C_SName, &C_Address, &C_TelNo, &C_FaxNo, &C_Email, &C_Web, &C_CSTNo,
                       &C_SSTNo, &C_PANNo, &C_TANNo, &C_ECCNo})
        s->clear();
    FlyListKey.clear();
    FlyListText.clear();
    opt = CompanyOptions{};
    // "Date" is not in this list because setWorkDate below fills it.
    for (const char* k : {"Tip", "User", "Comp", "Mod"}) setPanel(QString::fromLatin1(k), {});
    setWorkDate(QDate::currentDate());
}

}  // namespace ovik

namespace modData {

using ovik::rs;

ovik::UserInfo GetStstUser()
{
    ovik::UserInfo u;
    try {
        const auto p = rs().panel(QStringLiteral("User"));
        // A panel without a tag reads as 0, so the id is 0 until SetStstUser has run.
        u.UserID = static_cast<qint32>(std::lround(p.tag.toDouble()));
        u.UserName = p.text;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetStstUser"));
    }
    return u;
}

void SetStstUser(const QString& userName, qint32 userId)
{
    rs().setPanel(QStringLiteral("User"), ovik::StatusPanel{userName, userName, userId});
}

ovik::ModInfo GetStstModule()
{
    ovik::ModInfo m;
    try {
        const auto p = rs().panel(QStringLiteral("Mod"));
        m.ModID = static_cast<qint32>(std::lround(p.tag.toDouble()));
        m.ModName = p.text;
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("GetStstModule"));
    }
    return m;
}

void SetStstModule(const QString& modName, qint32 modId)
{
    rs().setPanel(QStringLiteral("Mod"), ovik::StatusPanel{modName, modName, modId});
}

void SetStstSComp(const QString& DBName, const QString& Text)
{
    rs().setPanel(QStringLiteral("Comp"), ovik::StatusPanel{Text, {}, DBName});
}

QString GetStstSComp()
{
    return rs().panel(QStringLiteral("Comp")).tag.toString();
}

namespace {

int g_busyDepth = 0;
QString g_busyText;        // the busy text last shown; empty when none
bool g_endQueued = false;  // an implicit stretch waits for the event loop

// Clears "Tip" only while it still shows the last busy text; a text another caller put there since
// is left alone.
void endBusyStretch()
{
    if (!g_busyText.isEmpty() && rs().panel(QStringLiteral("Tip")).text == g_busyText)
        rs().setPanel(QStringLiteral("Tip"), {});
    g_busyText.clear();
}

}  // namespace

BusyScope::BusyScope()
{
    ++g_busyDepth;
}

BusyScope::~BusyScope()
{
    if (--g_busyDepth == 0) endBusyStretch();
}

// Sets the depth to 0 so that SetBusy calls inside the window queue their own end. The destructor
// puts the old depth back: with 2 scopes open outside, it goes 2, 0, 2, and the outer scopes still
// count down to exactly 0.
BusyPause::BusyPause() : depth_(g_busyDepth)
{
    g_busyDepth = 0;
    endBusyStretch();
}

BusyPause::~BusyPause()
{
    g_busyDepth = depth_;
}

void SetBusy(const QString& Text)
{
    try {
        const QString current = rs().panel(QStringLiteral("Tip")).text;
        // The bar's position is kept only in the last character of the shown text: "-" leads to
        // "\", then "|", "/" and "-" again. A text ending in anything else starts at "-".
        QChar next = u'-';
        if (!current.isEmpty()) {
            switch (current.back().unicode()) {
            case u'-': next = u'\\'; break;
            case u'\\': next = u'|'; break;
            case u'|': next = u'/'; break;
            default: next = u'-';
            }
        }
        QString base = Text.isEmpty() ? QStringLiteral("Wait") : Text;
        const QString t = base + QStringLiteral("... ") + next;
        rs().setPanel(QStringLiteral("Tip"), ovik::StatusPanel{t, t, {}});
        g_busyText = t;
        if (g_busyDepth == 0 && !g_endQueued) {
            // Work outside any scope ends when the event loop runs again.
            g_endQueued = true;
            // The flag allows one queued end at a time. The depth is tested again when the timer
            // fires, because a scope opened meanwhile may be running the event loop; its own end
            // then does the clearing.
            QTimer::singleShot(0, &rs(), [] {
                g_endQueued = false;
                if (g_busyDepth == 0) endBusyStretch();
            });
        }
    } catch (...) {
        ErrorIn(QStringLiteral("modData"), QStringLiteral("SetBusy"));
    }
}

void SetStstHelp(const QString& Text)
{
    // Forgotten first, so that the end of a running busy stretch finds no text of its own and
    // leaves this one standing.
    g_busyText.clear();
    rs().setPanel(QStringLiteral("Tip"), ovik::StatusPanel{Text, Text, {}});
}

}  // namespace modData
