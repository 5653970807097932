/*
 * Turns the JSON objects of a builder into a document by passing each to the chosen script.
 * CreaDocumento fixes the order of a run: load the journal, fetch the objects, lay them out one by
 * one, then hand over the messages. The subclasses fill in the steps through virtual hooks, which
 * is where printed invoices get marked and reminders get recorded. Each subclass's
 * ModificaPreferito loads the favourite into its record, lets a dialog edit it and stores it
 * through salvaPreferito.
 */
#include "ui/kivapp/invoices/stampeclienti_creator.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/services/iwindowmanager.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/values/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/filtri/addons/systemaddonslibrary.h"
#include "kivapp/filtri/jsscripts/jstools.h"
#include "kivapp/filtri/jsscripts/reportelement.h"
#include "kivapp/filtri/jsscripts/reportstylesheet.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "ui/documentwindow/filtertools.h"
#include "ui/documentwindow/kivdatawindow.h"
#include "ui/kivapp/invoices/dlgstampaestratti.h"
#include "ui/kivapp/invoices/dlgstampafatture.h"
#include "ui/kivapp/invoices/dlgstamparichiami.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>

namespace {

constexpr int ncdAccount = 1011;
constexpr int ncdGroup = 1010;
constexpr int ncdBelongsTo = 1014;

} // namespace

StampeClienti_Creator::StampeClienti_Creator(ContBase* contBase)
    : contBase(contBase)
{
    // Once the document is deleted the pointer is null, and a later CreaDocumento returns false at
    // its first test.
    if (KivCartella* documento = contBase ? contBase->GetCartella() : nullptr)
        connect(documento, &KivCartella::CartellaDeleted, this, [this]() {
            this->contBase = nullptr;
            emit sourceDataDeleted();
        });
}

QString StampeClienti_Creator::TitoloReport() const
{
    KivCartella* cartella = contBase ? contBase->GetCartella() : nullptr;
    return cartella ? TipoFile::EstraiFileName(cartella->GetNomeFile(), false) : QString();
}

// False means just that the book, the document or the style sheet is missing. A script file that
// is not found or an empty selection still returns true: the first is reported as a message, the
// second as a red paragraph in the document.
bool StampeClienti_Creator::CreaDocumento(
    Report::DocumentNode* documento, Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF&)
{
    if (!contBase || !documento || !stile)
        return false;
    KivCartella* cartella = contBase->GetCartella();
    // A preview can be built several times, so messages of the previous run are dropped. The
    // journal is loaded before oggetti() builds its array from it.
    propri.clear();
    caricaGiornale();
    // Stays null without a window manager or when the window shown is not a KivDataWindow; the
    // script context then keeps its initial values.
    KivDataWindow* finestra = nullptr;
    if (IWindowManager* gestore = ToolMgr::GetWinMgr())
        finestra = qobject_cast<KivDataWindow*>(gestore->showKivWindow(cartella));

    const QString script = GetScriptFile();
    if (script.isEmpty() || !QFile::exists(script)) {
        propri.append(
            TipoMessaggio(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(GetScriptFile()),
                QString(), cartella, nullptr, -1, 0));
    } else {
        const QJsonArray array = oggetti();
        if (array.isEmpty()) {
            documento->AddParagraph(
                QCoreApplication::translate(contesto(), "Your selection is empty"),
                QStringLiteral("error"));
            // The paragraph above carries the class "error", which this rule colours.
            Report::CssStyle* errore = stile->AddStyle(QStringLiteral(".error"));
            errore->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
            errore->SetAttribute(QStringLiteral("font-size"), QStringLiteral("12px"));
            errore->SetAttribute(QStringLiteral("padding"), QStringLiteral("10px"));
        } else {
            primaDegliOggetti(*documento, array);
            QJSEngine engine;
            // Inside this branch the local variable hides the virtual contesto(), the translation
            // context used for the empty selection.
            FilterContext contesto(nullptr, QString(), -1, QString());
            if (finestra)
                FilterTools::CompletaFilterContext(contesto, finestra);
            for (int indice = 0; indice < array.size(); ++indice) {
                const QJsonValue valore = array.at(indice);
                JSonInvoice oggetto;
                oggetto.Parse(QJsonDocument(valore.toObject()).toJson(QJsonDocument::Indented));
                // Statements and reminders are recalculated before layout; invoices go to the
                // script as the builder made them.
                if (calcola())
                    oggetto.Calcola();
                auto* elemento = new JsScripts::ReportElement(documento, &engine);
                auto* foglio = new JsScripts::ReportStyleSheet(stile, &engine);
                const QList<QJSValue> argomenti { QJSValue(
                                                      oggetto.toJsonString(QJsonDocument::Compact)),
                    engine.newQObject(elemento), engine.newQObject(foglio) };
                const QJSValue risultato = JsScripts::JsTools::CallJsFunction(engine, script,
                    ScriptFilter::REPORT_CUSTOMERS_MAIN_FUNCTION(), argomenti, contesto);
                // A script error or a negative result ends the run, while a function that returns
                // nothing counts as success, because undefined converts to 0. If the third of five
                // objects returns -1, stampato has been called for indexes 0 and 1, the last two
                // are not laid out, and fine() still runs.
                if (risultato.isError() || risultato.toInt() < 0)
                    break;
                stampato(indice, oggetto.GetInvoiceNumber());
            }
            fine();
        }
    }

    // Collected last, so that messages the builder gathered during loading and layout are
    // included. The run's own come first.
    QList<TipoMessaggio> tutti = propri + messaggiBuilder();
    if (ToolMgr::msgMgr) {
        for (TipoMessaggio& messaggio : tutti)
            ToolMgr::msgMgr->Aggiungi(messaggio);
    }
    return true;
}

