/*
 * Adds, removes and carries over the optional tables of a document: the user-defined ones, with
 * ids from IdTabellaUtenteMin to IdTabellaUtenteMax, and the Documents and Parameters tables,
 * which have one fixed id each. AggiungiFunzionalita_Lista says which operations the present
 * tables allow, and AggiungiFunzionalita_Esegui accepts a key only while it is in that list. The
 * methods it calls talk to the user, then hand over to the CreateTabDati methods, which ask
 * nothing, or to DeleteKivDataUnit. ConvertiNuova_CreaTabDatiUserDefined uses the same
 * CreateTabDati methods to rebuild the tables of a source document here.
 */
#include "base/document/kivcartella.h"

#include "base/prompt/iuserprompt.h"
#include "base/services/appmsg.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/appextention.h"
#include "base/tables/basecolumns.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/values/listacontcampo.h"
#include "system/cstringconversione.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

constexpr int OrdineTabellaUtente = 1000;
constexpr int OrdineDocumentsParameters = 800;

// The keys link AggiungiFunzionalita_Lista with AggiungiFunzionalita_Esegui, which compares them
// as exact text. Taking both sides from one function keeps them equal.
QString addUserKey()
{
    return QStringLiteral("addUserTable");
}

QString addDocumentsKey()
{
    return QStringLiteral("addTableDocuments");
}

QString removeUserKey()
{
    return QStringLiteral("removeUserTable");
}

QString removeDocumentsKey()
{
    return QStringLiteral("removeTableDocuments");
}

bool confirmWithoutUndo()
{
    return IUserPrompt::Get()->Continue(AppMsg(AppMsg::NESSUNUNDODOPO, -1), true);
}

} // namespace

// Returns the table already holding one of the two names, else builds a new one. Either name may
// be empty and is then filled from the other: an empty name with XML name "abc" gives "abc" for
// both. Null means that both names were empty, that the name belongs to a unit which is not a
// KDTabDati, or that no id is free.
KDTabDati* KivCartella::CreateTabDatiUserDefined(const QString& name, const QString& nameXml)
{
    assertGuiThread();
    const QString nome = name.isEmpty() ? nameXml : name;
    const QString nomeXml = nameXml.isEmpty() ? nome : nameXml;
    if (nome.isEmpty())
        return nullptr;

    KivDataUnit* esistente = GetKivDataUnitFromName(nome, false);
    if (!esistente)
        esistente = GetKivDataUnitFromNameXml(nomeXml, false);
    if (esistente)
        return qobject_cast<KDTabDati*>(esistente);

    // Takes the lowest free id, so a gap is filled first: with Min and Min+2 in use the new table
    // gets Min+1.
    int id = IdTabellaUtenteMin;
    while (id <= IdTabellaUtenteMax && GetKivDataUnit(id))
        ++id;
    // Past the range a table would no longer be treated as user-defined:
    // it could be neither removed nor carried into a new document.
    if (id > IdTabellaUtenteMax) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->AggiungiErrore(
                AppMsg(AppMsg::ERR_SUPERIOREMAX, -1), QString::number(IdTabellaUtenteMax), this);
        return nullptr;
    }

    auto* tabella = new KDTabDati(this, id);
    tabella->SetName(nome);
    tabella->SetNameXML(nomeXml);
    tabella->RigaAppend();

    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), LangCreation()));
    vista.SetNrVista(1);
    AppExtention::CreateCampiBase(vista, datiBase, 0);
    for (const BaseColumns::TextId colonna :
        { BaseColumns::CD_BASE_ROW_ID, BaseColumns::CD_BASE_DESCRIPTION })
        vista.append(BaseColumns::CreateColonna(colonna, datiBase, {}, 0, QString()));
    tabella->GetVisteList().SetVista(vista);

    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(OrdineTabellaUtente);
    tabella->SetModified(true);
    // Added last, so the document receives the table with its names, first row and view already
    // set.
    AddKivDataUnit(tabella);
    return tabella;
}

// Returns null when the user declines, cancels or enters only blanks. With confirm false the undo
// question is skipped, but the name is still asked for.
KDTabDati* KivCartella::AggiungiFunzionalita_TabDatiUser_Aggiungi(bool confirm)
{
    if (confirm && !confirmWithoutUndo())
        return nullptr;
    const QString etichetta = QCoreApplication::translate("KivCartella", "Insert new table name");
    // A name that is taken, or that converts to an empty XML name, brings the prompt back with an
    // empty text.
    for (;;) {
        QString testo;
        if (!IUserPrompt::Get()->InputText(etichetta, testo))
            return nullptr;
        testo = testo.trimmed();
        if (testo.isEmpty())
            return nullptr;
        // The XML name the table would get must be free too: two tables with
        // one XML name cannot both be carried into a new document.
        const QString nomeXml = CStringConversione::ConvertiPerNomeCampo(testo);
        // CreateTabDatiUserDefined would answer a taken name with the existing table, which the
        // caller would mistake for a new one, so the clash has to be caught here.
        if (GetKivDataUnitFromName(testo, false) || GetKivDataUnitFromNameXml(testo, false)
            || nomeXml.isEmpty() || GetKivDataUnitFromNameXml(nomeXml, false))
            continue;
        return CreateTabDatiUserDefined(testo, testo);
    }
}

