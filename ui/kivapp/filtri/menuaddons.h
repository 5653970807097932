#pragma once

#include "base/services/appcommonfiletypes.h"
#include "ui/kivapp/filtri/imenuaddons.h"

#include <QPointer>

class KivDataWindow;

// The Apps menu of the main window: the enabled add-ons that fit the
// current document, the module menus of the current window and the manager.
// It follows the current document window, which the add-ons work on. The
// slots that run a chosen script file are in no menu; a caller connects
// them.
class MenuAddons : public IMenuAddons
{
    Q_OBJECT

public:
    explicit MenuAddons(QWidget* parent = nullptr);
    MenuAddons(const QString& title, QWidget* parent);

    // The document window served; null for none.
    void SetKivDataWindow(KivDataWindow* window);

protected slots:
    void AggiornaMenu() override;
    void OnAddonClicked(const QString& nameAddon) override;
    virtual void DebugAddon();
    virtual void EseguiAddon();
    virtual void EseguiJsScript();
    virtual void EseguiQml();
    virtual void GestisciAddons();

private:
    enum class Engine { Legacy, LegacyDebug, JavaScript };
    void runChosenFile(Engine engine);
    // The file chosen in the dialog with this caption and type, empty when
    // cancelled; the choice is kept as the next start location.
    QString chooseFile(const QString& caption, AppCommonFileTypes::FileType type);

    QPointer<KivDataWindow> m_window;
};
