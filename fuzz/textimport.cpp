// A text file imported into the transactions of a double-entry book, as the
// batch command "import" and Data > Import rows do it: never a crash or
// hang; every value stored is one its column takes as it stands; and the
// rows written back in the form the program exports read back the same.
#include "fuzz/fuzzsupport.h"

#include "base/commands/ccmdexecute.h"
#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertotxt.h"
#include "base/import/cmdexecute_param.h"
#include "base/import/defstrutdatiexport.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tiporiga.h"

#include <QLocale>

#include <memory>

namespace {

std::unique_ptr<KivCartella> newBook()
{
    OpzioniCreaCartella opzioni { CartellaAppDes(100, 110, 130) };
    opzioni.lingua = QLocale::c();
    auto cartella = std::make_unique<KivCartella>(opzioni);
    KivAction* motore = GruppiApplicazioni::CreaKivAction(cartella.get(), opzioni);
    if (!motore)
        FuzzSupport::fail("textimport", QStringLiteral("no double-entry engine"));
    cartella->SetKivAction(motore);
    if (!cartella->CreateAllDataUnits(opzioni))
        FuzzSupport::fail("textimport", QStringLiteral("no tables"));
    return cartella;
}

KDTabDati* transactions(KivCartella& cartella)
{
    auto* tabella = qobject_cast<KDTabDati*>(
        cartella.GetKivDataUnitFromNameXml(QStringLiteral("Transactions"), true));
    if (!tabella)
        FuzzSupport::fail("textimport", QStringLiteral("no Transactions table"));
    return tabella;
}

// Imports the file of the given type into a fresh book's transactions.
std::unique_ptr<KivCartella> import(const QString& path, int fileType, bool header, int& error)
{
    std::unique_ptr<KivCartella> cartella = newBook();
    KDTabDati* tabella = transactions(*cartella);
    DefStrutDatiExport parametri;
    parametri.fileName = path;
    parametri.fileType = fileType;
    parametri.columnHeader = header;
    if (!header) {
        // As the table view maps a file without a header: its visible columns.
        const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
        for (int i = 0; i < campi.length(); ++i)
            parametri.columnMap.CampoDatiSetInt(
                i + 1, campi.GetColonnaAtPosition(i).GetNrCampoDati());
    }
    CmdExecute_param p(cartella.get(), tabella);
    p.recordUndo = false;
    CCmdExecute().Execute_CmdImport(p, parametri);
    error = p.errorCode;
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->ClearList(false);
    return cartella;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size == 0 || size > 8192)
        return 0;
    const int fileType = data[0] & 3;
    const bool header = (data[0] & 4) == 0;
    const QString path = FuzzSupport::scratchPath(QStringLiteral("rows.txt"));
    if (!FuzzSupport::writeFile(path, data + 1, size - 1))
        FuzzSupport::fail("textimport", QStringLiteral("cannot write the input"));
    int error = 0;
    std::unique_ptr<KivCartella> first = import(path, fileType, header, error);
    KDTabDati* tabella = transactions(*first);
    const ColonnaList& campi = tabella->GetVisteList().GetListaCampi();
    const RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);

    // Every value stored is in its column's form already.
    QList<TipoColonna> colonne;
    for (int i = 0; i < campi.length(); ++i) {
        const TipoColonna colonna = campi.GetColonnaAtPosition(i);
        if (colonna.GetNrCampoDati() <= 0 || colonna.IsDiSistemaProtetto())
            continue;
        bool usata = false;
        for (int r = 0; r < righe->count(); ++r) {
            QString valore = righe->at(r)->CampoDatiGetString(colonna.GetNrCampoDati());
            if (valore.isEmpty())
                continue;
            usata = true;
            const QString stored = valore;
            if (colonna.GetDefCampo().TestaValore(valore) != ERRCD_VALIDO || valore != stored)
                FuzzSupport::fail("textimport",
                    QStringLiteral("row %1 column %2 holds [%3]")
                        .arg(r)
                        .arg(colonna.GetNomeCampoXML(), stored));
        }
        if (usata)
            colonne << colonna;
    }
    if (colonne.isEmpty() || righe->count() == 0)
        return 0;

    // Written back as the program exports rows as data, in the XML form of
    // each column, and read again: the same values, nothing refused.
    const KivCartella* cartella = first.get();
    QString text;
    QStringList nomi;
    for (const TipoColonna& colonna : qAsConst(colonne))
        nomi << colonna.GetNomeCampoXML();
    text += nomi.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < righe->count(); ++r) {
        QStringList valori;
        for (const TipoColonna& colonna : qAsConst(colonne))
            valori << ConverterToTxt::Quote(colonna.GetDefCampo().ConvertiPerOutputXML(
                                                 righe->at(r)->CampoDatiGetString(
                                                     colonna.GetNrCampoDati()),
                                                 cartella->LangCurrent()),
                QLatin1Char('\t'));
        text += valori.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    const QByteArray written = text.toUtf8();
    const QString again = FuzzSupport::scratchPath(QStringLiteral("again.txt"));
    if (!FuzzSupport::writeFile(again, reinterpret_cast<const uint8_t*>(written.constData()),
            size_t(written.size())))
        FuzzSupport::fail("textimport", QStringLiteral("cannot write the export"));
    int errorAgain = 0;
    std::unique_ptr<KivCartella> second = import(again, DefStrutDatiExport::Tab, true, errorAgain);
    const RigaList* rilette = transactions(*second)->GetRigheMap(KDTabDati::ListaBase);
    if (errorAgain != 0)
        FuzzSupport::fail("textimport", QStringLiteral("the export read back with error %1: %2")
                                            .arg(errorAgain)
                                            .arg(QString::fromUtf8(written.left(2000))));
    // Rows holding values only in columns the engine computes are written
    // back as empty lines, read again as empty rows; the rows with values
    // pair up in order.
    const auto withValues = [&colonne](const RigaList* lista) {
        QList<const TipoRiga*> piene;
        for (int r = 0; r < lista->count(); ++r) {
            for (const TipoColonna& colonna : qAsConst(colonne)) {
                if (!lista->at(r)->CampoDatiGetString(colonna.GetNrCampoDati()).isEmpty()) {
                    piene << lista->at(r);
                    break;
                }
            }
        }
        return piene;
    };
    const QList<const TipoRiga*> prime = withValues(righe);
    const QList<const TipoRiga*> seconde = withValues(rilette);
    if (prime.size() != seconde.size())
        FuzzSupport::fail("textimport",
            QStringLiteral("%1 rows, then %2").arg(prime.size()).arg(seconde.size()));
    for (int r = 0; r < prime.size(); ++r) {
        for (const TipoColonna& colonna : qAsConst(colonne)) {
            const int ncd = colonna.GetNrCampoDati();
            if (prime.at(r)->CampoDatiGetString(ncd) != seconde.at(r)->CampoDatiGetString(ncd))
                FuzzSupport::fail("textimport",
                    QStringLiteral("row %1 column %2: [%3] then [%4]")
                        .arg(r)
                        .arg(colonna.GetNomeCampoXML(), prime.at(r)->CampoDatiGetString(ncd),
                            seconde.at(r)->CampoDatiGetString(ncd)));
        }
    }
    return 0;
}