// The dialogs are given the creator's own record, so there is nothing to copy here. When
// cancelled, the stored favourite is not touched, but the record keeps what was loaded into it.
// The result tells the caller whether a new printout begins.
bool StampeClienti_Creator::salvaPreferito(IPreferiti& preferiti, const QString& id, int risultato)
{
    if (risultato != QDialog::Accepted)
        return false;
    preferiti.SetParametriPreferito(id, parametri());
    preferiti.Salva(true);
    return true;
}

// Works by exclusion: it first gathers the accounts and cost centres, then removes the accounts
// outside the customers' group. Without a book, an accounts table or a group setting the list is
// empty.
ListaContCampo StampeClienti_Creator::Clienti_GetListaConti(ContBase* contBase)
{
    ListaContCampo vuota;
    if (!contBase || !contBase->tabConti || contBase->datiBaseConta.Clienti.csGruppo.isEmpty())
        return vuota;
    const QString gruppo = contBase->datiBaseConta.Clienti.csGruppo;
    ClasseListaConti lista;
    ClasseListaConti::ParamAddConti conti;
    conti.SetContiNormale();
    conti.SetCentriCosto();
    conti.insertTab = false;
    lista.AddConti(contBase->tabConti, conti);
    KDTabDati* tabella = contBase->tabConti;
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        // With the group set to "110", an account "1101" that belongs to it stays, and so does an
        // account numbered "110" itself, while "2000" outside the group is removed. Rows without
        // an account number are passed over.
        const QString conto = righe->at(i)->CampoDatiGetString(ncdAccount);
        // An account named by the setting is the customer itself.
        if (conto.isEmpty() || conto == gruppo
            || AppExtention::AppartieneAlGruppo(tabella, i, gruppo, ncdGroup, ncdBelongsTo) >= 0)
            continue;
        // The row may have no entry in the list, which gives a negative index and nothing to
        // remove.
        const int voce = lista.entries.FindValueUguale(ClasseListaConti::NcdId, conto);
        if (voce >= 0)
            lista.entries.EliminaContCampoAtIndex(voce);
    }
    return lista.entries;
}

// --- StampaEstratti_Creator -----------------------------------------------------

StampaEstratti_Creator::StampaEstratti_Creator(ContBase* contBase)
    : StampeClienti_Creator(contBase)
    , builder(contBase ? contBase->GetCartella() : nullptr, record)
{
}

