/*
 * Keeps the program's settings in one INI file. The Config functions open that file afresh for
 * each value they read or write, and their writes end in syncPrivate, which raises when the file
 * was not written. Passwords go through ModCrypto both ways, and one read back is registered as a
 * secret before the caller gets it. CRegistry gives registry-style access to the same file through
 * one QSettings held for its lifetime; its setters need OpenKey first and answer with a code
 * instead of raising.
 */
#include "Settings.h"

#include "ModCrypto.h"
#include "OvikError.h"
#include "Paths.h"
#include "Secrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace ovik {

QString settingsFilePath()
{
    // An empty OVIK_HOME counts as unset. With OVIK_HOME=/srv/ovik the file is
    // /srv/ovik/Ovik2.conf, with no Ovik2 folder between as in the default place.
    const QString home = qEnvironmentVariable("OVIK_HOME");
    if (!home.isEmpty()) return QDir(home).filePath(QStringLiteral("Ovik2.conf"));
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ovik2/Ovik2.conf"));
}

std::unique_ptr<QSettings> openSettings()
{
    const QString path = settingsFilePath();
    Paths::makeFolder(QFileInfo(path).absolutePath());
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

bool settingsFileExists()
{
    return QFileInfo::exists(settingsFilePath());
}

void checkSettingsReadable()
{
    const QString path = settingsFilePath();
    // No file yet is a normal first start, not an error.
    if (!QFileInfo::exists(path)) return;
    // The QSettings here is a temporary, gone before the rename below, so it holds nothing on the
    // file being moved.
    if (QSettings(path, QSettings::IniFormat).status() == QSettings::NoError) return;
    // Kept aside, not overwritten: its values may still be recovered by hand.
    const QString bad = path + QStringLiteral(".bad");
    // QFile::rename does not overwrite, so an older .bad file must go first; only the latest
    // damaged file is kept.
    QFile::remove(bad);
    const bool kept = QFile::rename(path, bad);
    // Raises in both cases. After a successful rename the next check finds no file and passes; if
    // the rename failed, the file stays and the next check raises again.
    Raise(err::FileError, AppTitle,
          kept ? QStringLiteral("The settings file \"%1\" cannot be read. It was kept as \"%2\".").arg(path, bad)
               : QStringLiteral("The settings file \"%1\" cannot be read.").arg(path));
}

namespace {

// The file holds scrambled logins: only its owner may read it. A write
// that did not reach the file is an error, not a setting lost in silence.
void syncPrivate(QSettings& s)
{
    // The sync comes first: it makes the file exist for setPermissions and brings out the write
    // error that status() reports.
    s.sync();
    QFile::setPermissions(s.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    if (s.status() != QSettings::NoError)
        Raise(err::FileError, AppTitle,
              QStringLiteral("The data folder \"%1\" cannot be written.").arg(QFileInfo(s.fileName()).absolutePath()));
}

}  // namespace

namespace Config {

namespace {
QString secret(const QString& password)
{
    registerSecret(password);
    return password;
}
}  // namespace

// A missing key gives def; without one that is an invalid QVariant, which toString() turns into an
// empty text. The admin getters use isValid() to tell a missing key from an empty value.
QVariant value(const QString& key, const QVariant& def)
{
    auto s = openSettings();
    return s->value(QStringLiteral("Config/") + key, def);
}

void setValue(const QString& key, const QVariant& v)
{
    auto s = openSettings();
    s->setValue(QStringLiteral("Config/") + key, v);
    syncPrivate(*s);
}

void remove(const QString& key)
{
    auto s = openSettings();
    s->remove(QStringLiteral("Config/") + key);
    syncPrivate(*s);
}

QString ServerName() { return value(QStringLiteral("ServerName")).toString(); }
void setServerName(const QString& v) { setValue(QStringLiteral("ServerName"), v); }

Backend DBType()
{
    const QString name = value(QStringLiteral("DBType")).toString().trimmed();
    // Only an SQLite answer is checked against the name: a different spelling by case passes, and
    // so does an empty or missing setting.
    const Backend b = backendFromName(name);
    // An unknown name is a damaged setting, not a request for the default.
    if (b == Backend::SQLite && !name.isEmpty() && name.compare(backendName(b), Qt::CaseInsensitive) != 0)
        Raise(err::BadArgument, AppTitle, QStringLiteral("The database type \"%1\" of the settings is unknown.").arg(name));
    return b;
}
void setDBType(Backend b) { setValue(QStringLiteral("DBType"), backendName(b)); }

// Login names are kept as typed, so that the file may be written by hand;
// only the passwords are scrambled.
QString DBUserName() { return value(QStringLiteral("DBUserName")).toString().trimmed(); }
void setDBUserName(const QString& v) { setValue(QStringLiteral("DBUserName"), v.trimmed()); }

// A password read is masked in every report from then on, the first
// connection's included.
QString DBUserPassword() { return secret(ModCrypto::DeCrypto(value(QStringLiteral("DBUserPassword")).toString())); }
void setDBUserPassword(const QString& v) { setValue(QStringLiteral("DBUserPassword"), ModCrypto::EnCrypto(v)); }

QString AdminUserName()
{
    const QVariant v = value(QStringLiteral("AdminUserName"));
    // Only a missing key falls back to the ordinary login; a stored empty name is returned as
    // empty.
    return v.isValid() ? v.toString().trimmed() : DBUserName();
}

QString AdminPassword()
{
    const QVariant v = value(QStringLiteral("AdminPassword"));
    return v.isValid() ? secret(ModCrypto::DeCrypto(v.toString())) : DBUserPassword();
}

void setAdminLogin(const QString& user, const QString& password)
{
    setValue(QStringLiteral("AdminUserName"), user.trimmed());
    setValue(QStringLiteral("AdminPassword"), ModCrypto::EnCrypto(password));
}

// With both keys gone, AdminUserName and AdminPassword answer with the ordinary login again.
void removeAdminLogin()
{
    remove(QStringLiteral("AdminUserName"));
    remove(QStringLiteral("AdminPassword"));
}

bool FirstRun() { return value(QStringLiteral("FirstRun"), true).toBool(); }
void setFirstRun(bool v) { setValue(QStringLiteral("FirstRun"), v); }

QString AppPath() { return value(QStringLiteral("AppPath")).toString(); }
void setAppPath(const QString& v) { setValue(QStringLiteral("AppPath"), v); }

bool MultiUserLock() { return value(QStringLiteral("MultiUserLock"), true).toBool(); }
void setMultiUserLock(bool v) { setValue(QStringLiteral("MultiUserLock"), v); }

QString DatabasePrefix() { return value(QStringLiteral("DatabasePrefix")).toString(); }
void setDatabasePrefix(const QString& v) { setValue(QStringLiteral("DatabasePrefix"), v); }

// The scrambler's keys: upper-case letters, so that any two of them combine
// to a code below 32 and printable text stays printable; "K" with "V" keeps a
// scrambled line from starting with "#".
QString CryptoKey1() { return value(QStringLiteral("CryptoKey1"), QStringLiteral("KOSHAGARA")).toString(); }
QString CryptoKey2() { return value(QStringLiteral("CryptoKey2"), QStringLiteral("VYAPARI")).toString(); }

}  // namespace Config
}  // namespace ovik

// ---------------------------------------------------------------------------

CRegistry::CRegistry() : s_(ovik::openSettings()) {}
CRegistry::~CRegistry() = default;

bool CRegistry::OpenKey(Root root, const QString& path)
{
    // The root makes no difference: the same path under two roots is the same group of the file.
    Q_UNUSED(root);
    QString p = path.trimmed();
    if (p.isEmpty()) p = QStringLiteral("Software\\Ovik2\\Ovik 2.0");
    // QSettings separates groups with "/", so "Software\Ovik2\" becomes "Software/Ovik2". A path
    // of slashes alone ends up empty and is refused, leaving the key opened before in place.
    p.replace(u'\\', u'/');
    while (p.endsWith(u'/')) p.chop(1);
    if (p.isEmpty()) return false;
    key_ = p;
    return true;
}

QString CRegistry::fullName(const QString& name) const
{
    return key_.isEmpty() ? name : key_ + u'/' + name;
}

quint32 CRegistry::GetDWordValue(const QString& name, quint32 defaultValue) const
{
    bool ok = false;
    const QVariant v = s_->value(fullName(name));
    const quint32 r = v.toUInt(&ok);
    // A missing value or text that is no number gives the default; a stored 0 is returned as 0.
    return ok ? r : defaultValue;
}

QString CRegistry::GetStringValue(const QString& name, const QString& defaultValue) const
{
    const QVariant v = s_->value(fullName(name));
    if (!v.isValid()) return defaultValue;
    // The cut to 255 characters is made on reading only: the file keeps the whole text, and a
    // default is not cut.
    return v.toString().left(255);
}

long CRegistry::SetStringValue(const QString& name, const QString& text)
{
    // 0 means written, 1 failed. Without an open key the value would land at the top of the file,
    // outside any group.
    if (key_.isEmpty()) return 1;
    s_->setValue(fullName(name), text);
    s_->sync();
    return s_->status() == QSettings::NoError ? 0 : 1;
}

long CRegistry::SetDWordValue(const QString& name, quint32 value)
{
    if (key_.isEmpty()) return 1;
    s_->setValue(fullName(name), value);
    s_->sync();
    return s_->status() == QSettings::NoError ? 0 : 1;
}

bool CRegistry::DeleteValue(const QString& name)
{
    if (!s_->contains(fullName(name))) return false;
    s_->remove(fullName(name));
    s_->sync();
    return true;
}

bool CRegistry::DeleteKey(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    // The path counts from the top of the file, not from the open key, and everything below it
    // goes too.
    s_->remove(p);
    s_->sync();
    return true;
}

QStringList CRegistry::SubKeys() const
{
    s_->beginGroup(key_);
    QStringList r = s_->childGroups();
    // The group must be closed again, because the other methods pass full names to the same s_ and
    // would otherwise have them prefixed twice.
    s_->endGroup();
    return r;
}
