#pragma once

#include "Backend.h"

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

// Settings store in the shape of a registry: a key (group) made current by
// OpenKey, then values read and written under it. Every key lives in one
// settings file of the application "Ovik2" (see ovik::settingsFilePath).
class CRegistry {
public:
    enum Root { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

    CRegistry();
    ~CRegistry();

    // Creates the key when missing, else opens it; it becomes current. An
    // empty path means "Software\Ovik2\Ovik 2.0".
    bool OpenKey(Root root, const QString& path);
    quint32 GetDWordValue(const QString& name, quint32 defaultValue) const;
    QString GetStringValue(const QString& name, const QString& defaultValue) const;
    // 0 on success, as the registry's result codes.
    long SetStringValue(const QString& name, const QString& text);
    long SetDWordValue(const QString& name, quint32 value);
    bool DeleteValue(const QString& name);
    bool DeleteKey(const QString& path);
    QStringList SubKeys() const;
    QString currentKey() const { return key_; }

private:
    QString fullName(const QString& name) const;
    std::unique_ptr<QSettings> s_;
    QString key_;
};

namespace ovik {

// The file that holds every setting: "Ovik2.conf" in OVIK_HOME when that is
// set (a self-contained installation), else the user's config folder.
QString settingsFilePath();
std::unique_ptr<QSettings> openSettings();
bool settingsFileExists();
// Raises when the settings file is there but cannot be read, after moving
// it aside as "Ovik2.conf.bad".
void checkSettingsReadable();

// The values of the section "Config". Login names are kept as typed;
// passwords are kept scrambled in the file and handed out in the clear only
// in memory.
namespace Config {
QString ServerName();
void setServerName(const QString& v);
Backend DBType();  // raises on a name it does not know
void setDBType(Backend b);
QString DBUserName();
void setDBUserName(const QString& v);
QString DBUserPassword();
void setDBUserPassword(const QString& v);
// Administrative login of the admin layer; the program's login when unset.
QString AdminUserName();
QString AdminPassword();
void setAdminLogin(const QString& user, const QString& password);
void removeAdminLogin();
bool FirstRun();
void setFirstRun(bool v);
QString AppPath();                   // the program's folder; empty: the data folder
void setAppPath(const QString& v);
bool MultiUserLock();                // default on
void setMultiUserLock(bool v);
// Prefix of every database name on the server, so that several
// installations can share one server.
QString DatabasePrefix();
void setDatabasePrefix(const QString& v);
QString CryptoKey1();
QString CryptoKey2();

QVariant value(const QString& key, const QVariant& def = {});
void setValue(const QString& key, const QVariant& v);
void remove(const QString& key);
}  // namespace Config

}  // namespace ovik
