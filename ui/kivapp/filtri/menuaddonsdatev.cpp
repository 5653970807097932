/*
 * Adds one command to the Datev module menu, offered while a double-entry book lacks the columns.
 * Compatibility, rebuild and command all go through contDoppia, so they agree on which documents
 * qualify.
 */
#include "ui/kivapp/filtri/menuaddonsdatev.h"

#include "base/document/kivcartella.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "kivapp/filtri/addons/resourceaddonslibrary.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/tableview/tabdatiview.h"

#include <QAction>

namespace {

// The accounts view that receives the Datev columns.
constexpr int vistaDatev = 18;

} // namespace

MenuAddonsDatev::MenuAddonsDatev(KivDataWindow* window, QWidget* parent)
    : MenuAddonsResource(QStringLiteral("Datev"),
        QString::fromLatin1(ResourceAddonsLibrary::DATEV_QRC_PREFIX), window, parent)
{
    setObjectName(QStringLiteral("menuAddonsDatev"));
}

ContBase* MenuAddonsDatev::contDoppia() const
{
    KivDataWindow* finestra = GetKivDataWindow();
    KivCartella* cartella = finestra ? finestra->GetKivCartella() : nullptr;
    // A missing window, a missing document, another kind of engine and a book that is not
    // double-entry all end as null, so callers need a single test.
    auto* motore = cartella ? qobject_cast<ContBase*>(cartella->GetKivAction()) : nullptr;
    return motore && motore->IsDoppia() ? motore : nullptr;
}

bool MenuAddonsDatev::IsCompatible()
{
    return contDoppia() != nullptr;
}

void MenuAddonsDatev::AggiornaMenu()
{
    // The base rebuild clears the menu, and with it the old command.
    actionColonneDatev = nullptr;
    MenuAddonsResource::AggiornaMenu();
    // Both conditions must hold to hide the command: with the flag set but the columns gone, it is
    // offered again.
    ContBase* motore = contDoppia();
    // The same test by which the engine refuses to add the columns again.
    if (!motore || (motore->datiBaseConta.ConColonneDatev && motore->ColonneDatevExist()))
        return;
    actionColonneDatev
        = addAction(ContaText(ContaText::TXT_ADD_COLONNEDATEV, -1).translate(nullptr));
    connect(actionColonneDatev, &QAction::triggered, this, &MenuAddonsDatev::AggiungiColonneDatev);
}

bool MenuAddonsDatev::AggiungiColonneDatev()
{
    // Looked up afresh, since the document can have changed after the menu was built.
    ContBase* motore = contDoppia();
    if (!motore)
        return false;
    motore->AggiungiFunzionalita_ColonneDatev();
    if (motore->tabConti) {
        // The window needs no test of its own here: contDoppia returned an engine, which it can
        // reach through a window alone.
        if (TabDatiView* vista = GetKivDataWindow()->ShowKivDataUnit(motore->tabConti, -1, 0))
            vista->ShowVista(vistaDatev);
    }
    return true;
}
