#include "ui/kivapp/invoices/stampeclienti_creator.h"

#include "base/app/appextention.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/ipreferiti.h"
#include "base/document/kivcartella.h"
#include "base/prompt/iwindowmanager.h"
#include "base/storage/tipofile.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/listacontcampo.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/datibaseconta.h"
#include "kivapp/contbase/journal/classelistaconti.h"
#include "kivapp/filtri/jstools.h"
#include "kivapp/filtri/reportelement.h"
#include "kivapp/filtri/reportstylesheet.h"
#include "kivapp/filtri/scriptfilter.h"
#include "kivapp/filtri/scriptmsg.h"
#include "kivapp/filtri/systemaddonslibrary.h"
#include "kivapp/invoices/jsoninvoice.h"
#include "report/css/cssstyle.h"
#include "report/css/cssstylesheet.h"
#include "report/document/documentnode.h"
#include "ui/kivapp/filtri/filtertools.h"
#include "ui/kivapp/invoices/dlgstampaestratti.h"
#include "ui/kivapp/invoices/dlgstampafatture.h"
#include "ui/kivapp/invoices/dlgstamparichiami.h"
#include "ui/kivdatawindow.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDomDocument>
#include <QFile>
#include <QJSEngine>
#include <QJsonDocument>

namespace {

constexpr int ncdAccount = 1011;
constexpr int ncdGroup = 1010;
constexpr int ncdBelongsTo = 1014;

// The installed, enabled app of the task at that path; empty otherwise, so a
// favourite naming any other file runs nothing.
QString layoutApp(const QString& path, IFilter::Task task)
{
    if (path.isEmpty() || !QFile::exists(path))
        return QString();
    const SystemAddonsLibrary library;
    for (IFilter* addon : library.GetAddonsByTasks(task)) {
        if (addon->GetFilterPath() == path && library.IsAddonEnabled(path)
            && addon->GetTask() == task)
            return path;
    }
    return QString();
}

} // namespace

StampeClienti_Creator::StampeClienti_Creator(ContBase* contBase)
    : contBase(contBase)
{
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

bool StampeClienti_Creator::CreaDocumento(
    Report::DocumentNode* documento, Report::CssStyleSheet* stile, const QSizeF&, const QtMarginsF&)
{
    if (!contBase || !documento || !stile)
        return false;
    KivCartella* cartella = contBase->GetCartella();
    propri.clear();
    caricaGiornale();
    KivDataWindow* finestra = nullptr;
    if (IWindowManager* gestore = ToolMgr::GetWinMgr())
        finestra = qobject_cast<KivDataWindow*>(gestore->showKivWindow(cartella));

    const QString script = layoutApp(GetScriptFile(), task());
    if (script.isEmpty()) {
        propri.append(
            TipoMessaggio(ScriptMsg(ScriptMsg::ERROR_SCRIPT_FILE_NOT_FOUND).addArg(GetScriptFile()),
                QString(), cartella, nullptr, -1, 0));
    } else {
        const QJsonArray array = oggetti();
        if (array.isEmpty()) {
            documento->AddParagraph(
                QCoreApplication::translate(contesto(), "Your selection is empty"),
                QStringLiteral("error"));
            Report::CssStyle* errore = stile->AddStyle(QStringLiteral(".error"));
            errore->SetAttribute(QStringLiteral("color"), QStringLiteral("red"));
            errore->SetAttribute(QStringLiteral("font-size"), QStringLiteral("12px"));
            errore->SetAttribute(QStringLiteral("padding"), QStringLiteral("10px"));
        } else {
            primaDegliOggetti(*documento, array);
            QJSEngine engine;
            FilterContext contesto(nullptr, QString(), -1, QString());
            if (finestra)
                FilterTools::CompletaFilterContext(contesto, finestra);
            for (int indice = 0; indice < array.size(); ++indice) {
                const QJsonValue valore = array.at(indice);
                JSonInvoice oggetto;
                oggetto.Parse(QJsonDocument(valore.toObject()).toJson(QJsonDocument::Indented));
                if (calcola())
                    oggetto.Calcola();
                auto* elemento = new JsScripts::ReportElement(documento, &engine);
                auto* foglio = new JsScripts::ReportStyleSheet(stile, &engine);
                const QList<QJSValue> argomenti { QJSValue(
                                                      oggetto.toJsonString(QJsonDocument::Compact)),
                    engine.newQObject(elemento), engine.newQObject(foglio) };
                const QJSValue risultato = JsScripts::JsTools::CallJsFunction(engine, script,
                    ScriptFilter::REPORT_CUSTOMERS_MAIN_FUNCTION(), argomenti, contesto);
                if (risultato.isError() || risultato.toInt() < 0)
                    break;
                stampato(indice, oggetto.GetInvoiceNumber());
            }
            fine();
        }
    }

    QList<TipoMessaggio> tutti = propri + messaggiBuilder();
    if (ToolMgr::msgMgr) {
        for (TipoMessaggio& messaggio : tutti)
            ToolMgr::msgMgr->Aggiungi(messaggio);
    }
    return true;
}

bool StampeClienti_Creator::salvaPreferito(IPreferiti& preferiti, const QString& id, int risultato)
{
    if (risultato != QDialog::Accepted)
        return false;
    preferiti.SetParametriPreferito(id, parametri());
    preferiti.Salva(true);
    return true;
}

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
        if (AppExtention::AppartieneAlGruppo(tabella, i, gruppo, ncdGroup, ncdBelongsTo) >= 0)
            continue;
        const QString conto = righe->at(i)->CampoDatiGetString(ncdAccount);
        if (conto.isEmpty())
            continue;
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
    if (record.csListaFattureInStampa.isEmpty()
        && record.tipoSelezione == StampaFatture_Parametri::SelezioneLista) {
        record.tipoSelezione = record.aggiornaColonnaStampato
            ? StampaFatture_Parametri::SelezioneNonStampate
            : StampaFatture_Parametri::SelezioneDate;
        if (contBase && record.csFromDate.isEmpty() && record.csToDate.isEmpty()) {
            record.csFromDate = contBase->datiBaseConta.DataInizio;
            record.csToDate = contBase->datiBaseConta.DataFine;
        }
    }
    DlgStampaFatture dialogo(contBase, record, parent);
    const bool accettato = salvaPreferito(preferiti, id, dialogo.exec());
    if (accettato)
        giaMarcate.clear();
    return accettato;
}

