/*
 * Turns files of foreign formats into new documents. FromOtherFormats tries the bank statement
 * readers first, whatever the file is called, and then picks the JSON or CSV readers by suffix; a
 * null result means that no reader took the file. Statements become a cash book that is filled,
 * recalculated and has unneeded columns hidden, with the reading's messages kept across the
 * recalculation. The remaining methods create general tables, set up their views, size columns and
 * report what could not be read.
 */
#include "kivapp/contbase/import/filetokivara.h"

#include "base/document/kivcartella.h"
#include "base/import/tipofileimporta.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/services/apptext.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/colonnalist.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/import/cd_importamovimenti.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontMetrics>
#include <QSet>
#include <QTextCodec>

namespace {

const CartellaAppDes TipoCassa(130, 100, 100);
const CartellaAppDes TipoTabelle(400, 100, 100);

constexpr int IdConti = 100;
constexpr int NcdSaldoApertura = 1024;
constexpr int IdPrimaTabella = 20000;

void hideColumn(ColonnaList& view, int ncd)
{
    if (view.NcdExist(ncd))
        view.SetColonnaVisibile(ncd, false);
}

} // namespace

FileToKivara::FileToKivara(QObject* parent)
    : QObject(parent)
{
}

KivCartella* FileToKivara::FromOtherFormats(const QString& fileName)
{
    if (KivCartella* document = FromIso20022Mt940(fileName))
        return document;
    const QString name = QFileInfo(fileName).fileName();
    // Only the text after the last dot counts, in lower case: "a.b.CSV" gives "csv". A name
    // without a dot gives an empty suffix, and after the statement check nothing else is tried.
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    if (suffix == QLatin1String("json") || suffix == QLatin1String("txt")) {
        if (KivCartella* document = FromJSON(fileName))
            return document;
        // A txt file would also be offered to the CSV reader below. When jsonRefused is set, the
        // search ends here instead.
        if (jsonRefused)
            return nullptr;
    }
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt")
        || suffix == QLatin1String("tsv")) {
        if (KivCartella* document = FromCsv(fileName))
            return document;
    }
    if (suffix == QLatin1String("jcsv"))
        return FromJCsv(fileName);
    return nullptr;
}

KivCartella* FileToKivara::createDocument(const CartellaAppDes& type, const char* engineClass)
{
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (!manager)
        return nullptr;
    OpzioniCreaCartella options(type);
    KivCartella* document = manager->CreaKivCartella_ConTabelle(options, false);
    if (!document)
        return nullptr;
    // The engine is checked by class name through Qt's meta-object, so its header is not needed
    // here. A document with another engine, or none, is given back at once, so the caller gets a
    // usable document or null.
    if (!document->GetKivAction() || !document->GetKivAction()->inherits(engineClass)) {
        manager->RilasciaKivCartella(document, false);
        return nullptr;
    }
    return document;
}

KDTabDati* FileToKivara::createGeneralTables(KivCartella*& document)
{
    // The general-tables logic lives in another module; it is known here by
    // its class name only.
    document = createDocument(TipoTabelle, "FGeneral");
    if (!document)
        return nullptr;
    KDTabDati* table = document->GetTabDati(IdPrimaTabella);
    if (!table) {
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
        // Cleared because the caller shares this pointer, which would otherwise still name the
        // released document.
        document = nullptr;
    }
    return table;
}

