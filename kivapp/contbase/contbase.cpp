/*
 * Supplies the behaviour shared by the accounting engines: neutral answers for operations that an
 * engine may override, the kind of accounting, the functions menu and the Datev columns of the
 * accounts table. Most decisions read datiBaseConta and the table pointers, so both must be filled
 * before the menu or the column methods give meaningful answers. The menu offers the Datev entry
 * through offersDatevColumns; ColonneDatevCreate then adds the columns and sets the flag that
 * withdraws the offer.
 */
#include "kivapp/contbase/contbase.h"

#include "base/document/kivcartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contcolumns.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/langmodule.h"
#include "system/languagedll.h"

#include <QCoreApplication>

namespace {

// The view of the double-entry accounts table that shows the further columns.
constexpr int vistaContiAltro = 18;

// Only marked for translation here; ColonneDatevCreate translates them when it runs, and must use
// the same "ContBase" context for the lookup to match.
const char* const testoDatevConto = QT_TRANSLATE_NOOP("ContBase", "Datev Account");
const char* const testoDatevAutomatico = QT_TRANSLATE_NOOP("ContBase", "Datev Is Automatic");

// Callers reuse one voce for several entries, so all three fields are written each time; a skipped
// field would keep the previous entry's value.
void addEntry(
    ListaContCampo& lista, ContCampo& voce, const char* chiave, ContaText::TextId testo, int ordine)
{
    voce.CampoDatiSet(1, QLatin1String(chiave));
    voce.CampoDatiSet(3, ContaText(testo, -1));
    voce.CampoDatiSetInt(4, ordine);
    lista.AddContCampo(voce);
}

} // namespace

