#include "kivapp/flex/fcsveditor.h"

#include "base/app/appextention.h"
#include "base/app/apptext.h"
#include "base/app/msgmgr.h"
#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/import/filetokivara.h"
#include "kivapp/flex/fgeneral.h"

#include <QCoreApplication>
#include <QSaveFile>

namespace {

const char* const Filtro = QT_TRANSLATE_NOOP("FCsvEditor", "CSV files (*.csv *.txt);;All files (*)");

} // namespace

FCsvEditor::FCsvEditor(KivCartella* cartella, const OpzioniCreaCartella& opzioni)
    : Flex(cartella, opzioni)
{
    if (cartella)
        cartella->SetTabellaIniziale(PrimoId);
}

bool FCsvEditor::CreateAllDataUnits(const OpzioniCreaCartella&)
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return false;
    KDTabDati* tabella = CreateTabDatiImport(QCoreApplication::translate("FCsvEditor", "Table1"));
    if (!cartella->AddKivDataUnit(tabella)) {
        delete tabella;
        return false;
    }
    CreateAutocompleteList();
    return true;
}

KDTabDati* FCsvEditor::CreateTabDatiImport(const QString& nome)
{
    KivCartella* cartella = GetCartella();
    int id = PrimoId;
    while (cartella && cartella->GetKivDataUnit(id))
        ++id;
    auto* tabella = new KDTabDati(cartella, id);
    tabella->SetName(nome);
    tabella->SetNameXML(nome);
    tabella->RigaAppend();
    const LangModule* lingua = cartella ? cartella->LangCurrent() : nullptr;
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    vista.SetDiSistema(true);
    AppExtention::CreateCampiBase(vista, tabella->GetDatiBaseCartella(), 0);
    tabella->GetVisteList().SetVista(vista);
    tabella->SetSalvaConRighe(true);
    tabella->SetVisibile(true);
    tabella->SetOrdineVisualizzazione(1000);
    return tabella;
}

KDTabDati* FCsvEditor::GetTabella() const
{
    KivCartella* cartella = GetCartella();
    if (!cartella)
        return nullptr;
    if (KDTabDati* tabella = cartella->GetTabDati(PrimoId))
        return tabella;
    for (KivDataUnit* unit : cartella->GetKivDataUnitList(false, true)) {
        auto* tabella = qobject_cast<KDTabDati*>(unit);
        if (tabella && tabella->GetId() >= PrimoId)
            return tabella;
    }
    return nullptr;
}

bool FCsvEditor::Import()
{
    const QString nome = IFileDialogPrompt::Get()->GetOpenFileName(
        QCoreApplication::translate("FCsvEditor", "Import CSV file"), QString(),
        QCoreApplication::translate("FCsvEditor", Filtro));
    if (nome.isEmpty())
        return false;
    return ImportFile(nome);
}

bool FCsvEditor::ImportFile(const QString& fileName)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = GetTabella();
    if (!cartella || !tabella || !ToolMgr::cartMgr)
        return false;
    // The reader builds a document of its own; only its table is taken.
    FileToKivara lettore;
    const int messaggi = ToolMgr::msgMgr ? ToolMgr::msgMgr->GetListaMessaggi().size() : 0;
    KivCartella* letto = lettore.FromCsv(fileName);
    if (!letto) {
        // The reader is silent about some files, such as an empty one.
        if (ToolMgr::msgMgr && ToolMgr::msgMgr->GetListaMessaggi().size() == messaggi)
            ToolMgr::msgMgr->Aggiungi(
                QCoreApplication::translate("FCsvEditor", "No rows could be read from the file"),
                fileName, cartella);
        return false;
    }
    KDTabDati* sorgente = letto->GetTabDati(FGeneral::IdPrimaTabella);
    if (!sorgente) {
        ToolMgr::cartMgr->RilasciaKivCartella(letto, false);
        return false;
    }
    const ColonnaList importate = sorgente->GetVisteList().GetVista(1);
    RigaList righe;
    for (int i = 0; i < sorgente->GetNrRighe(); ++i) {
        TipoRiga riga;
        if (sorgente->RigaGet(i, riga))
            righe.AddRiga(riga, true);
    }
    ToolMgr::cartMgr->RilasciaKivCartella(letto, false);

    cartella->SalvaRigheEsempi();
    cartella->Undo_AggiungiAllTabelle(AppText(AppText::UNDO_RIGHEIMPORTA, -1), false);
    const LangModule* lingua = cartella->LangCurrent();
    ColonnaList vista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), lingua));
    vista.SetNrVista(1);
    vista.SetDiSistema(true);
    AppExtention::CreateCampiBase(vista, tabella->GetDatiBaseCartella(), 0);
    for (int i = 0; i < importate.length(); ++i)
        vista.append(importate.GetColonnaAtPosition(i));
    ColonneVisteContainer& viste = tabella->GetVisteList();
    viste.ClearColonneEViste();
    viste.SetVista(vista);
    viste.SetDefaultNrVista(1);
    if (righe.count() == 0)
        righe.AddRiga(TipoRiga(), true);
    tabella->SetRighe(&righe);
    tabella->SetModified(true);
    tabella->AllDataChanged();
    cartella->UpdateRigheEsempi(0, 0);
    ChangeNotifyAfterCommand(true);
    return true;
}