// Offers only tables that IsTabellaUtente accepts, lets the user pick and then confirm, and
// deletes by the returned keys. False means nothing to remove, a cancel or a refusal.
bool KivCartella::AggiungiFunzionalita_TabDatiUser_Rimuovi()
{
    ListaContCampo candidati;
    QList<int> idCandidati;
    for (KDTabDati* tabella : GetTabDatiList(true, false)) {
        if (!IsTabellaUtente(tabella->GetId()))
            continue;
        ContCampo voce;
        // The id travels through the list as text and comes back in chiavi, where toInt makes it
        // an id again.
        voce.CampoDatiSet(ListaContCampo::NcdReturnValue, QString::number(tabella->GetId()));
        voce.CampoDatiSet(3, tabella->GetHeader());
        candidati.AddContCampo(voce);
        idCandidati.append(tabella->GetId());
    }
    if (idCandidati.isEmpty())
        return false;

    IUserPrompt::RichiestaLista richiesta;
    richiesta.messaggio = QCoreApplication::translate("KivCartella", "Remove table");
    richiesta.helpId = QStringLiteral("dlgaggiunginuovafunzionalita");
    richiesta.conTestoInput = false;
    richiesta.selezioneMultipla = false;
    QStringList chiavi;
    if (!IUserPrompt::Get()->InputBoxLista(richiesta, candidati, chiavi))
        return false;
    if (!confirmWithoutUndo())
        return false;

    for (const QString& chiave : qAsConst(chiavi)) {
        bool ok = false;
        const int id = chiave.toInt(&ok);
        // Only what was offered: an answer naming any other table must not
        // remove an engine table.
        if (!ok || !idCandidati.contains(id))
            continue;
        // Looked up anew by id, so no table pointer gathered before the two dialogs is used after
        // them.
        if (KDTabDati* tabella = GetTabDati(id))
            DeleteKivDataUnit(tabella, true);
        SetModified(true);
    }
    return true;
}

// Can be called repeatedly: an existing table is returned as it is and the document is not marked
// modified. A new one starts with one row and two views, number 1 being the default.
KDTabDati* KivCartella::CreateTabDatiDocuments()
{
    assertGuiThread();
    if (KDTabDati* esistente = GetTabDati(IdTabellaDocuments))
        return esistente;

    auto* tabella = new KDTabDati(this, IdTabellaDocuments);
    tabella->SetName(TipoNomeCampoCrea(AppText(AppText::TABDOCUMENTS_NOMETAB, -1), LangCreation()));
    tabella->SetSalvaConRighe(true);
    tabella->SetOrdineVisualizzazione(OrdineDocumentsParameters);
    tabella->GetRigheMap(KDTabDati::ListaBase)->AddRiga(TipoRiga(), true);

    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), LangCreation()));
    vista.SetNrVista(1);
    vista.append(
        BaseColumns::CreateColonna(BaseColumns::CD_BASE_ROW_ID, datiBase, {}, 400, QString()));
    for (const BaseColumns::TextId colonna :
        { BaseColumns::CD_BASE_DESCRIPTION, BaseColumns::CD_BASE_ATTACHEMENTS,
            BaseColumns::CD_BASE_ARCHIVED_DATE, BaseColumns::CD_BASE_ARCHIVED_NOTES })
        vista.append(BaseColumns::CreateColonna(colonna, datiBase, {}, 0, QString()));
    tabella->GetVisteList().SetVista(vista);
    // The same list object is stored twice. Its name and number must change between the two
    // SetVista calls, since otherwise the second would hand over view 1 again.
    vista.SetNomeVista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), LangCreation()), false);
    vista.SetNrVista(2);
    vista.SetAllHidden(false);
    tabella->GetVisteList().SetVista(vista);
    tabella->GetVisteList().SetDefaultNrVista(1);

    tabella->SetVisibile(true);
    AddKivDataUnit(tabella);
    SetModified(true);
    return tabella;
}