KivCartella* FileToKivara::FromIso20022Mt940(const QString& fileName)
{
    // Every foreign file comes here first: a look without a document keeps
    // the others from paying for a cash book they do not become, and names
    // nothing of a file that may be no statement.
    bool camt = false;
    {
        // The braces end the probe and the raw bytes before a document is created. The chosen
        // reader later opens the file itself.
        QByteArray bytes;
        if (!TipoFileImporta::ReadBytes(fileName, bytes, false))
            return nullptr;
        CD_ImportaMovimenti probe(nullptr, fileName, false);
        probe.namesLeftOut = false;
        camt = probe.Iso20022_LeggiDati(bytes, false);
        if (!camt) {
            // Read as the MT940 reader reads a file; a text without a
            // movement line is no statement it would take.
            QTextCodec* codec
                = QTextCodec::codecForUtfText(bytes, QTextCodec::codecForName("ISO-8859-1"));
            // A byte order mark selects the matching UTF codec; without one the bytes are taken as
            // ISO-8859-1, in which every byte is a character.
            const QString text = codec->toUnicode(bytes);
            if (!text.contains(QLatin1String(":61:")) || !probe.MT940_LeggiDati(text, false))
                return nullptr;
        }
    }
    KivCartella* document = createDocument(TipoCassa, "ContCassa");
    if (!document)
        return nullptr;
    auto* engine = qobject_cast<ContBase*>(document->GetKivAction());
    // Every exit after the document was created and before it is filled goes through here, since
    // the manager has to take it back. Its null result serves directly as the return value.
    const auto release = [&]() {
        ToolMgr::cartMgr->RilasciaKivCartella(document, false);
        return nullptr;
    };
    if (!engine)
        return release();

    // The statement is read by the reader that took it, so that the other
    // one names nothing of it; what the reading leaves out is named as the
    // import names it.
    MsgMgr* messages = ToolMgr::msgMgr;
    // Messages with a higher id come from this import: with 41 noted here, 42 and later are kept.
    // Without a message manager the value is not used.
    const qulonglong before = messages ? messages->LastMessageId() : 0;
    CD_ImportaMovimenti import(engine, fileName, false);
    if (!(camt ? import.Iso20022_LeggiDatiDaFile(false) : import.MT940_LeggiDatiDaFile(false)))
        return release();
    import.RigaListEntrateUscite_ConvertiRegistra(false);

    const ImportaMov_Parametri& summary = import.params;
    document->GetDatiBase().intestazione1 = summary.accountOwner;
    document->GetDatiBase().intestazione2 = summary.iban;
    if (!summary.currency.isEmpty()) {
        // The base currency is set before the headings are refreshed, because the refresh works
        // from it.
        engine->datiBaseConta.DivisaBase = summary.currency;
        engine->DlgBaseModify_AggiornaIntestazioniColDivisaBase(nullptr);
    }
    QString opening = summary.GetInizialAmount(document->GetDatiBase().GetArrotondaImporto());
    const int cashRow = engine->GetContoCassa_Riga();
    KDTabDati* accounts = document->GetTabDati(IdConti);
    // Written before the recalculation, so that the balances start from the statement's opening
    // amount. Without an amount, a cash row or the accounts table it is left out.
    if (!opening.isEmpty() && cashRow >= 0 && accounts)
        accounts->CampoDatiSet(cashRow, NcdSaldoApertura, opening);
    // The recalculation clears the book's messages; those of the reading and
    // of the opening stay, for they name what the statement held and the book
    // lacks.
    QVector<QPair<qulonglong, TipoMessaggio>> opened;
    if (messages) {
        for (const auto& entry : messages->GetListaMessaggiConId(document)) {
            if (entry.first > before)
                opened.append(entry);
        }
    }
    engine->RicalcolaTutto();
    if (messages) {
        QSet<qulonglong> listed;
        for (const auto& entry : messages->GetListaMessaggiConId(document))
            listed.insert(entry.first);
        for (auto& entry : opened) {
            // Only messages that the recalculation removed are added again; one that is still
            // listed would otherwise appear twice.
            if (!listed.contains(entry.first))
                messages->Aggiungi(entry.second);
        }
    }

    if (KDTabDati* transactions = document->GetTabDati(CD_ImportaMovimenti::IdTransactions)) {
        ColonneVisteContainer& views = transactions->GetVisteList();
        if (views.VistaExist(1)) {
            // The view is handled as a separate value, so the hidden columns take effect only once
            // it is set back into the container.
            ColonnaList view = views.GetVista(1);
            hideColumn(view, 1350);
            hideColumn(view, 1356);
            views.SetVista(view);
        }
    }
    return document;
}

void FileToKivara::finishTable(KDTabDati* table, ColonnaList& columns, const QString& fileName)
{
    KivCartella* document = table->GetCartella();
    const LangModule* language = document ? document->LangCurrent() : nullptr;
    ColonneVisteContainer& views = table->GetVisteList();
    // Old columns and views go first, so the table ends up with just the two views set below. Both
    // show the same columns under different numbers, 1 for the default and 4 for the system view.
    views.ClearColonneEViste();
    columns.SetNrVista(1);
    columns.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTABASE, -1), language), true);
    views.SetVista(columns);
    views.SetDefaultNrVista(1);
    // A copy, so the caller's list keeps view number 1 and the base view's name.
    ColonnaList system = columns;
    system.SetNrVista(4);
    system.SetNomeVista(TipoNomeCampoCrea(AppText(AppText::NOMEVISTASYSTEM, -1), language), true);
    views.SetVista(system);
    table->SetName(QFileInfo(fileName).fileName());
}

void FileToKivara::reportDroppedColumns(int count, QStringList names) const
{
    if (count <= 0 || !ToolMgr::msgMgr)
        return;
    QString text = QCoreApplication::translate("FileToKivara",
        "Only the first %1 columns were read: %2 further columns "
        "and their values were left out")
                       .arg(MaxColonne)
                       .arg(count);
    if (!names.isEmpty()) {
        // Noted before the list is cut, as afterwards its size no longer tells whether names were
        // dropped.
        const bool more = names.size() > MaxNamed;
        names = names.mid(0, MaxNamed);
        if (more)
            names.append(QStringLiteral("\u2026"));
        // The names are joined on after the arg calls, so a column called "%1" is not taken for a
        // placeholder.
        text += QStringLiteral(": ") + names.join(QStringLiteral(", "));
    }
    // The cast picks the overload that takes a document; a bare nullptr would not say which
    // pointer type is meant. The message belongs to no document.
    ToolMgr::msgMgr->Aggiungi(text, currentFile, static_cast<KivCartella*>(nullptr));
}

void FileToKivara::reportUnreadableNumber(int line) const
{
    if (ToolMgr::msgMgr)
        ToolMgr::msgMgr->Aggiungi(QCoreApplication::translate("FileToKivara",
                                      "Line %1 holds a number that cannot be read as "
                                      "written: nothing was imported")
                                      .arg(line),
            currentFile, static_cast<KivCartella*>(nullptr));
}

int FileToKivara::CalcLarghezzaColonna(QFontMetrics& metrics, const QString& text)
{
    // Far fewer characters than these already reach the largest width; a
    // value of megabytes is not laid out whole.
    constexpr int MaxMisurati = 2000;
    // Three times the text's width plus 5, at most 1200: a width of 100 gives 305, 399 would give
    // 1202 and is held at 1200. Empty text gives 5. The cut also keeps the multiplication far from
    // the limits of int.
    return qMin(metrics.horizontalAdvance(text.left(MaxMisurati)) * 3 + 5, 1200);
}