ContBase::ContBase(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : KivAction(cartella, opzioni)
    , datiBaseConta(opzioni)
    , journalRiserva(QSharedPointer<JournalTransactions>::create(this))
{
    journalRiserva->SetInterrupted(true);
    if (cartella)
        cartella->SetTabellaIniziale(103);
}

ContDoppia* ContBase::GetContDoppia()
{
    return nullptr;
}

ContCassa* ContBase::GetContCassa()
{
    return nullptr;
}

void ContBase::Cambi_MettiCambioDivisa2() { }

bool ContBase::Cambio_CambiaInDivisa2(
    const QString&, const QString&, const QString&, QString& risultato) const
{
    // Cleared so that a caller reusing the string cannot take an earlier amount for this result.
    risultato.clear();
    return false;
}

bool ContBase::Cambio_TrovaRiga(const QString&, TipoRiga& risultato)
{
    risultato = TipoRiga();
    return false;
}

bool ContBase::Cambio_Storico_TrovaRiga(const QString&, const QString&, TipoRiga& risultato)
{
    risultato = TipoRiga();
    return false;
}

bool ContBase::Cambio_CambiaInDivisaBase(TipoRiga&, const QString&, QString& risultato)
{
    risultato.clear();
    return false;
}

KDTabDati* ContBase::CreateUnitBudget() const
{
    return nullptr;
}

bool ContBase::IsDoppia() const
{
    return datiBaseConta.TipoContabilita == 1;
}

int ContBase::GetContoCassa_Riga() const
{
    return -1;
}

bool ContBase::IsCassa() const
{
    // Type 2 is split by the Semplice flag: with type 2 and Semplice set, IsCassa is false while
    // IsSemplice and IsCassaOSemplice are true.
    return datiBaseConta.TipoContabilita == 2 && !datiBaseConta.Semplice;
}

bool ContBase::IsSemplice() const
{
    return datiBaseConta.TipoContabilita == 2 && datiBaseConta.Semplice;
}

bool ContBase::IsCassaOSemplice() const
{
    return datiBaseConta.TipoContabilita == 2;
}

bool ContBase::Blocco_TrovaErroriNelleRegistrazioni(DatiVerificaBlocco&)
{
    return false;
}

void ContBase::CampiExtraGruppoMov_Riempi() { }

bool ContBase::EseguiMacroMov_SuCampoDocInvoice(const TabDatiPosition&, QString, QString)
{
    return false;
}

// The language the file was created in decides, not the one now in use: a file created in "it" and
// shown in "de" gets no offer.
bool ContBase::offersDatevColumns() const
{
    const KivCartella* cartella = GetCartella();
    if (!cartella || !IsDoppia() || datiBaseConta.ConColonneDatev)
        return false;
    const LangModule* corrente = cartella->LangCurrent();
    const LangModule* creazione
        = LanguageDll::GetInstance()->GetLanguageStrict(cartella->GetDatiBase().LangCreation());
    // Both languages must resolve, even though the current one is needed only when the creation
    // language has an empty locale name.
    if (!corrente || !creazione)
        return false;
    QString nome = creazione->LocaleName();
    if (nome.isEmpty())
        nome = corrente->LocaleName();
    // A case-sensitive prefix test, so "de", "de_CH" and "de_AT" all qualify.
    return nome.startsWith(QLatin1String("de"));
}

void ContBase::AggiungiFunzionalita_FunzioniDisponibili(ListaContCampo& lista)
{
    ContCampo voce;
    if (!datiBaseConta.ConIndirizziInTabConti)
        addEntry(
            lista, voce, "indirizziInTabContiAdd", ContaText::TXT_ADD_INDIRIZZIINTABCONTI, 100);
    if (!tabBudget)
        addEntry(lista, voce, "tabBudgetAdd", ContaText::TXT_ADD_BUDGETTABLE, 102);
    // Offered only for a file with VAT where the option is still off and no lock date is set.
    if (datiBaseConta.ConIva && !datiBaseConta.utenteModificaIvaImportoBaseIs
        && datiBaseConta.BloccoRegistrazioni_ActualDate.isEmpty())
        addEntry(lista, voce, "utenteModificaIvaImportoBaseIs",
            ContaText::TXT_ADD_IVAIMPORTOBASEIS_MODIFICABILE, 103);
    if (offersDatevColumns())
        addEntry(lista, voce, "addColDatev", ContaText::TXT_ADD_COLONNEDATEV, 110);
    if (datiBaseConta.ConTabBudget)
        addEntry(lista, voce, "tabBudgetRimuovi", ContaText::TXT_RMOVE_BUDGETTABLE, 200);
    if (tabItems)
        addEntry(lista, voce, "tabItemsRimuovi", ContaText::TXT_REMOVE_ITEMSTABLE, 201);
}

// Both columns must be found; one alone counts as not existing, which lets ColonneDatevCreate
// complete a partial set.
bool ContBase::ColonneDatevExist() const
{
    if (!tabConti)
        return false;
    const ColonneVisteContainer& viste = tabConti->GetVisteList();
    return viste.FindNcd(QLatin1String(DATEV_FIELD_ACCOUNT_XMLNAME), true, true) >= 0
        && viste.FindNcd(QLatin1String(DATEV_FIELD_ISAUTOMATIC_XMLNAME), true, true) >= 0;
}

void ContBase::ColonneDatevCreate()
{
    if (!tabConti || ColonneDatevExist())
        return;
    ColonneVisteContainer& viste = tabConti->GetVisteList();
    const LangModule* lingua = GetCartella()->LangCurrent();
    // Changes are collected in this local list and reach the table's views through SetVista below.
    ColonnaList vista = viste.GetVista(vistaContiAltro);

    const struct
    {
        const char* xmlName;
        const char* nome;
        TipoValoreCampo tipo;
    } colonne[] = { { DATEV_FIELD_ACCOUNT_XMLNAME, testoDatevConto, TVC_TESTO },
        { DATEV_FIELD_ISAUTOMATIC_XMLNAME, testoDatevAutomatico, TVC_BOOL } };
    for (const auto& c : colonne) {
        const int ncd = viste.FindNcd(QLatin1String(c.xmlName), true, true);
        // A column already present is shown, not duplicated. If only DatevAccount exists, it is
        // made visible and the loop goes on to create DatevAuto.
        if (ncd >= 0) {
            vista.SetColonnaVisibile(ncd, true);
            continue;
        }
        const QString nome
            = lingua ? lingua->translate("ContBase", c.nome, nullptr) : QString::fromUtf8(c.nome);
        // The number is requested after the previous new column was appended, so the list already
        // holds that column when the next number is chosen.
        TipoColonna colonna(nome, vista.GetNuovoNcd(), TipoDefCampo(c.tipo), 0);
        colonna.SetNomeCampoXML(QLatin1String(c.xmlName));
        colonna.SetVisible(true);
        vista.append(colonna);
    }
    viste.NotifyDatiCampoChange(vista);
    viste.SetVista(vista);
    tabConti->NotifyViewResetTable();
    tabConti->SetModified(true);
    // The flag follows a fresh lookup, not the assumption that the columns were stored; once set,
    // it stops offersDatevColumns from offering them again.
    if (ColonneDatevExist())
        datiBaseConta.ConColonneDatev = true;
}
