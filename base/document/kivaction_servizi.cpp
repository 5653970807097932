/*
 * Builds the favourites objects of the standard commands and runs the export and conversion
 * services that engines inherit. Export work goes to a service looked up at each call; without one
 * the exports return false and the export favourites are empty. Ids of the extract and sort lists
 * may carry a table number, which stays in the list's id and becomes a table name in its
 * description. The conversion fills a new document in steps whose order matters.
 */
#include "base/document/kivaction.h"

#include "base/document/idocumentmanager.h"
#include "base/document/iengineexport.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/cartellaappdes.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/tables/kdtabdati.h"
#include "system/hashcalcola.h"

namespace {

// The part of a favourites id after its base word and separator; empty for
// the base word alone.
QString descriptionWithTable(
    const KivCartella* cartella, const QString& id, const QString& base, QString descrizione)
{
    // Skips the base word and one more character, whatever it is: "OrdinaRighe_12" with the
    // 11-letter base leaves "12". For the base word alone the start lies past the end, which gives
    // an empty string.
    const QString resto = id.mid(base.size() + 1);
    if (resto.isEmpty())
        return descrizione;
    // Text that is not a number converts to 0. When no table has the resulting id, or there is no
    // document, the rest of the id itself is appended, as in "Sort_12".
    const KDTabDati* tabella = cartella ? cartella->GetTabDati(resto.toInt()) : nullptr;
    return descrizione + QLatin1Char('_') + (tabella ? tabella->GetNameXML() : resto);
}

} // namespace

bool KivAction::ArchiviaParam(CmdExecute_param& param)
{
    IEngineExport* esportazioni = IEngineExport::Get();
    return esportazioni && esportazioni->ExportDocument(GetCartella(), param);
}

void KivAction::reportUnknownFormat(const QString& nome)
{
    if (IEngineExport* esportazioni = IEngineExport::Get())
        esportazioni->ReportUnknownFormat(GetCartella(), nome);
}

bool KivAction::exportWithCommand(CmdExecute_param& param, ConvertToBase& esportazione)
{
    IEngineExport* esportazioni = IEngineExport::Get();
    return esportazioni && esportazioni->ExportWithCommand(GetCartella(), param, esportazione);
}

IPreferiti KivAction::Archivia_Preferiti(int formato) const
{
    const IEngineExport* esportazioni = IEngineExport::Get();
    return esportazioni ? esportazioni->ExportFavourites(cartella, formato) : IPreferiti();
}

IPreferiti KivAction::EstraiRighe_Preferiti(const QString& id) const
{
    const QString base = QStringLiteral("EstraiRighe");
    QString lista = base;
    QString descrizione = tr("Extract");
    // An id that does not begin with the base word is not refused; it gets the general list under
    // the base word, with the plain description.
    if (id.startsWith(base)) {
        lista = id;
        descrizione = descriptionWithTable(cartella, id, base, descrizione);
    }
    IPreferiti preferiti(cartella, lista, descrizione);
    preferiti.SetDescrPreferitoDefault(tr("Same content"));
    return preferiti;
}

IPreferiti KivAction::OrdinaRighe_Preferiti(const QString& id) const
{
    const QString base = QStringLiteral("OrdinaRighe");
    QString lista = base;
    QString descrizione = tr("Sort");
    if (id.startsWith(base)) {
        lista = id;
        descrizione = descriptionWithTable(cartella, id, base, descrizione);
    }
    // Unlike the extract list, no text is set for the default entry, so the general one of
    // IPreferiti applies.
    return IPreferiti(cartella, lista, descrizione);
}

IPreferiti KivAction::Etichette_Preferiti() const
{
    return IPreferiti(
        cartella, QStringLiteral("RubricaStampaEtichette"), AppText(AppText::MENUITEM, -1));
}

IPreferiti KivAction::EtichetteFormati_Preferiti() const
{
    return IPreferiti(
        cartella, QStringLiteral("RubricaFormatiEtichette"), AppText(AppText::MENUITEM, -1));
}

IPreferiti KivAction::PreferitiGetParam(const QString& id)
{
    // The export favourites are reached through Archivia_Preferiti; the
    // engines that list them by id answer those ids themselves.
    if (id.startsWith(QLatin1String("EstraiRighe")))
        return EstraiRighe_Preferiti(id);
    if (id.startsWith(QLatin1String("OrdinaRighe")))
        return OrdinaRighe_Preferiti(id);
    // The label ids are compared whole, while the extract and sort ids are matched by their
    // beginning because a table number may follow.
    if (id == QLatin1String("RubricaStampaEtichette"))
        return Etichette_Preferiti();
    if (id == QLatin1String("RubricaFormatiEtichette"))
        return EtichetteFormati_Preferiti();
    return IPreferiti();
}

KivCartella* KivAction::ConvertiInNuova(CartellaAppDes& tipo)
{
    IDocumentManager* manager = IDocumentManager::ProgramManager();
    if (!manager)
        return nullptr;
    OpzioniCreaCartella opzioni(cartella, 0);
    // The options are first filled from this document; the type is replaced afterwards so that the
    // new document gets the requested one.
    opzioni.tipo = tipo;
    KivCartella* nuova = manager->CreaKivCartella_ConTabelle(opzioni, true);
    if (!nuova)
        return nullptr;
    nuova->CopiaDatiBase(cartella, 0);
    // A reference into the new document's base data, so the assignment below changes it in place.
    // It comes after CopiaDatiBase so that the conversion works on the method in force once the
    // copy is done.
    int& metodo = nuova->GetDatiBase().hashMethod;
    metodo = static_cast<int>(HashCalcola::ConvertToSecureAlgorithm(metodo));
    // The user-defined tables are created before the merge, so that their data find a table to go
    // to.
    nuova->ConvertiNuova_CreaTabDatiUserDefined(cartella);
    nuova->MergeDati_MergeDataUnits(cartella, true);
    return nuova;
}