KDTabDati* KivCartella::CreateTabDatiParameters()
{
    assertGuiThread();
    if (KDTabDati* esistente = GetTabDati(IdTabellaParameters))
        return esistente;

    auto* tabella = new KDTabDati(this, IdTabellaParameters);
    tabella->SetName(
        TipoNomeCampoCrea(AppText(AppText::TABPARAMETERS_NOMETAB, -1), LangCreation()));
    tabella->SetSalvaConRighe(true);
    tabella->SetOrdineVisualizzazione(OrdineDocumentsParameters);
    tabella->GetRigheMap(KDTabDati::ListaBase)->AddRiga(TipoRiga(), true);

    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), LangCreation()));
    vista.SetNrVista(1);
    vista.SetDiSistema(false);
    for (const BaseColumns::TextId colonna : { BaseColumns::CD_SYSKEY_ID_KEY1,
             BaseColumns::CD_SYSKEY_ID_KEY2, BaseColumns::CD_SYSKEY_ID_KEY3,
             BaseColumns::CD_BASE_DESCRIPTION, BaseColumns::CD_SYSKEY_ID_VALUE1 })
        vista.append(BaseColumns::CreateColonna(colonna, datiBase, {}, 0, QString()));
    // Called before the first SetVista, unlike in CreateTabDatiDocuments, so here it applies to
    // view 1 as well.
    vista.SetAllHidden(false);
    tabella->GetVisteList().SetVista(vista);
    vista.SetNomeVista(
        TipoNomeCampoCrea(AppText(AppText::NOMEVISTACOMPLETA, -1), LangCreation()), false);
    vista.SetNrVista(2);
    tabella->GetVisteList().SetVista(vista);
    tabella->GetVisteList().SetDefaultNrVista(1);

    tabella->SetVisibile(true);
    AddKivDataUnit(tabella);
    SetModified(true);
    return tabella;
}

KDTabDati* KivCartella::AggiungiFunzionalita_TabDatiDocuments_Aggiungi(bool confirm)
{
    // Checked before asking, so a user whose document already has the table sees no question.
    if (KDTabDati* esistente = GetTabDati(IdTabellaDocuments))
        return esistente;
    if (confirm && !confirmWithoutUndo())
        return nullptr;
    return CreateTabDatiDocuments();
}

bool KivCartella::AggiungiFunzionalita_TabDatiDocuments_Rimuovi()
{
    KDTabDati* tabella = GetTabDati(IdTabellaDocuments);
    if (!tabella || !confirmWithoutUndo())
        return false;
    DeleteKivDataUnit(tabella, true);
    SetModified(true);
    return true;
}

// Called on the new document. Only the presence of tables and, for user tables, their names are
// taken from source; rows are not copied here. A null source changes nothing.
void KivCartella::ConvertiNuova_CreaTabDatiUserDefined(KivCartella* source)
{
    if (!source)
        return;
    if (source->GetTabDati(IdTabellaDocuments) && !GetTabDati(IdTabellaDocuments))
        CreateTabDatiDocuments();
    if (source->GetTabDati(IdTabellaParameters) && !GetTabDati(IdTabellaParameters))
        CreateTabDatiParameters();
    for (KivDataUnit* unit : source->GetKivDataUnitList(false, false)) {
        if (!IsTabellaUtente(unit->GetId()) || !qobject_cast<KDTabDati*>(unit))
            continue;
        // Tables are matched by XML name because ids may differ between documents: a source table
        // with id Min+3 gets Min here if that is free.
        if (GetKivDataUnitFromNameXml(unit->GetNameXML(), true))
            continue;
        CreateTabDatiUserDefined(unit->GetName(), unit->GetNameXML());
    }
}

// Documents contributes either its add key or its remove key, never both, while adding a user
// table is always offered. Parameters has no key.
QStringList KivCartella::AggiungiFunzionalita_Lista() const
{
    QStringList chiavi { addUserKey() };
    const bool conDocuments = GetTabDati(IdTabellaDocuments) != nullptr;
    if (!conDocuments)
        chiavi.append(addDocumentsKey());
    const QList<KDTabDati*> tabelle = GetTabDatiList(false, false);
    if (std::any_of(tabelle.cbegin(), tabelle.cend(),
            [](KDTabDati* tabella) { return IsTabellaUtente(tabella->GetId()); }))
        chiavi.append(removeUserKey());
    if (conDocuments)
        chiavi.append(removeDocumentsKey());
    return chiavi;
}

bool KivCartella::AggiungiFunzionalita_Esegui(const QString& chiave)
{
    if (!AggiungiFunzionalita_Lista().contains(chiave))
        return false;
    if (chiave == addUserKey())
        return AggiungiFunzionalita_TabDatiUser_Aggiungi(true) != nullptr;
    if (chiave == addDocumentsKey())
        return AggiungiFunzionalita_TabDatiDocuments_Aggiungi(true) != nullptr;
    if (chiave == removeUserKey())
        return AggiungiFunzionalita_TabDatiUser_Rimuovi();
    // The check at the top leaves removeDocumentsKey as the only key that can arrive here. A key
    // newly added to the list needs its own branch above, or it would remove the Documents table.
    return AggiungiFunzionalita_TabDatiDocuments_Rimuovi();
}
