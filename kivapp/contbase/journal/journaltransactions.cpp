/*
 * Holds a computed journal and puts its lines into the document's table for display.
 * CreateDataUnit sets up the table with its views and refills its rows from a line list.
 * SeriesLines is the compact form: Append turns the texts of a line into numbers through
 * textNumber and tupleNumber, and Find follows the numbers back to the kept texts, so a number
 * means something only inside the object that gave it. LineText reads either form by one line
 * index. The rest answers questions about years, account types and rounding.
 */
#include "kivapp/contbase/journal/journaltransactions.h"

#include "base/document/datibasecartella.h"
#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/tables/colonnevistecontainer.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiponomecampocrea.h"
#include "base/tables/tiporiga.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/texts/contatext.h"
#include "system/cdate.h"
#include "system/cperiod.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

JournalTransactions::JournalTransactions(ContBase* contBase)
    : contBase(contBase)
{
}

JournalTransactions::~JournalTransactions() = default;

// Gives null without a document or when a new table cannot be added. The entries of rows must not
// be null, and rows must not be the table's own list, which is emptied first.
KDTabDati* JournalTransactions::CreateDataUnit(RigaList& rows)
{
    if (!contBase || !contBase->GetCartella())
        return nullptr;
    KivCartella* cartella = contBase->GetCartella();
    const LangModule* lingua = cartella->LangCurrent();
    KDTabDati* tabella = cartella->GetTabDati(TABLE_ID);
    // The table's row objects are kept for the copies: refilling them in
    // place spares freeing and allocating each row, and a row refilled
    // from the same journal line keeps its shared field storage untouched.
    std::vector<std::unique_ptr<TipoRiga>> vecchie;
    if (tabella) {
        // The reset is begun on both paths before rows change and ended once at the bottom; a
        // return added in between would leave it open.
        tabella->NotifyViewBeginResetTable();
        RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
        vecchie = std::move(righe->listaRighe);
        righe->EveryDelete();
    } else {
        tabella = new KDTabDati(cartella, TABLE_ID);
        if (!cartella->AddKivDataUnit(tabella)) {
            delete tabella;
            return nullptr;
        }
        tabella->NotifyViewBeginResetTable();
    }
    tabella->SetIdTabellaOrigine(103);
    tabella->SetName(TipoNomeCampoCrea(ContaText(ContaText::CAPTION_GIORNALE, -1), lingua));
    tabella->SetOrdineVisualizzazione(97);
    // A computed table: its changes do not make the document modified.
    tabella->SetSalvaConRighe(false);
    tabella->SetVisibile(true);

    ColonnaList inizio = columns;
    inizio.SetAllHidden(true);
    inizio.SetPosizione(JGroup, 0);
    inizio.SetPosizione(JDate, 0);
    for (const int ncd :
        { int(JDate), 1031, 1030, int(JDescription), int(JAccount), int(JAccountDescription) })
        inizio.SetColonnaVisibile(ncd, true);

    ColonneVisteContainer& viste = tabella->GetVisteList();
    const auto vista = [&](int nr, const TextDef& nome, std::initializer_list<int> colonne) {
        ColonnaList v = inizio;
        v.SetNrVista(nr);
        v.SetNomeVista(TipoNomeCampoCrea(nome, lingua), true);
        for (const int ncd : colonne)
            v.SetColonnaVisibile(ncd, true);
        return v;
    };
    viste.SetVista(vista(1, AppText(AppText::NOMEVISTABASE, -1),
        { JAccountCurrency, JAmountAccountCurrency, JAmount, JDebitAmountAccountCurrency,
            JDebitAmount, JCreditAmountAccountCurrency, JCreditAmount, JBalanceAccountCurrency,
            JBalance, 1111, JContraAccount, JCContraAccountDes, 2051, 2052, 2053, 2054, 2055, 2059,
            2056, 2057, 2058 }));
    ColonnaList iva = vista(14, ContaText(ContaText::MOV_NOMEVISTA_IVACOMPLETA, -1), {});
    contBase->ShowTabMovColonneIvaTutti(iva);
    for (const int ncd : { JVatIsVatOperation, JVatCodeWithoutSign, JVatCodeDescription,
             JVatCodeWithMinus, JVatNegative, JVatTaxable })
        iva.SetColonnaVisibile(ncd, true);
    viste.SetVista(iva);
    viste.SetVista(vista(300, ContaText(ContaText::JOURNALCALC_NOMEVISTA_RAGGRUPPAMENTO, -1),
        { JGroup, JGr, JAccountGr, JAccountGrPath, JAccountGrDescription }));
    viste.SetVista(vista(15, ContaText(ContaText::MOV_NOMEVISTA_CC, -1), { JCC1, JCC2, JCC3 }));
    ColonnaList segmenti = vista(301, ContaText(ContaText::JOURNALCALC_NOMEVISTA_SEGMENTI, -1), {});
    for (int ncd = JSegment1; ncd <= JSegment10; ++ncd)
        segmenti.SetColonnaVisibile(ncd, true);
    viste.SetVista(segmenti);
    viste.SetVista(vista(302, ContaText(ContaText::JOURNALCALC_NOMEVISTA_PERIODO, -1), {}));
    ColonnaList completa = vista(2, AppText(AppText::NOMEVISTACOMPLETA, -1), {});
    completa.SetAllHidden(false);
    viste.SetVista(completa);
    viste.SetDefaultNrVista(1);

    // The lines shown are marked protected, and their copies with them.
    RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
    const size_t n = rows.listaRighe.size();
    if (vecchie.size() > n)
        vecchie.resize(n);
    righe->listaRighe = std::move(vecchie);
    righe->listaRighe.reserve(n);
    // The refill waits on memory: both rows some steps ahead are asked for
    // early. A new row object counts one more user of the line's fields and
    // origin, each a locked write that waits for that memory before
    // anything after it starts: those are asked for a few steps nearer.
    constexpr size_t avanti = 16;
    constexpr size_t avantiCampi = 8;
    for (size_t i = 0; i < n; ++i) {
        if (i + avanti < n) {
            prefetchKept(rows.listaRighe[i + avanti].get());
            if (i + avanti < righe->listaRighe.size())
                prefetchKept(righe->listaRighe[i + avanti].get());
        }
        if (i + avantiCampi < n && i + avantiCampi >= righe->listaRighe.size())
            rows.listaRighe[i + avantiCampi]->prefetchShared();
        TipoRiga& sorgente = *rows.listaRighe[i];
        sorgente.protezione = TipoRiga::Protetta;
        if (i < righe->listaRighe.size()) {
            TipoRiga& vecchia = *righe->listaRighe[i];
            vecchia = sorgente;
            // Assignment leaves this out; a fresh copy would carry it.
            vecchia.nrRigaUndo = sorgente.nrRigaUndo;
        } else {
            righe->listaRighe.push_back(std::make_unique<TipoRiga>(sorgente));
        }
        righe->SetNrUnico(*righe->listaRighe[i]);
    }
    if (righe->count() == 0)
        righe->AddRiga(TipoRiga(), true);
    tabella->NotifyViewEndResetTable();
    return tabella;
}

