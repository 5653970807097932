#pragma once

#include "base/services/cprogrversion.h"
#include "platform/objcbridge.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>

// The machine-wide settings of a deployment in a folder of the test, with
// the given values, until the holder goes. Main thread.
class DeploymentSettings
{
public:
    DeploymentSettings(const QString& key, const QVariant& value)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, machine.path());
        set(key, value);
    }
    ~DeploymentSettings()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope,
            ObjCBridge::getFolderPath(ObjCBridge::localDomain));
    }
    DeploymentSettings(const DeploymentSettings&) = delete;
    DeploymentSettings& operator=(const DeploymentSettings&) = delete;

    void set(const QString& key, const QVariant& value)
    {
        QSettings deployment(QSettings::IniFormat, QSettings::SystemScope,
            CProgrVersion::GetOrganizationName(), CProgrVersion::GetAppFullName());
        deployment.setValue(key, value);
    }

private:
    QTemporaryDir machine;
};
