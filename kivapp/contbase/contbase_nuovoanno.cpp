// What a copy of an accounting file or a new year's file takes over, clears
// and moves on: the base data of another file, the data not kept, the stored
// period selections and the dates and year texts of the new year.
#include "kivapp/contbase/contbase.h"

#include "base/document/classelistapreferiti.h"
#include "base/document/datibasecartella.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/parametri/prospettoparam.h"
#include "kivapp/contbase/parametri/riassuntoiva_parametri.h"
#include "kivapp/contbase/parametri/schedaconto_parametri.h"
#include "system/cdate.h"

#include <QDomElement>
#include <QDomNodeList>

#include <functional>

namespace {

// Shared by the search for the lists and by their deletion, so that both use the same first key.
QString favouritesSection()
{
    return QStringLiteral("PREFERITI");
}

// The ids of the favourites lists stored in the document, in key order.
QStringList favouritesIds(KivCartella* cartella)
{
    QStringList ids;
    KDTabDati* chiavi = cartella ? cartella->SysKey_GetUnit() : nullptr;
    if (!chiavi)
        return ids;
    for (const auto& riga : chiavi->GetRigheMap(RigaList::ListaBase)->listaRighe) {
        if (riga->CampoDatiGetString(RigaList::NcdSysKey1) != favouritesSection())
            continue;
        const QString id = riga->CampoDatiGetString(RigaList::NcdSysKey2);
        // Several key rows can carry the same id, which is taken once, at its first position: rows
        // A, B, A give A, B.
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

// Favourites of the other kind of file would reopen a report with settings
// that do not fit: the default ones go, a list left empty goes whole.
void dropDefaultFavourites(KivCartella* cartella)
{
    // The key table is used without a test, so the caller has to make sure that it exists, as
    // CopiaDatiBase does.
    RigaList* chiavi = cartella->SysKey_GetUnit()->GetRigheMap(RigaList::ListaBase);
    // The ids are collected in full before the first round, because the body deletes and rewrites
    // the very rows they are read from.
    for (const QString& id : favouritesIds(cartella)) {
        ClasseListaPreferiti lista(cartella, id);
        lista.lastPageIndex = 0;
        const QString predefinito = QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
        if (lista.EsistePreferito(predefinito))
            lista.EliminaPreferito(predefinito);
        // A list that held only the default favourite is now empty and loses its keys; one with
        // the default and two others is stored again with those two.
        if (lista.NumeroDiPreferiti == 0)
            chiavi->SysKey_DeleteAllKey(favouritesSection(), id, QString());
        else
            lista.SalvaInSyskey(cartella, id);
    }
}

// Every stored favourite of the list with its period selection reset; the
// list is made with its default favourite when the document has none.
void resetFavouritePeriods(KivCartella* cartella, const QString& id, ParametriDlgXML& record,
    const std::function<void()>& reset)
{
    // The record is a buffer used again for each favourite, and reset must act on that same
    // object, which is why callers capture it by reference.
    ClasseListaPreferiti lista;
    lista.Inizializza_ConPredefinito(cartella, record, id);
    for (const QString& nome : lista.GetListaPreferitiContenuti()) {
        // Loading comes first in each round: without it, the values of the preceding favourite
        // would be saved under this name.
        lista.ImpostaFavorito(nome, record);
        reset();
        lista.SalvaFavorito(nome, record);
    }
    // Until this call the changes exist only in the list object, not in the document.
    lista.SalvaInSyskey(cartella, id);
}

void emptyElements(const QDomNode& nodo, const QString& nome)
{
    // Finds the name at any depth below the node. A node that is not an element turns into a null
    // element, which has no matches, so nothing happens.
    const QDomNodeList trovati = nodo.toElement().elementsByTagName(nome);
    for (int i = 0; i < trovati.count(); ++i) {
        QDomElement elemento = trovati.at(i).toElement();
        // Only the content goes. The element itself stays in the tree, so the index still leads to
        // the next match in the list, which Qt keeps live.
        while (elemento.hasChildNodes())
            elemento.removeChild(elemento.firstChild());
    }
}

// The invoice printouts keep their dates as plain elements of the stored
// favourites; the list is stored only when it has favourites.
void resetInvoicePrintDates(KivCartella* cartella)
{
    const QString id = QStringLiteral("StampaFatture_Parametri");
    ClasseListaPreferiti lista(cartella, id);
    if (lista.NumeroDiPreferiti == 0)
        return;
    for (const QString& nome : lista.GetListaPreferitiContenuti()) {
        // QDomNode is a handle to shared data. The loop relies on getting the list's own node
        // here, as nothing writes parametri back before the list is stored.
        const QDomNode parametri = lista.GetParametriDelPreferito(nome);
        emptyElements(parametri, QStringLiteral("csFromDate"));
        emptyElements(parametri, QStringLiteral("csToDate"));
    }
    lista.SalvaInSyskey(cartella, id);
}

void replaceFirst(QString& testo, const QString& vecchio, const QString& nuovo)
{
    // An empty vecchio is how a caller says that no year is known. Searching for it would match at
    // position 0 and put the new text in front.
    if (testo.isEmpty() || vecchio.isEmpty())
        return;
    // Only the first occurrence changes: with 2024 and 2025, "Year 2024, budget 2024" becomes
    // "Year 2025, budget 2024".
    const int posizione = testo.indexOf(vecchio);
    if (posizione >= 0)
        testo.replace(posizione, vecchio.size(), nuovo);
}

// Gives the date one year later, so 20240101 becomes 20250101, or an empty string if the result is
// not a valid date. Callers can therefore read an empty result as no date.
QString nextYear(const QString& data)
{
    const QString spostata = CDate::AggiungiAnni(data, 1);
    return CDate::ToQDate(spostata).isValid() ? spostata : QString();
}

} // namespace

TipoContiBase* ContBase::CreaTipoConti() const
{
    return nullptr;
}

// Copies the settings field by field, so whatever is not listed stays as it is in this file, among
// it TipoContabilita and ConMultidivisa, which the conditions below compare.
void ContBase::CopiaDatiBase(KivCartella* sorgente, int mantieniTesti)
{
    // A null source, one whose engine is not a ContBase and this object itself all end the copy
    // silently, with nothing changed.
    auto* origine = sorgente ? qobject_cast<ContBase*>(sorgente->GetKivAction()) : nullptr;
    if (!origine || origine == this)
        return;
    // Only 0 takes over the report texts of the source; any other value keeps the present ones.
    if (mantieniTesti == 0) {
        report1Variabili = origine->report1Variabili;
        report1Margini = origine->report1Margini;
        report1Testi = origine->report1Testi;
    }
    const DatiBaseConta dati = origine->datiBaseConta;
    DatiBaseConta& mie = datiBaseConta;
    mie.RicalcoloManuale = dati.RicalcoloManuale;
    mie.DataInizio = dati.DataInizio;
    mie.DataFine = dati.DataFine;
    mie.ContoIva = dati.ContoIva;
    mie.RoundingIva = dati.RoundingIva;
    mie.CC1_RegIva_usaImporto = dati.CC1_RegIva_usaImporto;
    mie.CC2_RegIva_usaImporto = dati.CC2_RegIva_usaImporto;
    mie.CC3_RegIva_usaImporto = dati.CC3_RegIva_usaImporto;
    mie.DataRegistrazioneObbligatoria = dati.DataRegistrazioneObbligatoria;
    mie.usaSegnoMenoComeSeparatoreSegmenti = dati.usaSegnoMenoComeSeparatoreSegmenti;
    mie.DivisaBase = dati.DivisaBase;
    mie.Giornale = dati.Giornale;
    mie.SchedaContoTutte = dati.SchedaContoTutte;
    mie.Clienti = dati.Clienti;
    mie.Fornitori = dati.Fornitori;
    const bool doppia = GetContDoppia() != nullptr;
    if (!doppia)
        mie.segnoCCisSegnoImporto = dati.segnoCCisSegnoImporto;
    // Decides two things: whether the link to the previous year's file is taken over, and further
    // down whether the copied default favourites may stay.
    const bool stessoTipo = mie.TipoContabilita == dati.TipoContabilita;
    if (stessoTipo) {
        mie.NomeFileAnnoPrecedente = dati.NomeFileAnnoPrecedente;
        mie.RiprendiDesMovAnnoPrec = dati.RiprendiDesMovAnnoPrec;
    }
    // Both files must be multi-currency, otherwise the second currency and its rate stay as they
    // are here. The two exchange accounts also need GetContDoppia to return an engine.
    if (mie.ConMultidivisa && dati.ConMultidivisa) {
        mie.Divisa2 = dati.Divisa2;
        mie.Divisa2_Molt = dati.Divisa2_Molt;
        mie.Divisa2_Cambio = dati.Divisa2_Cambio;
        if (doppia) {
            mie.ContoUtiliDiCambio = dati.ContoUtiliDiCambio;
            mie.ContoPerditeDiCambio = dati.ContoPerditeDiCambio;
        }
    }
    KivCartella* cartella = GetCartella();
    // Copying comes before the clean-up, which works on the lists already stored in this document.
    ClasseListaPreferiti::CopiaListaPreferiti(sorgente, cartella);
    if (!stessoTipo && cartella->SysKey_GetUnit())
        dropDefaultFavourites(cartella);
}

// Each flag clears its own data, but any one of them also drops the link to the previous year,
// resets the periods and recalculates. With no flag set nothing is touched. The result is true on
// every path.
bool ContBase::CancellaDati(bool cancellaAperture, bool cancellaMovimenti, bool cancellaRicorrenti)
{
    if (!cancellaAperture && !cancellaMovimenti && !cancellaRicorrenti)
        return true;
    if (cancellaMovimenti && tabMov) {
        RigaList* righe = tabMov->GetRigheMap(RigaList::ListaBase);
        // An empty list skips the removal notices, since there would be no range of rows to
        // announce.
        if (righe->count() > 0) {
            tabMov->NotifyViewBeginRemoveRows(0, righe->count());
            righe->EveryDelete();
            tabMov->NotifyViewEndRemoveRows();
        }
        tabMov->NotifyViewBeginInsertRows(0, 1);
        // The table ends up with one blank row rather than none, announced to the views as an
        // insertion of its own.
        righe->AddRiga(TipoRiga(), true);
        tabMov->NotifyViewEndInsertRows();
        Blocco_SbloccaConta_Rimuovi(QString(), false);
    }
    if (cancellaRicorrenti && tabMov) {
        RigaList* ricorrenti = tabMov->GetRigheMap(RigaList::ListaTemplates);
        if (ricorrenti) {
            ricorrenti->EveryDelete();
            ricorrenti->AddRiga(TipoRiga(), true);
        }
    }
    if (cancellaAperture && tabConti) {
        RigaList* conti = tabConti->GetRigheMap(RigaList::ListaBase);
        // The account rows stay; only these two columns are emptied, and the views are told column
        // by column.
        for (const int ncd : { 1024, 1051 }) {
            conti->CampoDatiVuotaTutti(ncd);
            tabConti->NotifyViewColumnDataChanged(ncd);
        }
    }
    datiBaseConta.NomeFileAnnoPrecedente.clear();
    datiBaseConta.RiprendiDesMovAnnoPrec = false;
    // The list goes together with the file name, so that no entries of a file that is no longer
    // linked remain in use.
    listaMovAnnoPrec.clear();
    CancellaDati_InitPeriodo();
    GetCartella()->SetModified(true);
    // Comes last so that the recalculation sees the emptied rows and the reset settings.
    RicalcolaTutto();
    return true;
}

// Resets the periods held in the base data and then those in the stored favourites. Without a key
// table only the first part is done.
void ContBase::CancellaDati_InitPeriodo()
{
    datiBaseConta.SchedaContoTutte.periodo.InitValues();
    datiBaseConta.Giornale.InitValues();
    KivCartella* cartella = GetCartella();
    if (cartella->SysKey_GetUnit()) {
        RiassuntoIva_Parametri iva;
        resetFavouritePeriods(
            cartella, QStringLiteral("RiassuntoIva"), iva, [&iva] { iva.periodo.InitValues(); });
        SchedaConto_Parametri scheda;
        resetFavouritePeriods(cartella, QStringLiteral("SchedaConto"), scheda,
            [&scheda] { scheda.periodo.InitValues(); });
        // Here the period lies one level deeper, inside paramContiPeriodo. Such differences are
        // why each call passes its own reset function.
        ProspettoParam prospetto;
        resetFavouritePeriods(cartella, QStringLiteral("AccountingReport"), prospetto,
            [&prospetto] { prospetto.paramContiPeriodo.periodo.InitValues(); });
        resetInvoicePrintDates(cartella);
        if (datiBaseConta.ConMultidivisa)
            cartella->SysKey_GetUnit()
                ->GetRigheMap(RigaList::ListaBase)
                ->SysKey_DeleteAllKey(QStringLiteral("CREADIFFERENZECAMBIO"), QString(), QString());
    }
}

// Does the same round as resetFavouritePeriods and also moves the year in the titles. The pointers
// in titoli must lead to fields of record, since only those are loaded and saved for each
// favourite.
void ContBase::CambiaValoriPerNuovoAnno_Preferiti(const QString& id, ParametriDlgXML& record,
    const std::function<void()>& azzeraPeriodo, const QList<QString*>& titoli)
{
    KivCartella* cartella = GetCartella();
    if (!cartella->SysKey_GetUnit())
        return;
    // The year is the one DataFine holds at the time of the call. With 20241231 the titles go from
    // 2024 to 2025; once CambiaValoriPerNuovoAnno has moved the date, the same call would look for
    // 2025.
    const QString fine = datiBaseConta.DataFine;
    const int anno = fine.size() == 8 ? CDate::GetAnno(fine) : 0;
    // Without a known year there is no year text to move on: the first "0"
    // of a title is no year.
    const QString vecchio = anno > 0 ? QString::number(anno) : QString();
    const QString nuovo = anno > 0 ? QString::number(anno + 1) : QString();
    ClasseListaPreferiti lista;
    lista.Inizializza_ConPredefinito(cartella, record, id);
    for (const QString& nome : lista.GetListaPreferitiContenuti()) {
        lista.ImpostaFavorito(nome, record);
        azzeraPeriodo();
        for (QString* titolo : titoli)
            replaceFirst(*titolo, vecchio, nuovo);
        lista.SalvaFavorito(nome, record);
    }
    lista.SalvaInSyskey(cartella, id);
}

// Moves the dates, the year texts and the budget on by one year, then resets the periods. Unlike
// CancellaDati it neither marks the document as modified nor recalculates, so that is up to the
// caller.
void ContBase::CambiaValoriPerNuovoAnno()
{
    // The old year has to be read before DataFine is moved below. A date that is not eight
    // characters long counts as no known year.
    const QString fine = datiBaseConta.DataFine;
    const int anno = fine.size() == 8 ? CDate::GetAnno(fine) : 0;
    datiBaseConta.DataInizio = nextYear(datiBaseConta.DataInizio);
    datiBaseConta.DataFine = nextYear(datiBaseConta.DataFine);
    // Without a known year there is no year text to move on: replacing a
    // "0" by "1" would only spoil the texts.
    if (anno > 0) {
        const QString vecchio = QString::number(anno);
        const QString nuovo = QString::number(anno + 1);
        // DataFine already holds the new date here and is empty if that date was not valid. In
        // that case the two headings keep the old year, while the report texts are still moved on.
        if (!datiBaseConta.DataFine.isEmpty()) {
            DatiBaseCartella& datiBase = GetCartella()->GetDatiBase();
            replaceFirst(datiBase.intestazione1, vecchio, nuovo);
            replaceFirst(datiBase.intestazione2, vecchio, nuovo);
        }
        const int ultimo = report1Variabili.QueryMaxNcdUsed();
        for (int ncd = 1; ncd <= ultimo; ++ncd) {
            QString testo = report1Variabili.CampoDatiGetString(ncd);
            replaceFirst(testo, vecchio, nuovo);
            report1Variabili.CampoDatiSetIfDifferent(ncd, testo);
        }
    }
    if (tabBudget) {
        RigaList* righe = tabBudget->GetRigheMap(RigaList::ListaBase);
        // Runs from the last row to the first because of the deletions: going forward, deleting
        // row 3 would move row 4 into its place and the loop would skip it.
        for (int i = righe->count() - 1; i >= 0; --i) {
            TipoRiga riga;
            // A copy of the row, so the new dates reach the table only through RigaSet below.
            righe->RigaGet(i, riga);
            // Field 1062 settles what happens to the row: "2" deletes it, an empty field moves its
            // dates on, and any other value leaves it as it is.
            const QString nuovoAnno = riga.CampoDatiGetString(1062);
            if (nuovoAnno == QLatin1String("2")) {
                righe->DeleteRiga(i);
                continue;
            }
            if (!nuovoAnno.isEmpty())
                continue;
            // An empty date stays empty, and one without a valid counterpart in the next year
            // becomes empty.
            for (const int ncd : { 1010, 1060 }) {
                const QString data = riga.CampoDatiGetString(ncd);
                if (!data.isEmpty())
                    riga.CampoDatiSet(ncd, nextYear(data));
            }
            righe->RigaSet(i, riga);
        }
        // One reset after the loop stands in for separate notices about each deleted or changed
        // row.
        tabBudget->NotifyViewResetTable();
    }
    listaMovAnnoPrec.clear();
    CancellaDati_InitPeriodo();
}