// A fresh object brings back the empty text and the empty tuple as number 0. It also wipes the
// remembered places, which would otherwise name texts that are gone.
void JournalTransactions::SeriesLines::clear()
{
    *this = SeriesLines();
}

namespace {

// The number of `value` in `values`, which takes it at its first use; an
// empty value is number 0, which `values` holds from the start.
template <typename T>
quint32 numberOf(const T& value, QVector<T>& values, QHash<T, quint32>& numbers)
{
    if (value.isEmpty())
        return 0;
    const auto it = numbers.constFind(value);
    if (it != numbers.cend())
        return it.value();
    const quint32 numero = quint32(values.size());
    values.append(value);
    numbers.insert(value, numero);
    return numero;
}

} // namespace

quint32 JournalTransactions::SeriesLines::textNumber(const QString& text, bool byPlace)
{
    if (text.isEmpty())
        return 0;
    // Only the place of a text kept in `texts` is remembered: it stays that
    // text's while these lines live, where another text's place may be
    // freed and taken by a new one.
    const void* data = const_cast<QString&>(text).data_ptr();
    // The slot comes from the address of the text's shared storage, not of the QString, so an
    // entry stays good when texts grows and moves its strings.
    RecentText& recente = recentTexts[(quintptr(data) / 16) % recentTexts.size()];
    if (byPlace && recente.data == data)
        return recente.number;
    const auto* c = reinterpret_cast<const ushort*>(text.constData());
    // The hash only picks a slot, so it may wrap at 32 bits. "AB" starts at its length 2, goes to
    // 2 * 31 + 65 = 127, then to 127 * 31 + 66 = 4003; 4003 ^ 3 gives slot 4000.
    quint32 h = quint32(text.size());
    for (int i = 0; i < text.size(); ++i)
        h = h * 31 + c[i];
    quint32& perCaratteri = numbersByCharacters[(h ^ (h >> 10)) % numbersByCharacters.size()];
    // 0 marks a free slot, as the empty text never gets this far. Two texts can share a slot, so
    // the kept text is compared; on a mismatch the full hash decides and the slot passes to the
    // newer text.
    const bool trovato = perCaratteri != 0 && texts.at(int(perCaratteri)) == text;
    const quint32 numero = trovato ? perCaratteri : numberOf(text, texts, textNumbers);
    perCaratteri = numero;
    if (byPlace)
        recente = { const_cast<QString&>(texts.at(int(numero))).data_ptr(), numero };
    return numero;
}

