/*
 * Picks the options dialog for the kind of import and runs it on the caller's parameter record.
 * Three kinds share one template; the cash and whole-file kinds need lists put into models first,
 * so they spell out the same steps. A record of the wrong type and a cancel both return false, and
 * the record is assigned only after OK.
 */
#include "ui/prompt/dialogimportamovprompt.h"

#include "base/values/kivpairmodel.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/doppiaba/cd_riprendicassa_parametri.h"
#include "ui/kivapp/contbase/dlgimportacambi.h"
#include "ui/kivapp/contbase/dlgimportacodiva.h"
#include "ui/kivapp/contbase/dlgimportaconti.h"
#include "ui/kivapp/contbase/dlgimportatuttoconverti.h"
#include "ui/kivapp/doppiaba/dlgdoppiariprendicassa.h"

#include <QApplication>

namespace {

// The extra arguments land between the record and the parent. For the accounts the dialog is built
// from engine, record, the hide-opening flag and owner; for the VAT codes the pack is empty and
// the parent follows the record directly.
template <typename Dialog, typename Record, typename... Extra>
bool runOver(ParametriDlgCC& params, QWidget* parent, ContBase* engine, Extra&&... extra)
{
    auto* record = dynamic_cast<Record*>(&params);
    if (!record)
        return false;
    Dialog dialog(engine, *record, std::forward<Extra>(extra)..., parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *record = dialog.GetParametri();
    return true;
}

void fill(KivPairModel& model, const QList<QPair<QString, QString>>& pairs)
{
    for (const auto& pair : pairs)
        model.kivAddPair(pair.first, pair.second);
}

} // namespace

bool DialogImportaMovPrompt::ImportaOpzioni(
    Opzioni tipo, KivAction* engine, ParametriDlgCC& params, const Liste& liste, QWidget* parent)
{
    ContBase* contBase = qobject_cast<ContBase*>(engine);
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    // The VAT-code and whole-file imports build their dialogs without a
    // window: they stay on the parent they are given.
    switch (tipo) {
    case Opzioni::Conti:
        return runOver<DlgImportaConti, ImportaConti_Parametri>(
            params, owner, contBase, liste.nascondiApertura);
    case Opzioni::Cambi:
        return runOver<DlgImportaCambi, ImportaCambi_Parametri>(
            params, owner, contBase, liste.voci);
    case Opzioni::CodIva:
        return runOver<DlgImportaCodIva, ImportaCodIva_Parametri>(params, parent, contBase);
    case Opzioni::Cassa: {
        auto* record = dynamic_cast<CD_RiprendiCassa_Parametri*>(&params);
        if (!record)
            return false;
        // Declared before the dialog that uses them, the models are destroyed after it.
        KivPairModel accounts;
        KivPairModel documents;
        fill(accounts, liste.voci);
        fill(documents, liste.documenti);
        // The dialog edits the record in place: a cancel must leave it.
        CD_RiprendiCassa_Parametri copy = *record;
        DlgDoppiaRiprendiCassa dialog(copy, accounts, documents, owner);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *record = copy;
        return true;
    }
    case Opzioni::Tutto: {
        auto* record = dynamic_cast<Param_ImportaTutto*>(&params);
        if (!record)
            return false;
        DlgImportaTuttoConverti dialog(
            contBase, *record, liste.sorgente, liste.destinazione, parent);
        // These models belong to the dialog, so they can be filled only once it is built. The
        // alias column list is refreshed after all four are filled and before the dialog shows.
        fill(dialog.contiSorgente, liste.contiSorgente);
        fill(dialog.categorieSorgente, liste.categorieSorgente);
        fill(dialog.contiDestinazione, liste.contiDestinazione);
        fill(dialog.categorieDestinazione, liste.categorieDestinazione);
        dialog.AggiornaListaColonneAlias();
        if (dialog.exec() != QDialog::Accepted)
            return false;
        *record = dialog.GetParametri();
        return true;
    }
    }
    // The cases above all return, so only a value without a case gets here; it is answered like a
    // cancel.
    return false;
}