void StampaFatture_Creator::caricaGiornale()
{
    fattureStampate.clear();
    builder.LoadJournalInvoices();
}

void StampaFatture_Creator::stampato(int, const QString& numero)
{
    if (!fattureStampate.contains(numero))
        fattureStampate.append(numero);
}

void StampaFatture_Creator::fine()
{
    if (!record.aggiornaColonnaStampato)
        return;
    QStringList nuove;
    for (const QString& numero : fattureStampate) {
        if (!giaMarcate.contains(numero))
            nuove.append(numero);
    }
    if (nuove.isEmpty())
        return;
    if (builder.GetJournal().ContBase_UpdatePrintedInvoiceField(nuove)) {
        for (const QString& numero : nuove)
            giaMarcate.insert(numero);
    }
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
    if (!salvaPreferito(preferiti, id, dialogo.exec()))
        return false;
    nuovaStampa(true);
    return true;
}

// The preview loads its favourite again whenever it lays out; only a
// different record starts a new printout.
bool StampaRichiami_Creator::SetParametri(IPreferiti& preferiti, const QString& nome)
{
    const QString prima = testoRecord();
    const bool letto = StampeClienti_Creator::SetParametri(preferiti, nome);
    if (letto && testoRecord() != prima)
        nuovaStampa(false);
    return letto;
}

void StampaRichiami_Creator::ClearParametri()
{
    const QString prima = testoRecord();
    StampeClienti_Creator::ClearParametri();
    if (testoRecord() != prima)
        nuovaStampa(false);
}

QString StampaRichiami_Creator::testoRecord() const
{
    QDomDocument documento;
    documento.appendChild(documento.importNode(record.ToXml(), true));
    return documento.toString();
}

void StampaRichiami_Creator::nuovaStampa(bool conLista)
{
    listaPronta = conLista;
    decisi = false;
    decisione = QJsonArray();
    chiaviDecisione.clear();
    stampati.clear();
    registrati.clear();
}

void StampaRichiami_Creator::caricaGiornale()
{
    // Later builds show the reminders decided at the first one.
    if (!decisi)
        builder.LoadJournalInvoices();
}

QJsonArray StampaRichiami_Creator::oggetti()
{
    if (decisi)
        return decisione;
    if (!listaPronta) {
        // A favourite run without the wizard: the reminders due today.
        record.csDataMovRichiamiEsistenti = builder.GetDataUltimoRichiamo();
        record.csDataNuoviMovRichiami = builder.GetDataNuovoRichiamo();
        builder.CreaRigaListRichiami();
        builder.LoadJournalInvoices();
        listaPronta = true;
    }
    decisione = builder.GetRichiamiJson();
    chiaviDecisione = builder.ChiaviUltimoJson();
    decisi = true;
    return decisione;
}

void StampaRichiami_Creator::primaDegliOggetti(
    Report::DocumentNode& documento, const QJsonArray& array)
{
    if (record.stampaSommario)
        builder.StampaTabellaRiepilogo(documento, array);
}

void StampaRichiami_Creator::stampato(int indice, const QString&)
{
    if (indice >= 0 && indice < chiaviDecisione.size())
        stampati.insert(chiaviDecisione.at(indice));
}

QString StampaRichiami_Creator::chiaveRegistrata(const TipoRiga& riga) const
{
    return builder.ChiaveRiga(riga) + QChar(0x1f)
        + riga.CampoDatiGetString(StampaRichiami::DocInvoice) + QChar(0x1f)
        + riga.CampoDatiGetString(StampaRichiami::DocType);
}

void StampaRichiami_Creator::fine()
{
    if (!record.creaNuoviMovRichiami || stampati.isEmpty())
        return;
    QSet<QString> nuove;
    const bool registrato = builder.AggiungiRegistrazioniRichiami([&](const TipoRiga& riga) {
        const QString chiave = chiaveRegistrata(riga);
        if (!stampati.contains(builder.ChiaveRiga(riga)) || registrati.contains(chiave)
            || nuove.contains(chiave))
            return false;
        nuove.insert(chiave);
        return true;
    });
    if (registrato)
        registrati += nuove;
}