quint32 JournalTransactions::SeriesLines::tupleNumber(const quint32* tuple, int size)
{
    // At the start lastTuple is empty and its number is 0, so an empty tuple gets the right number
    // from the first call. A repeat is found before any vector is built.
    if (size == lastTuple.size() && std::equal(tuple, tuple + size, lastTuple.cbegin()))
        return lastTupleNumber;
    lastTuple = QVector<quint32>(tuple, tuple + size);
    lastTupleNumber = numberOf(lastTuple, tuples, tupleNumbers);
    return lastTupleNumber;
}

const QString* JournalTransactions::SeriesLines::tupleText(quint32 tuple, int at) const
{
    const QVector<quint32>& parti = tuples[int(tuple)];
    return at < parti.size() ? textOf(parti[at]) : nullptr;
}

void JournalTransactions::SeriesLines::Append(const QString& date, const QString& originType,
    const QString& operationType, const QString& originFile, const QString& account, QString amount,
    QString amountAccountCurrency, const QString (&segments)[MAX_SEGMENTS])
{
    // Must be settled before amount is moved away below. Shared storage answers without comparing
    // characters.
    const bool altro = !amountAccountCurrency.isSharedWith(amount) && amountAccountCurrency != amount;
    Append(date, originType, operationType, originFile, account, std::move(amount), segments);
    if (altro) {
        otherAmounts.push_back(std::move(amountAccountCurrency));
        // The size after the push is the place plus 1: the first differing amount lies at place 0
        // and is named 1, which leaves 0 to mean the amount itself.
        lines.back().amountAccountCurrency = quint32(otherAmounts.size());
    }
}