QString FCsvEditor::CsvLine(const QStringList& campi)
{
    QStringList out;
    out.reserve(campi.size());
    for (const QString& campo : campi) {
        const bool quota = campo.contains(QLatin1Char(',')) || campo.contains(QLatin1Char('"'))
            || campo.contains(QLatin1Char('\n')) || campo.contains(QLatin1Char('\r'))
            || campo.startsWith(QLatin1Char(' ')) || campo.endsWith(QLatin1Char(' '));
        if (!quota) {
            out << campo;
            continue;
        }
        QString doppio = campo;
        doppio.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        out << QLatin1Char('"') + doppio + QLatin1Char('"');
    }
    return out.join(QLatin1Char(','));
}

bool FCsvEditor::Export()
{
    if (!GetTabella())
        return false;
    const QString nome = IFileDialogPrompt::Get()->GetSaveFileName(
        QCoreApplication::translate("FCsvEditor", "Export CSV file"), QString(),
        QCoreApplication::translate("FCsvEditor", Filtro));
    if (nome.isEmpty())
        return false;
    return ExportFile(nome);
}

bool FCsvEditor::ExportFile(const QString& fileName)
{
    KDTabDati* tabella = GetTabella();
    if (!tabella)
        return false;
    const ColonnaList campi = tabella->GetVisteList().GetListaCampi();
    QList<int> ncd;
    QStringList testata;
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        if (!colonna.IsVisible() || colonna.IsCancellata())
            continue;
        ncd << colonna.GetNrCampoDati();
        testata << (colonna.GetIntestazione1().isEmpty() ? colonna.GetNomeCampoXML()
                                                        : colonna.GetIntestazione1());
    }
    // Written aside and moved in place at the end: a failed export leaves
    // the old file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(CsvLine(testata).toUtf8());
    file.write("\n");
    for (int r = 0; r < tabella->GetNrRighe(); ++r) {
        TipoRiga riga;
        if (!tabella->RigaGet(r, riga))
            continue;
        QStringList valori;
        valori.reserve(ncd.size());
        for (int n : qAsConst(ncd))
            valori << riga.CampoDatiGetString(n);
        file.write(CsvLine(valori).toUtf8());
        file.write("\n");
    }
    return file.commit();
}

void FCsvEditor::ChangeNotifyAfterCommand(bool ricalcola)
{
    if (ricalcola)
        RicalcolaTutto();
}

void FCsvEditor::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    if (GetCartella() && GetCartella()->GetTabDati(posizione.nrTabella))
        Flex::RecuperaInfo(info, posizione);
}

bool FCsvEditor::EseguiMacro(StruEseguiMacro& macro)
{
    return Flex::EseguiMacro(macro);
}

void FCsvEditor::RicalcolaTutto()
{
    CreateAutocompleteList();
    Flex::RicalcolaTutto();
}

bool FCsvEditor::VerifyLettoTuttoDaFile()
{
    Flex::VerifyLettoTuttoDaFile();
    return true;
}
