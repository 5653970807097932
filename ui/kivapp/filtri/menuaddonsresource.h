#pragma once

#include "ui/kivapp/filtri/imenuaddons.h"

#include <QPointer>

class KivDataWindow;

// The menu of one built-in module: every script under the module's
// resource prefix, whatever its on/off state, run on the window.
class MenuAddonsResource : public IMenuAddons
{
    Q_OBJECT

public:
    MenuAddonsResource(const QString& prefix, KivDataWindow* window, QWidget* parent);
    MenuAddonsResource(
        const QString& title, const QString& prefix, KivDataWindow* window, QWidget* parent);

    // Whether the module fits the window's document.
    virtual bool IsCompatible() { return true; }

    // Null once the window has gone.
    KivDataWindow* GetKivDataWindow() const;

protected slots:
    void AggiornaMenu() override;
    void OnAddonClicked(const QString& nameAddon) override;

private:
    QString prefix;
    QPointer<KivDataWindow> window;
};