void JournalTransactions::SeriesLines::Append(const QString& date, const QString& originType,
    const QString& operationType, const QString& originFile, const QString& account, QString amount,
    const QString (&segments)[MAX_SEGMENTS])
{
    Line& linea = lines.emplace_back();
    linea.amount = std::move(amount);
    if (!date.isSharedWith(lastDate) && date != lastDate) {
        lastDate = date;
        lastDateNumber = textNumber(date, false);
    }
    linea.date = lastDateNumber;
    linea.account = textNumber(account);
    const bool senzaSegmenti = std::all_of(
        segments, segments + MAX_SEGMENTS, [](const QString& s) { return s.isEmpty(); });
    // This shortcut tests shared storage only; equal texts in another copy take the longer way and
    // end at the same number. Lines with segments never set lastKinds, so the remembered number
    // has none.
    if (senzaSegmenti && originType.isSharedWith(lastKinds[0])
        && operationType.isSharedWith(lastKinds[1]) && originFile.isSharedWith(lastKinds[2])) {
        linea.kinds = lastKindsNumber;
        return;
    }
    quint32 tipi[firstSegment + MAX_SEGMENTS]
        = { textNumber(originType), textNumber(operationType), textNumber(originFile) };
    int quanti = firstSegment;
    for (int i = 0; i < MAX_SEGMENTS; ++i) {
        // A skipped segment stays 0 in the array. With only the third segment set, its number goes
        // to tipi[5], tipi[3] and tipi[4] stay 0 and quanti becomes 6.
        if (segments[i].isEmpty())
            continue;
        tipi[firstSegment + i] = textNumber(segments[i]);
        quanti = firstSegment + i + 1;
    }
    // Equal kinds need one form, or they would get two numbers: { 4, 0, 0 } is cut to { 4 }. A
    // tuple longer than 3 then surely has a segment, which KindsHaveSegments relies on.
    while (quanti > 0 && tipi[quanti - 1] == 0)
        --quanti;
    linea.kinds = tupleNumber(tipi, quanti);
    if (senzaSegmenti) {
        lastKinds[0] = originType;
        lastKinds[1] = operationType;
        lastKinds[2] = originFile;
        lastKindsNumber = linea.kinds;
    }
}

void JournalTransactions::SeriesLines::AppendRow(const TipoRiga& row)
{
    QString segmenti[MAX_SEGMENTS];
    for (int i = 0; i < MAX_SEGMENTS; ++i)
        segmenti[i] = row.CampoDatiGetString(JSegment1 + i);
    Append(row.CampoDatiGetString(JDate), row.CampoDatiGetString(JOriginType),
        row.CampoDatiGetString(JOperationType), row.CampoDatiGetString(JOriginFile),
        row.CampoDatiGetString(JAccount), row.CampoDatiGetString(JAmount),
        row.CampoDatiGetString(JAmountAccountCurrency), segmenti);
}

void JournalTransactions::SeriesLines::Take(SeriesLines& other)
{
    // An empty receiver takes over the whole content, numbers included. Otherwise the lines go
    // through Append as texts, because one number can name different texts in the two objects.
    if (empty()) {
        std::swap(*this, other);
        other.clear();
        return;
    }
    for (size_t i = 0; i < other.size(); ++i) {
        QString segmenti[MAX_SEGMENTS];
        for (int k = 0; k < MAX_SEGMENTS; ++k)
            segmenti[k] = other.Text(i, JSegment1 + k);
        // Read before the amount is moved out: where the two amounts are the same, this text comes
        // from the amount itself.
        QString divisa = other.Text(i, JAmountAccountCurrency);
        Append(other.Text(i, JDate), other.Text(i, JOriginType), other.Text(i, JOperationType),
            other.Text(i, JOriginFile), other.Text(i, JAccount), std::move(other.lines[i].amount),
            std::move(divisa), segmenti);
    }
    other.clear();
}

const QString* JournalTransactions::SeriesLines::Find(size_t line, int ncd) const
{
    const Line& linea = lines[line];
    const QString* testo = nullptr;
    switch (ncd) {
    case JDate:
        return textOf(linea.date);
    case JAccount:
        return textOf(linea.account);
    case JAmount:
        testo = &linea.amount;
        break;
    case JAmountAccountCurrency:
        testo = linea.amountAccountCurrency == 0
            ? &linea.amount
            : &otherAmounts[size_t(linea.amountAccountCurrency - 1)];
        break;
    default:
        return KindsText(linea.kinds, ncd);
    }
    return testo && !testo->isEmpty() ? testo : nullptr;
}

const QString* JournalTransactions::SeriesLines::KindsText(quint32 kinds, int ncd) const
{
    switch (ncd) {
    case JOriginType:
        return tupleText(kinds, 0);
    case JOperationType:
        return tupleText(kinds, 1);
    case JOriginFile:
        return tupleText(kinds, 2);
    default:
        // Segments follow the three fixed parts: column 2072 gives position 3 + 2072 - 2070 = 5.
        if (ncd >= JSegment1 && ncd <= JSegment10)
            return tupleText(kinds, firstSegment + ncd - JSegment1);
        return nullptr;
    }
}