bool StampaEstratti_Creator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    preferiti.GetParametriPreferito(id, record);
    // The list is made anew at each opening, so it reflects the current accounts and customers'
    // group.
    const ListaContCampo clienti = Clienti_GetListaConti(contBase);
    DlgStampaEstratti dialogo(contBase, record, clienti, parent);
    return salvaPreferito(preferiti, id, dialogo.exec());
}

// --- StampaFatture_Creator ------------------------------------------------------

StampaFatture_Creator::StampaFatture_Creator(ContBase* contBase, const QStringList& fatture)
    : StampeClienti_Creator(contBase)
    , builder(contBase ? contBase->GetCartella() : nullptr, record)
{
    record.SetListaFattureInStampa(fatture);
}

bool StampaFatture_Creator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    preferiti.GetParametriPreferito(id, record);
    // A selection by list makes no sense without a list, so another kind is chosen: the invoices
    // not yet printed if the record marks printed ones, otherwise those in a date range.
    if (record.csListaFattureInStampa.isEmpty()
        && record.tipoSelezione == StampaFatture_Parametri::SelezioneLista) {
        record.tipoSelezione = record.aggiornaColonnaStampato
            ? StampaFatture_Parametri::SelezioneNonStampate
            : StampaFatture_Parametri::SelezioneDate;
    }
    // The accounting period is filled in just when both dates are empty. If one is given, the
    // other stays empty, so a range open at one end is kept.
    if (contBase && record.csFromDate.isEmpty() && record.csToDate.isEmpty()) {
        record.csFromDate = contBase->datiBaseConta.DataInizio;
        record.csToDate = contBase->datiBaseConta.DataFine;
    }
    DlgStampaFatture dialogo(contBase, record, parent);
    return salvaPreferito(preferiti, id, dialogo.exec());
}

void StampaFatture_Creator::caricaGiornale()
{
    // FattureStampate describes the last build, so numbers from an earlier preview must not
    // remain.
    fattureStampate.clear();
    builder.LoadJournalInvoices();
}

// Called after a successful layout. An invoice number that comes up twice is kept once at its
// first place: 101, 102, 101 gives 101, 102.
void StampaFatture_Creator::stampato(int, const QString& numero)
{
    if (!fattureStampate.contains(numero))
        fattureStampate.append(numero);
}

// Also runs when the script stopped early, and then marks just the invoices laid out until that
// point. Nothing is written without the option or when the list is empty.
void StampaFatture_Creator::fine()
{
    if (record.aggiornaColonnaStampato && !fattureStampate.isEmpty())
        builder.GetJournal().ContBase_UpdatePrintedInvoiceField(fattureStampate);
}

// --- StampaRichiami_Creator -----------------------------------------------------

StampaRichiami_Creator::StampaRichiami_Creator(ContBase* contBase)
    : StampeClienti_Creator(contBase)
    , builder(contBase, record)
{
}

bool StampaRichiami_Creator::ModificaPreferito(IPreferiti& preferiti, QString& id, QWidget* parent)
{
    preferiti.GetParametriPreferito(id, record);
    const ListaContCampo clienti = Clienti_GetListaConti(contBase);
    DlgStampaRichiami dialogo(contBase, record, clienti, parent);
    // Cancelling returns before the flag is reset, so reminders already recorded are not recorded
    // a second time by the next build.
    if (!salvaPreferito(preferiti, id, dialogo.exec()))
        return false;
    // The wizard made a new list of reminders: a new printout.
    registrato = false;
    return true;
}

// The reminders are recorded before the journal is read, so that each
// printed reminder shows its own number; a preview built again, or one
// that loads another favourite (which never carries the list), records
// nothing more.
void StampaRichiami_Creator::caricaGiornale()
{
    // The flag takes the builder's result: after a false the next build tries again, after a true
    // it goes straight to loading the journal.
    if (!registrato && record.creaNuoviMovRichiami)
        registrato = builder.AggiungiRegistrazioniRichiami();
    builder.LoadJournalInvoices();
}

// The summary comes before the first reminder and is made from the same array that is laid out
// next. CreaDocumento does not call this for an empty array.
void StampaRichiami_Creator::primaDegliOggetti(
    Report::DocumentNode& documento, const QJsonArray& array)
{
    if (record.stampaSommario)
        builder.StampaTabellaRiepilogo(documento, array);
}
