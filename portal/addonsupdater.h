#pragma once

#include <QObject>

// Brings the installed add-ons up to date from the portal's list. An updater
// installs only packages fetched over https whose signature checks out.
// Main thread.
class AddOnsUpdater : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void StartUpdate() = 0;
    // 0 when the last update ended without error.
    virtual int GetError() const = 0;

signals:
    void finished();
};