// The index runs through the whole lines first. In a series journal that list is empty, so index 0
// is the first series line. It must be below LineCount().
QString JournalTransactions::LineText(int line, int ncd) const
{
    if (line < lines.count())
        return lines.at(line)->CampoDatiGetString(ncd);
    return seriesLines.Text(size_t(line - lines.count()), ncd);
}

// The journal's own lines are handed over, so they get the protected mark themselves. A series
// journal has no whole lines and shows one blank row.
KDTabDati* JournalTransactions::CreateDataUnitFromJournal()
{
    return CreateDataUnit(lines);
}

// Looks first for a year that holds either end of the period, comparing dates as text. The map
// runs in key order, so "C" is tried before "P1" and wins where a period touches both.
QString JournalTransactions::GetSiglaFilePeriod(const CPeriod& period) const
{
    const auto within = [](const QString& data, const QString& inizio, const QString& fine) {
        return !data.isEmpty() && inizio <= data && data <= fine;
    };
    for (auto it = yearInfo.cbegin(); it != yearInfo.cend(); ++it) {
        const DatiSelezionaPeriodo& anno = it.value().accountingPeriod;
        if (anno.GetDataInizio().isEmpty() || anno.GetDataFine().isEmpty())
            continue;
        const QString inizio = CDate::GetPrimaDataPeriodo(anno.GetDataInizio(), 1);
        const QString fine = CDate::GetUltimaDataMese(anno.GetDataFine());
        if (within(period.DataInizio, inizio, fine) || within(period.DataFine, inizio, fine))
            return it.key();
    }
    // No year matched. The current file can still answer through its budget period, for a period
    // that does not start before its accounting year and ends within the budget.
    const auto corrente = yearInfo.constFind(QStringLiteral("C"));
    if (corrente == yearInfo.cend())
        return QString();
    if (period.DataInizio < corrente->accountingPeriod.GetDataInizio())
        return QString();
    return corrente->budgetPeriod.DataEntro_Periodo(period.DataFine) ? QStringLiteral("C")
                                                                     : QString();
}

// The result points into yearInfo: changes through it reach the journal, and it lasts no longer
// than the entry.
JTransactionsSingleYearInfo* JournalTransactions::GetJournalList(const QString& fileCode)
{
    const auto it = yearInfo.find(fileCode);
    return it == yearInfo.end() ? nullptr : &it.value();
}

// The column list, param and maxSegmentLevel keep their values.
void JournalTransactions::Clear()
{
    lines.clear();
    seriesLines.clear();
    yearInfo.clear();
    accountRows.clear();
    categoryRows.clear();
    budgetLines.clear();
    accountIds.clear();
    accountInfo.clear();
}

// Compares whole values, not bits: ACCOUNTTYPE_CC (14 = 2 + 4 + 8) gives false.
bool JournalTransactions::isAccountTypeConto(int type)
{
    return type == ACCOUNTTYPE_NORMAL || type == ACCOUNTTYPE_CC1 || type == ACCOUNTTYPE_CC2
        || type == ACCOUNTTYPE_CC3;
}

// A commented account has its type plus 256: 257 gives 1 and 264 gives 8. Plain 256 leaves 0,
// which is no account type, and gives 0.
int JournalTransactions::GetAccountTypeCommented(int type)
{
    const int base = type - ACCOUNTTYPE_COMMENTED;
    return isAccountTypeConto(base) ? base : 0;
}

bool JournalTransactions::isAccountTypeDescription(int type)
{
    return GetAccountTypeCommented(type) != 0 || type == ACCOUNTTYPE_DESCRIPTION
        || type == ACCOUNTTYPE_COMMENTED;
}

CArrotonda JournalTransactions::AmountRounding() const
{
    return contBase && contBase->GetCartella()
        ? contBase->GetCartella()->GetDatiBase().GetArrotondaImporto()
        : CArrotonda();
}

CArrotonda JournalTransactions::AccountCurrencyRounding() const
{
    if (!contBase)
        return CArrotonda();
    // Going through AmountRounding also covers an engine without a document.
    if (!contBase->datiBaseConta.ConMultidivisa)
        return AmountRounding();
    return contBase->datiBaseConta.ArrotondaDivisa;
}
