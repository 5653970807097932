#include "base/commands/strucalcolalivelli.h"
#include "base/services/waittoolaccess.h"
#include "kivapp/contbase/journal/journalbaseselection.h"
#include "kivapp/contbase/journal/journalbaseselection_fields.h"
#include "kivapp/contbase/journal/journalcalcgrouping.h"
#include "kivapp/contbase/journal/journalprogress.h"
#include "kivapp/contbase/journal/journaltransactions.h"
#include "system/cdecimal.h"
#include "system/cstringnumero.h"

#include <QHash>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>

namespace {

using JT = JournalTransactions;

using JournalSelectionFields::fieldRef;

const QString& vuoto = JournalSelectionFields::emptyText();

// Whether the text holds "_L", with which every level marker starts; a
// plain loop, as the grouping asks it of every value.
bool holdsMarkerStart(const QString& testo)
{
    const QChar* c = testo.constData();
    for (int i = 1; i < testo.size(); ++i) {
        if (c[i] == QLatin1Char('L') && c[i - 1] == QLatin1Char('_'))
            return true;
    }
    return false;
}

QString levelMarker(int livello)
{
    return QStringLiteral("_L") + QString::number(livello) + QLatin1Char('_');
}

QString totalText(const QString& label, const QString& valore, int colonna, const TipoRiga& riga)
{
    QString descrizione;
    if (colonna == JT::JAccountGr)
        descrizione = riga.CampoDatiGetString(JT::JAccountGrDescription);
    else if (colonna == JT::JAccount)
        descrizione = riga.CampoDatiGetString(JT::JAccountDescription);
    return QStringLiteral("Total ") + label + QLatin1Char(' ') + valore + QLatin1Char(' ')
        + descrizione;
}

// The invoice data a total row takes from its invoice's first data row,
// ascending, so that one walk up a row's fields reads them.
constexpr int campiFattura[] = { JournalBaseSelection::NcdDate, JT::JAccountCurrency,
    JT::JInvoiceStatus, JT::JInvoiceDueDate, JT::JInvoiceDaysPastDue, JT::JInvoiceLastReminder,
    JT::JInvoiceLastReminderDate, JT::JInvoiceIssueDate, JT::JInvoicePaymentDate,
    JT::JInvoiceDuePeriod, JT::JInvoiceExpectedDate };

// The running balance of a run of data rows, as numbers and as the texts
// the rows show.
struct RunningBalance
{
    CDecimal saldo;
    CDecimal saldoDivisa;
    QString testo;
    QString testoDivisa;
    // Both balances are one number.
    bool uguali = true;
};

// One group met while the keys are made: its key, level and enclosing
// group, the last row that made it, whose values and description the total
// row takes, its flags and the running balance of its rows; its sums and
// members are kept apart. The values are read from that row rather than
// back from the key, where a value holding a level marker would be cut at
// the wrong place.
struct GroupEntry
{
    QString key;
    int parent = -1;
    int level = 0;
    // The length of its value within the key.
    int valueLength = 0;
    const TipoRiga* lastRow = nullptr;
    TipoRiga* totalRow = nullptr;
    int flags = 0;
    RunningBalance balance;
};

// What the groups hold, in flat arrays rather than in each group: a group's
// sums side by side, for each sum the first of them that is the same number
// made by the same additions, and its members (a data row's index, or -1
// minus a group's) each chained to the next one that joined the group.
class GroupContents
{
public:
    static constexpr int none = std::numeric_limits<int>::min();

    // Room for `groups` groups.
    GroupContents(size_t nSums, int nDati, size_t groups)
        : nc(nSums)
        , afterRow(size_t(nDati), none)
    {
        sumsAll.reserve(groups * nc);
        sameAll.reserve(groups * nc);
        afterGroup.reserve(groups);
        firstMember.reserve(groups);
        lastMember.reserve(groups);
    }

    // A new group, its sums zero and no members.
    void addGroup()
    {
        sumsAll.resize(sumsAll.size() + nc);
        // All zero: all the same.
        sameAll.resize(sameAll.size() + nc, 0);
        afterGroup.push_back(none);
        firstMember.push_back(none);
        lastMember.push_back(none);
    }
    CDecimal* sums(int g) { return sumsAll.data() + size_t(g) * nc; }
    int* same(int g) { return sameAll.data() + size_t(g) * nc; }
    void addMember(int g, int m)
    {
        int& ultimo = lastMember[size_t(g)];
        if (ultimo == none)
            firstMember[size_t(g)] = m;
        else
            after(ultimo) = m;
        ultimo = m;
    }
    // The first member, or `none`.
    int first(int g) const { return firstMember[size_t(g)]; }
    // The member after m in its group, or `none`.
    int next(int m) const { return m >= 0 ? afterRow[size_t(m)] : afterGroup[size_t(-1 - m)]; }
    bool holdsOneRowOnly(int g) const
    {
        return firstMember[size_t(g)] >= 0 && firstMember[size_t(g)] == lastMember[size_t(g)];
    }

private:
    int& after(int m) { return m >= 0 ? afterRow[size_t(m)] : afterGroup[size_t(-1 - m)]; }

    size_t nc;
    std::vector<CDecimal> sumsAll;
    std::vector<int> sameAll;
    std::vector<int> afterRow;
    std::vector<int> afterGroup;
    std::vector<int> firstMember;
    std::vector<int> lastMember;
};

// The groups by key: one array of hashes and group numbers probed in turn,
// rather than a node of its own per group.
class GroupIndex
{
public:
    // The group of the hash that `uguale` takes, or -1.
    template <typename Uguale> int find(uint hash, Uguale uguale) const
    {
        if (posti.empty())
            return -1;
        const size_t maschera = posti.size() - 1;
        for (size_t i = hash & maschera; posti[i].second >= 0; i = (i + 1) & maschera) {
            if (posti[i].first == hash && uguale(posti[i].second))
                return posti[i].second;
        }
        return -1;
    }
    // A key not there yet.
    void insert(uint hash, int g)
    {
        // At most half full, so that a search soon meets a free place.
        if (2 * (n + 1) > posti.size()) {
            std::vector<std::pair<uint, int>> vecchi(
                std::max<size_t>(1024, 2 * posti.size()), std::pair<uint, int>(0, -1));
            vecchi.swap(posti);
            for (const auto& posto : vecchi) {
                if (posto.second >= 0)
                    place(posto.first, posto.second);
            }
        }
        place(hash, g);
        ++n;
    }

private:
    void place(uint hash, int g)
    {
        const size_t maschera = posti.size() - 1;
        size_t i = hash & maschera;
        while (posti[i].second >= 0)
            i = (i + 1) & maschera;
        posti[i] = { hash, g };
    }

    std::vector<std::pair<uint, int>> posti;
    size_t n = 0;
};

// A member's value added to its group's, rounded at each step as the stored
// texts would be; a value that is no number leaves nothing.
void addRounded(CDecimal& somma, const CDecimal& valore, const CArrotonda& arrotonda)
{
    somma += valore;
    somma = somma.Arrotonda(arrotonda);
    if (!somma.IsFinite())
        somma = CDecimal();
}

// Values added to a group's sums; `classi` tells which values are the same,
// -1 standing for none to add. Sums that were the same and get the same
// value stay the same: only the first of them is added up.
void addToSums(GroupContents& contenuti, int g, const int* classi, const CDecimal* valori,
    size_t nc, const CArrotonda& arrotonda, std::vector<int>& nuovo)
{
    CDecimal* somme = contenuti.sums(g);
    int* uguale = contenuti.same(g);
    nuovo.resize(nc);
    for (size_t c = 0; c < nc; ++c) {
        size_t primo = 0;
        while (uguale[primo] != uguale[c] || classi[primo] != classi[c])
            ++primo;
        nuovo[c] = int(primo);
    }
    for (size_t c = 0; c < nc; ++c) {
        uguale[c] = nuovo[c];
        if (size_t(nuovo[c]) < c)
            somme[c] = somme[nuovo[c]];
        else if (classi[c] >= 0)
            addRounded(somme[c], valori[c], arrotonda);
    }
}

// Debit minus credit added to a running value, rounded at each step.
CDecimal balanceStep(
    CDecimal saldo, const QString& debit, const QString& credit, const CArrotonda& arrotonda)
{
    saldo.ImportoAddiziona(debit);
    saldo = saldo.Arrotonda(arrotonda);
    saldo.ImportoSottrai(credit);
    return saldo.Arrotonda(arrotonda);
}

QString amountText(const CDecimal& valore, const CArrotonda& arrotonda)
{
    return valore.IsZero() ? QString() : valore.GetAsQString(arrotonda, false);
}

// Running debit-minus-credit balances of the data rows; each total row starts
// the count again and shows its own debit minus credit.
void runningBalances(RigaList& selection, const CArrotonda& arrotonda)
{
    CDecimal saldo;
    CDecimal saldoDivisa;
    QString testo;
    QString testoDivisa;
    for (const auto& riga : selection.listaRighe) {
        const bool totale = !fieldRef(*riga, JT::JGroup).isEmpty();
        if (totale) {
            saldo = CDecimal();
            saldoDivisa = CDecimal();
            testo.clear();
            testoDivisa.clear();
        }
        const QString& dare = fieldRef(*riga, JT::JDebitAmount);
        const QString& avere = fieldRef(*riga, JT::JCreditAmount);
        if (dare.isEmpty() && avere.isEmpty()) {
            riga->CampoDatiSet(JT::JBalanceAccountCurrency, testoDivisa);
            riga->CampoDatiSet(JT::JBalance, testo);
            continue;
        }
        const CDecimal nuovoDivisa
            = balanceStep(saldoDivisa, fieldRef(*riga, JT::JDebitAmountAccountCurrency),
                fieldRef(*riga, JT::JCreditAmountAccountCurrency), arrotonda);
        const CDecimal nuovo = balanceStep(saldo, dare, avere, arrotonda);
        // The texts are made before the writes, which may move the fields read.
        QString nuovoTestoDivisa = amountText(nuovoDivisa, arrotonda);
        QString nuovoTesto = amountText(nuovo, arrotonda);
        riga->CampoDatiSet(JT::JBalanceAccountCurrency, nuovoTestoDivisa);
        riga->CampoDatiSet(JT::JBalance, nuovoTesto);
        if (!totale) {
            saldoDivisa = nuovoDivisa;
            saldo = nuovo;
            testoDivisa = std::move(nuovoTestoDivisa);
            testo = std::move(nuovoTesto);
        }
    }
}

// The amounts a balance reads, in this order, and whether each is present.
constexpr int balanceColumns[] = { JT::JDebitAmountAccountCurrency,
    JT::JCreditAmountAccountCurrency, JT::JDebitAmount, JT::JCreditAmount };
struct BalanceAmounts
{
    CDecimal valore[4];
    bool presente[4] = {};
    // The row's account-currency amount and its text, which a balance of
    // the same value shows too, rounded: a text in rounded form is shown as
    // it is, without making a new one. Valid until the row is next written.
    CDecimal importo;
    const QString* testoImporto = nullptr;
    // The amounts in account currency were read from the same texts as
    // those in base currency.
    bool comeDivisa = false;
};

// balanceStep on amounts already read: an absent amount adds nothing.
CDecimal balanceStep(
    CDecimal saldo, const BalanceAmounts& importi, int dare, const CArrotonda& arrotonda)
{
    if (importi.presente[dare])
        saldo += importi.valore[dare];
    saldo = saldo.Arrotonda(arrotonda);
    if (importi.presente[dare + 1])
        saldo -= importi.valore[dare + 1];
    return saldo.Arrotonda(arrotonda);
}

// One step of runningBalances on a row whose amounts are read already: the
// run after it, texts included. A total row's starts from an empty run.
RunningBalance nextBalance(
    const RunningBalance& corrente, const BalanceAmounts& importi, const CArrotonda& arrotonda)
{
    if (!importi.presente[2] && !importi.presente[3])
        return corrente;
    RunningBalance dopo;
    dopo.saldoDivisa = balanceStep(corrente.saldoDivisa, importi, 0, arrotonda);
    // In one currency both balances are one number: one step and one text
    // for both.
    const bool uguali = corrente.uguali && importi.comeDivisa;
    dopo.saldo = uguali ? dopo.saldoDivisa : balanceStep(corrente.saldo, importi, 2, arrotonda);
    dopo.testoDivisa = importi.testoImporto && dopo.saldoDivisa == importi.importo
        ? CStringNumero::ConvFromQString(*importi.testoImporto, arrotonda, false)
        : amountText(dopo.saldoDivisa, arrotonda);
    dopo.uguali = uguali || dopo.saldo == dopo.saldoDivisa;
    dopo.testo = dopo.uguali ? dopo.testoDivisa : amountText(dopo.saldo, arrotonda);
    return dopo;
}

// The columns a group totals: the amounts and the grouping's own, ascending.
std::vector<int> totalledColumns(const JournalCalcGrouping& grouping)
{
    std::vector<int> colonne { JT::JAmountAccountCurrency, JT::JAmount,
        JT::JDebitAmountAccountCurrency, JT::JDebitAmount, JT::JCreditAmountAccountCurrency,
        JT::JCreditAmount };
    for (const auto& colonna : grouping.totalColumns)
        colonne.push_back(colonna.first);
    std::sort(colonne.begin(), colonne.end());
    colonne.erase(std::unique(colonne.begin(), colonne.end()), colonne.end());
    return colonne;
}

// The amounts every journal line may carry: the grouping never writes them
// to its data rows, so their texts are still the ones summed.
bool isAmountColumn(int ncd)
{
    switch (ncd) {
    case JT::JAmount:
    case JT::JDebitAmount:
    case JT::JCreditAmount:
    case JT::JAmountAccountCurrency:
    case JT::JDebitAmountAccountCurrency:
    case JT::JCreditAmountAccountCurrency:
        return true;
    default:
        return false;
    }
}

// The values of a data row, with a number per distinct text, -1 for none.
struct RowValues
{
    explicit RowValues(const std::vector<int>& colonne)
        : classi(colonne.size())
        , valori(colonne.size())
    {
        for (int b = 0; b < 4; ++b) {
            posti[b] = size_t(
                std::find(colonne.begin(), colonne.end(), balanceColumns[b]) - colonne.begin());
        }
        importo = size_t(std::find(colonne.begin(), colonne.end(), int(JT::JAmountAccountCurrency))
            - colonne.begin());
    }

    std::vector<int> classi;
    std::vector<CDecimal> valori;
    std::vector<int> nuovo;
    // Where the amounts of a balance and the account-currency amount stand
    // among the columns; all of them are totalled.
    size_t posti[4];
    size_t importo;
};

// A data row's values added to its group's sums, and its has-postings flag.
void addToGroup(GroupContents& contenuti, int g, GroupEntry& gruppo, const TipoRiga& riga, int r,
    const std::vector<int>& colonne, const CArrotonda& arrotonda, BalanceAmounts& importi,
    RowValues& valori)
{
    const size_t nc = colonne.size();
    std::fill(valori.classi.begin(), valori.classi.end(), -1);
    // An amount, its debit or credit side and their account-currency twins
    // mostly repeat one or two texts: each text is parsed once.
    constexpr int nLetti = 8;
    const QString* letti[nLetti];
    int n = 0;
    // The columns ascend: one walk up the row's fields reads them.
    auto campo = riga.contDati.lowerBound(colonne.front());
    const auto fine = riga.contDati.end();
    for (size_t c = 0; c < nc; ++c) {
        while (campo != fine && campo->ncd < colonne[c])
            ++campo;
        if (campo == fine || campo->ncd != colonne[c] || campo->valore.isEmpty())
            continue;
        const QString& valore = campo->valore;
        int k = 0;
        // Copies of one text share its data: most are told at once.
        while (k < n && !letti[k]->isSharedWith(valore) && *letti[k] != valore)
            ++k;
        if (k < n) {
            // The column where the text was first read holds its number.
            size_t primo = 0;
            while (valori.classi[primo] != k)
                ++primo;
            valori.valori[c] = valori.valori[primo];
            valori.classi[c] = k;
        } else {
            valori.valori[c] = CDecimal(valore);
            valori.classi[c] = n < nLetti ? n : nLetti + int(c);
            if (n < nLetti)
                letti[n++] = &valore;
        }
        if (c == valori.importo)
            importi.testoImporto = &valore;
    }
    addToSums(
        contenuti, g, valori.classi.data(), valori.valori.data(), nc, arrotonda, valori.nuovo);
    for (int b = 0; b < 4; ++b) {
        importi.presente[b] = valori.classi[valori.posti[b]] >= 0;
        if (importi.presente[b])
            importi.valore[b] = valori.valori[valori.posti[b]];
    }
    if (importi.testoImporto)
        importi.importo = valori.valori[valori.importo];
    // The amounts in both currencies were read from the same texts.
    const int* classi = valori.classi.data();
    importi.comeDivisa = classi[valori.posti[0]] == classi[valori.posti[2]]
        && classi[valori.posti[1]] == classi[valori.posti[3]];
    // A data row marks its group as holding postings.
    gruppo.flags
        |= CStringNumero::ConvToi(fieldRef(riga, JournalBaseSelection::NcdHasPostings)) | 1;
    contenuti.addMember(g, r);
}

// A total row's fields, gathered by number and then given to the row in
// one go: they are many, and each write of its own would move those above.
class TotalFields
{
public:
    TotalFields(const JournalCalcGrouping& grouping, const std::vector<int>& colonne)
    {
        ncds = { JT::JGroup, JT::JGr, JT::JDescription, JournalBaseSelection::NcdHasPostings,
            JT::JBalanceAccountCurrency, JT::JBalance };
        for (const auto& colonna : grouping.columns)
            ncds.push_back(colonna.first);
        ncds.insert(ncds.end(), colonne.begin(), colonne.end());
        std::sort(ncds.begin(), ncds.end());
        ncds.erase(std::unique(ncds.begin(), ncds.end()), ncds.end());
        valori.resize(ncds.size());
        gruppo = posto(JT::JGroup);
        gr = posto(JT::JGr);
        descrizione = posto(JT::JDescription);
        flag = posto(JournalBaseSelection::NcdHasPostings);
        saldoDivisa = posto(JT::JBalanceAccountCurrency);
        saldo = posto(JT::JBalance);
        for (const auto& colonna : grouping.columns)
            colonneGruppo.push_back(posto(colonna.first));
        testiTotale.resize(size_t(grouping.columns.size()));
        for (const int ncd : colonne)
            somme.push_back(posto(ncd));
        for (size_t i = 0; i < ncds.size(); ++i) {
            if (ncds[i] < ContCampo::NcdMin || ncds[i] > ContCampo::NcdMax)
                fuoriIntervallo.push_back(i);
        }
    }

    // The text of a field by its place, empty for none.
    QString& operator[](size_t posto) { return valori[posto]; }

    // The texts gathered become the row's fields, with room for the two
    // that most total rows get later, the account description and the
    // invoice's date: a selection holds many total rows, and further
    // invoice data make room for themselves. All texts are empty again for
    // the next row.
    void write(TipoRiga& riga)
    {
        // A row keeps no field outside the numbers a map holds.
        for (const size_t i : fuoriIntervallo)
            valori[i].clear();
        const int n = int(std::count_if(
            valori.begin(), valori.end(), [](const QString& valore) { return !valore.isEmpty(); }));
        QVector<ContCampo::Campo> campi;
        campi.reserve(n + 2);
        // Filled through the pointer: an append would check the room and
        // the sharing of the array at each field.
        campi.resize(n);
        ContCampo::Campo* campo = campi.data();
        for (size_t i = 0; i < ncds.size(); ++i) {
            if (!valori[i].isEmpty()) {
                campo->ncd = ncds[i];
                campo->valore.swap(valori[i]);
                ++campo;
            }
        }
        riga.contDati.SetCampiPronti(std::move(campi));
    }

    // The places of the fields, found once.
    size_t gruppo;
    size_t gr;
    size_t descrizione;
    size_t flag;
    size_t saldoDivisa;
    size_t saldo;
    std::vector<size_t> colonneGruppo;
    std::vector<size_t> somme;
    // Per level the total texts made so far by value, for the levels whose
    // text shows no description.
    std::vector<QHash<QString, QString>> testiTotale;

private:
    size_t posto(int ncd) const
    {
        return size_t(std::lower_bound(ncds.begin(), ncds.end(), ncd) - ncds.begin());
    }

    std::vector<int> ncds;
    std::vector<QString> valori;
    std::vector<size_t> fuoriIntervallo;
};

// A total row's key, enclosing key, text and grouping values.
void groupFields(TotalFields& campi, const GroupEntry& gruppo,
    const std::vector<GroupEntry>& gruppi, const JournalCalcGrouping& grouping)
{
    const TipoRiga& origine = *gruppo.lastRow;
    campi[campi.gruppo] = gruppo.key;
    campi[campi.gr] = gruppo.parent < 0 ? QString() : gruppi[size_t(gruppo.parent)].key;
    const auto& colonna = grouping.columns.at(gruppo.level - 1);
    const QString& valore = fieldRef(origine, colonna.first);
    if (colonna.first == JT::JAccountGr || colonna.first == JT::JAccount) {
        campi[campi.descrizione] = totalText(colonna.second, valore, colonna.first, origine);
    } else {
        // Without a description the text depends on the level and value
        // alone: groups of one value under many others share it.
        QHash<QString, QString>& testi = campi.testiTotale[size_t(gruppo.level - 1)];
        auto it = testi.find(valore);
        if (it == testi.end())
            it = testi.insert(valore, totalText(colonna.second, valore, colonna.first, origine));
        campi[campi.descrizione] = *it;
    }
    // The value of its own level, read once.
    for (int i = 0; i + 1 < gruppo.level; ++i)
        campi[campi.colonneGruppo[size_t(i)]] = fieldRef(origine, grouping.columns.at(i).first);
    campi[campi.colonneGruppo[size_t(gruppo.level - 1)]] = valore;
}

// The groups' sums and balances, written to their total rows, the sums also
// added to the enclosing groups, and the rows in tree order when asked; the
// data rows were added to their groups while the keys were made. `posizioni`
// gets the rows' order: a data row's index, or -1 minus a group's.
void groupTotals(RigaList& selection, const CArrotonda& arrotonda,
    const JournalCalcGrouping& grouping, std::vector<GroupEntry>& gruppi, GroupContents& contenuti,
    const std::vector<int>& colonne, int nDati, const std::vector<int>& ordine,
    std::vector<int>& posizioni)
{
    const size_t nc = colonne.size();
    const int nColonne = grouping.columns.size();
    TotalFields campi(grouping, colonne);
    std::vector<char> zero(nc);
    std::vector<int> classi(nc);
    std::vector<int> nuovo;
    // Where the amounts of a balance stand among the sums.
    size_t posti[4] = {};
    for (int b = 0; b < 4; ++b)
        posti[b] = size_t(
            std::find(colonne.begin(), colonne.end(), balanceColumns[b]) - colonne.begin());
    // Inner levels first, so that a group is complete before it joins its
    // enclosing one; siblings in key order.
    for (auto it = ordine.rbegin(); it != ordine.rend();) {
        const int livello = gruppi[size_t(*it)].level;
        auto inizio = it;
        while (it != ordine.rend() && gruppi[size_t(*it)].level == livello)
            ++it;
        const int stile = StruCalcolaLivelli::GetStile(nColonne - livello + 1, 2);
        for (auto k = it; k != inizio;) {
            --k;
            GroupEntry& gruppo = gruppi[size_t(*k)];
            const CDecimal* somme = contenuti.sums(*k);
            const int* uguali = contenuti.same(*k);
            TipoRiga& totale = *gruppo.totalRow;
            groupFields(campi, gruppo, gruppi, grouping);
            totale.stileNr = stile;
            // Most groups of a fine grouping hold one data row, whose amount
            // texts, once rounded, are their sums' texts: a text already in
            // rounded form is taken as it is, without making a new one.
            const TipoRiga* solo = contenuti.holdsOneRowOnly(*k) ? gruppo.lastRow : nullptr;
            for (size_t c = 0; c < nc; ++c)
                zero[c] = size_t(uguali[c]) < c ? zero[size_t(uguali[c])] : somme[c].IsZero();
            // Such a group whose sums are its row's amount texts as they
            // stand has the row's balance: both start from zero and read the
            // same numbers.
            bool saldoDellaRiga = solo && grouping.orderByLevels;
            // The row's fields, walked up with the ascending columns.
            ContCampo::const_iterator campoSolo;
            ContCampo::const_iterator fineSolo;
            if (solo) {
                campoSolo = solo->contDati.lowerBound(colonne.front());
                fineSolo = solo->contDati.end();
            }
            for (size_t c = 0; c < nc; ++c) {
                const CDecimal& somma = somme[c];
                QString& testo = campi[campi.somme[c]];
                const QString* testoSolo = nullptr;
                if (solo && isAmountColumn(colonne[c])) {
                    while (campoSolo != fineSolo && campoSolo->ncd < colonne[c])
                        ++campoSolo;
                    testoSolo = campoSolo != fineSolo && campoSolo->ncd == colonne[c]
                        ? &campoSolo->valore
                        : &vuoto;
                }
                if (zero[c]) {
                    testo.clear();
                    saldoDellaRiga = saldoDellaRiga && (!testoSolo || testoSolo->isEmpty());
                    continue;
                }
                // The same sums (an amount and its account-currency twin in
                // one currency) share one text.
                const size_t uguale = size_t(uguali[c]);
                if (uguale < c)
                    testo = campi[campi.somme[uguale]];
                else if (!testoSolo)
                    testo = CStringNumero::ConvFromNum(somma, arrotonda, false);
                // The row's balance shows this very text only where the text
                // was found in rounded form already.
                else if (!testoSolo->isEmpty()
                    && testoSolo->isSharedWith(gruppo.balance.testoDivisa))
                    testo = *testoSolo;
                else
                    testo = CStringNumero::ConvFromQString(*testoSolo, arrotonda, false);
                saldoDellaRiga = saldoDellaRiga
                    && (!testoSolo || testo.isSharedWith(*testoSolo) || testo == *testoSolo);
            }
            // The shared texts of small numbers; 0 removes the flag.
            campi[campi.flag] = ContCampo::TestoInt(gruppo.flags);
            if (saldoDellaRiga) {
                campi[campi.saldoDivisa] = gruppo.balance.testoDivisa;
                campi[campi.saldo] = gruppo.balance.testo;
            } else {
                // A total row's amounts are its rounded sums, which its texts
                // give back exactly; its balance starts from zero.
                BalanceAmounts importi;
                importi.comeDivisa
                    = uguali[posti[0]] == uguali[posti[2]] && uguali[posti[1]] == uguali[posti[3]];
                for (size_t c = 0; c < nc; ++c) {
                    if (zero[c])
                        continue;
                    for (int b = 0; b < 4; ++b) {
                        if (colonne[c] == balanceColumns[b]) {
                            importi.valore[b] = somme[c];
                            importi.presente[b] = true;
                        }
                    }
                    if (colonne[c] == JT::JAmountAccountCurrency) {
                        importi.importo = somme[c];
                        importi.testoImporto = &campi[campi.somme[c]];
                    }
                }
                const RunningBalance saldo = nextBalance(RunningBalance(), importi, arrotonda);
                campi[campi.saldoDivisa] = saldo.testoDivisa;
                campi[campi.saldo] = saldo.testo;
            }
            campi.write(totale);
            if (gruppo.parent < 0)
                continue;
            GroupEntry& padre = gruppi[size_t(gruppo.parent)];
            for (size_t c = 0; c < nc; ++c)
                classi[c] = zero[c] ? -1 : uguali[c];
            addToSums(contenuti, gruppo.parent, classi.data(), somme, nc, arrotonda, nuovo);
            padre.flags |= gruppo.flags;
            contenuti.addMember(gruppo.parent, -1 - *k);
        }
    }
    posizioni.clear();
    posizioni.reserve(size_t(nDati) + ordine.size());
    if (!grouping.orderByLevels) {
        for (int r = 0; r < nDati; ++r)
            posizioni.push_back(r);
        for (const int g : ordine)
            posizioni.push_back(-1 - g);
        return;
    }

    // Each group after its members, data rows before the groups within.
    std::vector<std::unique_ptr<TipoRiga>> righe;
    righe.reserve(selection.listaRighe.size());
    std::vector<int> albero;
    albero.reserve(selection.listaRighe.size());
    // The total rows follow the data rows in the order of `ordine`.
    std::vector<std::unique_ptr<TipoRiga>> totali(gruppi.size());
    for (size_t j = 0; j < ordine.size(); ++j)
        totali[size_t(ordine[j])] = std::move(selection.listaRighe[size_t(nDati) + j]);
    // Per open group its next member.
    std::vector<std::pair<int, int>> pila;
    for (const int radice : ordine) {
        if (gruppi[size_t(radice)].parent >= 0)
            continue;
        pila.emplace_back(radice, contenuti.first(radice));
        while (!pila.empty()) {
            auto& cima = pila.back();
            if (cima.second != GroupContents::none) {
                const int m = cima.second;
                cima.second = contenuti.next(m);
                if (m >= 0) {
                    righe.push_back(std::move(selection.listaRighe[size_t(m)]));
                    albero.push_back(m);
                } else {
                    pila.emplace_back(-1 - m, contenuti.first(-1 - m));
                }
                continue;
            }
            righe.push_back(std::move(totali[size_t(cima.first)]));
            albero.push_back(-1 - cima.first);
            pila.pop_back();
        }
    }
    // Rows in no group stand first; mostly there are none.
    std::vector<std::unique_ptr<TipoRiga>> fuori;
    for (int r = 0; r < nDati; ++r) {
        if (selection.listaRighe[size_t(r)]) {
            fuori.push_back(std::move(selection.listaRighe[size_t(r)]));
            posizioni.push_back(r);
        }
    }
    posizioni.insert(posizioni.end(), albero.begin(), albero.end());
    if (!fuori.empty()) {
        fuori.insert(fuori.end(), std::make_move_iterator(righe.begin()),
            std::make_move_iterator(righe.end()));
        righe = std::move(fuori);
    }
    selection.listaRighe = std::move(righe);
}

// The level whose groups are each one invoice of one account: the levels
// down to it group by account and invoice alone, and no sum takes the place
// of either. 0 when there is none.
int invoiceLevel(const JournalCalcGrouping& grouping, const std::vector<int>& colonne)
{
    bool conto = false;
    bool fattura = false;
    for (int i = 0; i < grouping.columns.size(); ++i) {
        const int colonna = grouping.columns.at(i).first;
        if (colonna == JT::JAccount)
            conto = true;
        else if (colonna == JournalBaseSelection::NcdDocInvoice)
            fattura = true;
        else
            return 0;
        if (conto && fattura) {
            for (const int sommata : colonne) {
                if (sommata == JT::JAccount || sommata == JournalBaseSelection::NcdDocInvoice)
                    return 0;
            }
            return i + 1;
        }
    }
    return 0;
}

// The accounts and invoices of the total rows where the grouping numbers
// them: per total row the number of its account and of its invoice, -1 for
// none.
struct TotalNumbers
{
    int accounts = 0;
    int invoices = 0;
    std::vector<int> accountOf;
    std::vector<int> invoiceOf;
};

// The fields of a row that the invoice data of the total rows read, found in
// one walk up its sorted fields. Valid until the row is next written.
struct InvoiceFields
{
    const TipoRiga* row = nullptr;
    const QString* date = &vuoto;
    const QString* invoice = &vuoto;
    const QString* group = &vuoto;
    const QString* account = &vuoto;
    const QString* description = &vuoto;
    // Where the grouping tells them: the number of its invoice, -1 for
    // none, and the place among the total rows of its own total row or its
    // group's, whose account it has.
    int invoiceSlot = -1;
    int totalIndex = -1;
    // A total row; a data row then has an invoice and no group.
    bool total = false;
};

InvoiceFields invoiceFields(const TipoRiga& riga)
{
    InvoiceFields letti;
    letti.row = &riga;
    for (const ContCampo::Voce campo : riga.contDati) {
        if (campo.ncd > JT::JAccountDescription)
            break;
        switch (campo.ncd) {
        case JournalBaseSelection::NcdDate:
            letti.date = &campo.valore;
            break;
        case JournalBaseSelection::NcdDocInvoice:
            letti.invoice = &campo.valore;
            break;
        case JT::JGroup:
            letti.group = &campo.valore;
            break;
        case JT::JAccount:
            letti.account = &campo.valore;
            break;
        case JT::JAccountDescription:
            letti.description = &campo.valore;
            break;
        default:
            break;
        }
    }
    return letti;
}

// The total rows get the description of their account from the last row
// of the account that has one, and the data of their account's invoice:
// those of its first data row, with its earliest date. `righe` points to
// the fields of the rows in the selection's order, `totali` are the total
// rows, which are the only rows written here. With `numeri` the grouping
// has numbered the accounts and invoices: each row of `righe` and each total
// row has the numbers of its own, no text is looked up, and total rows
// without a description may be left out of `righe`.
void fillInvoiceTexts(const std::vector<const InvoiceFields*>& righe,
    const std::vector<TipoRiga*>& totali, bool conJournal, const TotalNumbers* numeri = nullptr)
{
    struct Fattura
    {
        const TipoRiga* prima = nullptr;
        const QString* data = nullptr;
    };
    // Each account and invoice of the total rows has a slot; a total row
    // keeps the numbers of its own, -1 for none.
    using Chiave = QPair<QString, QString>;
    QHash<QString, int> indiceConti;
    QHash<Chiave, int> indiceFatture;
    std::vector<QString> descrizioni;
    std::vector<Fattura> fatture;
    std::vector<std::pair<int, int>> posti(totali.size(), { -1, -1 });
    const bool numerate = numeri != nullptr;
    if (numerate) {
        descrizioni.resize(size_t(numeri->accounts));
        fatture.resize(size_t(numeri->invoices));
        for (size_t t = 0; t < totali.size(); ++t)
            posti[t] = { numeri->accountOf[t], numeri->invoiceOf[t] };
    }
    for (size_t t = 0; !numerate && t < totali.size(); ++t) {
        const QString& conto = fieldRef(*totali[t], JT::JAccount);
        if (conto.isEmpty())
            continue;
        auto conto_it = indiceConti.find(conto);
        if (conto_it == indiceConti.end()) {
            conto_it = indiceConti.insert(conto, int(descrizioni.size()));
            descrizioni.emplace_back();
        }
        posti[t].first = *conto_it;
        const QString& fattura = fieldRef(*totali[t], JournalBaseSelection::NcdDocInvoice);
        // Invoices without an account or a journal have no data.
        if (fattura.isEmpty() || !conJournal)
            continue;
        const Chiave chiave(conto, fattura);
        auto fattura_it = indiceFatture.find(chiave);
        if (fattura_it == indiceFatture.end()) {
            fattura_it = indiceFatture.insert(chiave, int(fatture.size()));
            fatture.emplace_back();
        }
        posti[t].second = *fattura_it;
    }

    // Rows of one account and invoice mostly follow each other: the last
    // lookups are kept.
    const QString* ultimoConto = &vuoto;
    int contoTrovato = -1;
    const QString* contoFattura = &vuoto;
    const QString* ultimaFattura = &vuoto;
    int fatturaTrovata = -1;
    WaitToolAccess attesa(descrizioni.empty() ? 0 : int(righe.size()));
    for (size_t r = 0; !descrizioni.empty() && r < righe.size(); ++r) {
        journalStep(attesa);
        const InvoiceFields& letti = *righe[r];
        const QString& conto = *letti.account;
        if (numerate) {
            contoTrovato = posti[size_t(letti.totalIndex)].first;
            if (contoTrovato < 0)
                continue;
        } else {
            if (conto.isEmpty())
                continue;
            if (conto != *ultimoConto) {
                contoTrovato = indiceConti.value(conto, -1);
                ultimoConto = &conto;
            }
        }
        const QString& descrizione = *letti.description;
        // The last row of the account with a description names it.
        if (!descrizione.isEmpty() && contoTrovato >= 0)
            descrizioni[size_t(contoTrovato)] = descrizione;
        if (fatture.empty())
            continue;
        // Where invoices are numbered, a data row has an invoice and no group.
        if (numerate ? letti.total : !letti.group->isEmpty())
            continue;
        const QString& data = *letti.date;
        if (data.isEmpty())
            continue;
        if (numerate) {
            fatturaTrovata = letti.invoiceSlot;
        } else {
            const QString& fattura = *letti.invoice;
            if (fattura.isEmpty())
                continue;
            if (fattura != *ultimaFattura || conto != *contoFattura) {
                fatturaTrovata = indiceFatture.value(Chiave(conto, fattura), -1);
                contoFattura = &conto;
                ultimaFattura = &fattura;
            }
        }
        if (fatturaTrovata < 0)
            continue;
        Fattura& sommario = fatture[size_t(fatturaTrovata)];
        if (!sommario.prima) {
            sommario.prima = letti.row;
            sommario.data = &data;
        } else if (data < *sommario.data) {
            sommario.data = &data;
        }
    }

    for (size_t t = 0; t < totali.size(); ++t) {
        TipoRiga& riga = *totali[t];
        if (posti[t].first >= 0)
            riga.CampoDatiSet(JT::JAccountDescription, descrizioni[size_t(posti[t].first)]);
        // Without an account an invoice of the row finds no data.
        if (fieldRef(riga, JournalBaseSelection::NcdDocInvoice).isEmpty())
            continue;
        // Which invoice fields the row holds, found in one walk: an empty
        // value removes only those.
        bool presenti[std::size(campiFattura)] = {};
        {
            auto campo = riga.contDati.lowerBound(campiFattura[0]);
            for (size_t c = 0; c < std::size(campiFattura) && campo != riga.contDati.end(); ++c) {
                while (campo != riga.contDati.end() && campo->ncd < campiFattura[c])
                    ++campo;
                presenti[c] = campo != riga.contDati.end() && campo->ncd == campiFattura[c];
            }
        }
        const Fattura sommario = posti[t].second < 0 ? Fattura() : fatture[size_t(posti[t].second)];
        if (!sommario.prima) {
            for (size_t c = 0; c < std::size(campiFattura); ++c) {
                if (presenti[c])
                    riga.CampoDatiVuota(campiFattura[c]);
            }
            continue;
        }
        riga.CampoDatiSet(JournalBaseSelection::NcdDate, *sommario.data);
        auto letto = sommario.prima->contDati.lowerBound(campiFattura[1]);
        const auto fine = sommario.prima->contDati.end();
        for (size_t c = 1; c < std::size(campiFattura); ++c) {
            const int campo = campiFattura[c];
            while (letto != fine && letto->ncd < campo)
                ++letto;
            if (letto != fine && letto->ncd == campo)
                riga.CampoDatiSet(campo, letto->valore);
            else if (presenti[c])
                riga.CampoDatiVuota(campo);
        }
    }
}

} // namespace

// The totals, flags, styles and tree order that the group calculator would
// give these rows, found in a few passes over them: a selection of a large
// journal holds hundreds of thousands of rows, and each pass of the general
// calculator over them costs more than the whole work here.
void JournalBaseSelection::SetGrouping(const JournalCalcGrouping& grouping)
{
    const int nColonne = grouping.columns.size();
    const int nDati = selection.count();
    // Without a journal there is no rounding: no totals, no balances.
    const bool totali = bool(journal);
    const CArrotonda arrotonda = totali ? baseRounding() : CArrotonda();
    const std::vector<int> colonne = totalledColumns(grouping);
    const int stileDati = StruCalcolaLivelli::GetStile(0, 2);
    // A fine grouping makes about as many groups as rows: the arrays get
    // room for as many at once rather than growing by copies, each in new
    // pages; the pages not reached take no memory.
    const size_t stimaGruppi = nColonne > 0 ? size_t(nDati) : 0;
    std::vector<GroupEntry> gruppi;
    gruppi.reserve(stimaGruppi);
    GroupContents contenuti(totali ? colonne.size() : 0, totali ? nDati : 0, stimaGruppi);
    // The data rows and their groups, whose invoice fields are read once
    // the grouping tells which it needs: with grouping columns the rows are
    // not written after the first pass.
    std::vector<InvoiceFields> campiDati;
    campiDati.reserve(nColonne > 0 ? size_t(nDati) : 0);
    bool gruppiTraDati = false;
    // Without a level marker in any value, rows with one key have the same
    // values; otherwise two keys may meet and only the texts tell.
    bool valoriSenzaMarcatori = true;
    // Per level its marker and the void value of its column.
    std::vector<QString> marcatori;
    {
        std::vector<QString> vuoti;
        for (int i = 0; i < nColonne; ++i) {
            marcatori.push_back(levelMarker(i + 1));
            vuoti.push_back(
                QStringLiteral("_void_") + QString::number(grouping.columns.at(i).first));
        }
        // While no value holds a level marker, a key stands for its level,
        // value and enclosing group alone, and the groups are found by
        // these without making the key; from the first such value on, by
        // the key, rebuilt in place row after row.
        GroupIndex perValore;
        GroupIndex perChiave;
        QString chiave;
        RunningBalance inOrdine;
        RowValues valoriRiga(colonne);
        WaitToolAccess attesa(nDati);
        for (int r = 0; r < nDati; ++r) {
            journalStep(attesa);
            TipoRiga* riga = selection.listaRighe[size_t(r)].get();
            // The row still shares its fields with the journal: one copy with
            // room for the group and balances it gains here; a void value,
            // rare, makes room for itself.
            if (nColonne > 0)
                riga->contDati.reserve(riga->contDati.count() + 3);
            int padre = -1;
            for (int i = 0; i < nColonne; ++i) {
                const int colonna = grouping.columns.at(i).first;
                const QString* valore = &fieldRef(*riga, colonna);
                if (valore->isEmpty()) {
                    valore = &vuoti[size_t(i)];
                    riga->CampoDatiSet(colonna, *valore);
                }
                if (valoriSenzaMarcatori && holdsMarkerStart(*valore)) {
                    valoriSenzaMarcatori = false;
                    for (size_t g = 0; g < gruppi.size(); ++g)
                        perChiave.insert(qHash(gruppi[g].key), int(g));
                }
                const QString& marcatore = marcatori[size_t(i)];
                const QString& chiavePadre = padre < 0 ? vuoto : gruppi[size_t(padre)].key;
                uint hash;
                int g;
                if (valoriSenzaMarcatori) {
                    hash = qHash(*valore, uint(padre) * 31u + uint(i));
                    g = perValore.find(hash, [&](int x) {
                        const GroupEntry& gruppo = gruppi[size_t(x)];
                        return gruppo.parent == padre && gruppo.level == i + 1
                            && gruppo.valueLength == valore->size()
                            && std::equal(valore->constBegin(), valore->constEnd(),
                                gruppo.key.constBegin() + marcatore.size());
                    });
                } else {
                    chiave.resize(0);
                    chiave += marcatore;
                    chiave += *valore;
                    chiave += chiavePadre;
                    hash = qHash(chiave);
                    g = perChiave.find(
                        hash, [&](int x) { return gruppi[size_t(x)].key == chiave; });
                }
                if (g < 0) {
                    g = int(gruppi.size());
                    GroupEntry nuovo;
                    // Built in one go, with no room to spare.
                    nuovo.key = marcatore + *valore + chiavePadre;
                    nuovo.parent = padre;
                    nuovo.level = i + 1;
                    nuovo.valueLength = valore->size();
                    gruppi.push_back(std::move(nuovo));
                    contenuti.addGroup();
                    (valoriSenzaMarcatori ? perValore : perChiave).insert(hash, g);
                }
                gruppi[size_t(g)].lastRow = riga;
                padre = g;
            }
            if (nColonne > 0)
                riga->CampoDatiSet(JT::JGr, gruppi[size_t(padre)].key);
            if (totali)
                riga->stileNr = stileDati;
            if (padre < 0)
                continue;
            if (totali) {
                // The amounts read for the sums also give the running
                // balance: the data rows of a group end up side by side
                // before its total row, or all of them in this order without
                // the tree order.
                GroupEntry& gruppo = gruppi[size_t(padre)];
                BalanceAmounts importi;
                addToGroup(
                    contenuti, padre, gruppo, *riga, r, colonne, arrotonda, importi, valoriRiga);
                RunningBalance& run = grouping.orderByLevels ? gruppo.balance : inOrdine;
                run = nextBalance(run, importi, arrotonda);
                riga->CampoDatiSet(JT::JBalanceAccountCurrency, run.testoDivisa);
                riga->CampoDatiSet(JT::JBalance, run.testo);
            }
            campiDati.emplace_back();
            campiDati.back().row = riga;
            // Its group for now, its invoice's number once they are numbered.
            campiDati.back().invoiceSlot = padre;
            gruppiTraDati = gruppiTraDati || !fieldRef(*riga, JT::JGroup).isEmpty();
        }
    }

    // Outer levels first, each in key order (UTF-16 code units). A key is
    // its level's marker, its value and the enclosing group's key: the four
    // units after the marker, packed, decide most comparisons without
    // reading the texts, and equal values short enough to lie within them
    // leave the order to the enclosing groups, sorted already.
    struct Posto
    {
        quint64 prefisso;
        int rangoPadre;
        int lunghezza;
        int gruppo;
    };
    std::vector<std::vector<int>> perLivello(static_cast<size_t>(nColonne));
    for (size_t g = 0; g < gruppi.size(); ++g)
        perLivello[size_t(gruppi[g].level - 1)].push_back(int(g));
    std::vector<int> rango(gruppi.size());
    std::vector<int> ordine;
    ordine.reserve(gruppi.size());
    std::vector<Posto> posti;
    for (int livello = 0; livello < nColonne; ++livello) {
        const int inizio = marcatori[size_t(livello)].size();
        posti.clear();
        posti.reserve(perLivello[size_t(livello)].size());
        for (const int g : perLivello[size_t(livello)]) {
            const GroupEntry& gruppo = gruppi[size_t(g)];
            quint64 prefisso = 0;
            for (int k = inizio; k < inizio + 4; ++k)
                prefisso
                    = (prefisso << 16) | (k < gruppo.key.size() ? gruppo.key.at(k).unicode() : 0);
            posti.push_back({ prefisso, gruppo.parent < 0 ? -1 : rango[size_t(gruppo.parent)],
                gruppo.valueLength, g });
        }
        std::sort(posti.begin(), posti.end(), [&gruppi](const Posto& x, const Posto& y) {
            if (x.prefisso != y.prefisso)
                return x.prefisso < y.prefisso;
            if (x.lunghezza == y.lunghezza && x.lunghezza <= 4 && x.rangoPadre >= 0)
                return x.rangoPadre < y.rangoPadre;
            return gruppi[size_t(x.gruppo)].key < gruppi[size_t(y.gruppo)].key;
        });
        for (size_t j = 0; j < posti.size(); ++j) {
            rango[size_t(posti[j].gruppo)] = int(j);
            ordine.push_back(posti[j].gruppo);
        }
    }
    selection.listaRighe.reserve(selection.listaRighe.size() + gruppi.size());
    TotalFields campi(grouping, colonne);
    for (const int g : ordine) {
        GroupEntry& gruppo = gruppi[size_t(g)];
        auto totale = std::make_unique<TipoRiga>();
        // With totals the fields come with them, while the row is at hand.
        if (!totali) {
            groupFields(campi, gruppo, gruppi, grouping);
            campi.write(*totale);
        }
        selection.SetNrUnico(*totale);
        gruppo.totalRow = totale.get();
        selection.listaRighe.push_back(std::move(totale));
    }

    std::vector<int> posizioni;
    if (totali) {
        groupTotals(
            selection, arrotonda, grouping, gruppi, contenuti, colonne, nDati, ordine, posizioni);
        if (nColonne == 0)
            runningBalances(selection, arrotonda);
    }
    // The invoice data come from the data rows, so these are removed only
    // afterwards; a total row's balance does not depend on them. Rows that
    // were total rows before this grouping are read as the general pass
    // reads them.
    if (nColonne == 0 || gruppiTraDati) {
        SetGrouping_Totals_UpdateInvoiceTexts();
    } else {
        if (!totali) {
            for (int r = 0; r < nDati; ++r)
                posizioni.push_back(r);
            for (const int g : ordine)
                posizioni.push_back(-1 - g);
        }
        // The total rows are read in the order they were made, which is
        // their order in memory.
        // Where the outer levels group by account and invoice alone, each
        // group of the deeper of the two is one invoice of one account, and
        // so are the groups within it: the invoices are numbered by group.
        const int livelloFattura
            = totali && valoriSenzaMarcatori ? invoiceLevel(grouping, colonne) : 0;
        int livelloConto = 0;
        while (
            livelloConto < nColonne && grouping.columns.at(livelloConto).first != int(JT::JAccount))
            ++livelloConto;
        ++livelloConto;
        // Only a grouping value or a sum gives a total row a description
        // before its account's is written.
        bool descrizioniNeiTotali
            = std::binary_search(colonne.begin(), colonne.end(), int(JT::JAccountDescription));
        for (const auto& colonna : grouping.columns)
            descrizioniNeiTotali = descrizioniNeiTotali || colonna.first == JT::JAccountDescription;
        std::vector<int> fatturaDi(gruppi.size(), -1);
        std::vector<int> contoDi(gruppi.size(), -1);
        TotalNumbers numeri;
        if (livelloFattura > 0) {
            // Accounts by text only at their own level; enclosing groups
            // come first.
            QHash<QString, int> conti;
            for (const int g : ordine) {
                const GroupEntry& gruppo = gruppi[size_t(g)];
                if (gruppo.level == livelloFattura)
                    fatturaDi[size_t(g)] = numeri.invoices++;
                else if (gruppo.level > livelloFattura)
                    fatturaDi[size_t(g)] = fatturaDi[size_t(gruppo.parent)];
                if (gruppo.level == livelloConto) {
                    const QString& conto = fieldRef(*gruppo.lastRow, JT::JAccount);
                    auto it = conti.find(conto);
                    if (it == conti.end())
                        it = conti.insert(conto, numeri.accounts++);
                    contoDi[size_t(g)] = *it;
                } else if (gruppo.level > livelloConto) {
                    contoDi[size_t(g)] = contoDi[size_t(gruppo.parent)];
                }
            }
        }
        std::vector<int> totaleDi(gruppi.size());
        for (size_t t = 0; t < ordine.size(); ++t)
            totaleDi[size_t(ordine[t])] = int(t);
        // Numbered, a total row is read for its description alone, and
        // without one it adds nothing to the texts.
        const bool totaliLetti = livelloFattura == 0 || descrizioniNeiTotali;
        for (InvoiceFields& campi : campiDati) {
            const size_t g = size_t(campi.invoiceSlot);
            // Numbered, a data row is read for its date and description
            // alone.
            if (livelloFattura == 0) {
                campi = invoiceFields(*campi.row);
            } else {
                campi.date = &fieldRef(*campi.row, NcdDate);
                campi.description = &fieldRef(*campi.row, JT::JAccountDescription);
            }
            campi.invoiceSlot = fatturaDi[g];
            campi.totalIndex = totaleDi[g];
        }
        std::vector<InvoiceFields> campiTotali(totaliLetti ? gruppi.size() : 0);
        std::vector<TipoRiga*> righeTotali;
        righeTotali.reserve(gruppi.size());
        numeri.accountOf.reserve(gruppi.size());
        numeri.invoiceOf.reserve(gruppi.size());
        for (const int g : ordine) {
            TipoRiga* totale = gruppi[size_t(g)].totalRow;
            if (totaliLetti) {
                InvoiceFields& campi = campiTotali[size_t(g)];
                campi = invoiceFields(*totale);
                campi.invoiceSlot = fatturaDi[size_t(g)];
                campi.totalIndex = int(righeTotali.size());
                campi.total = true;
            }
            righeTotali.push_back(totale);
            numeri.accountOf.push_back(contoDi[size_t(g)]);
            numeri.invoiceOf.push_back(fatturaDi[size_t(g)]);
        }
        std::vector<const InvoiceFields*> righe;
        righe.reserve(totaliLetti ? posizioni.size() : campiDati.size());
        for (const int p : posizioni) {
            if (p >= 0)
                righe.push_back(&campiDati[size_t(p)]);
            else if (totaliLetti)
                righe.push_back(&campiTotali[size_t(-1 - p)]);
        }
        fillInvoiceTexts(righe, righeTotali, totali, livelloFattura > 0 ? &numeri : nullptr);
    }
    if (grouping.onlyTotals)
        removeDataRows();
}

void JournalBaseSelection::removeDataRows()
{
    auto& righe = selection.listaRighe;
    righe.erase(std::remove_if(righe.begin(), righe.end(),
                    [](const std::unique_ptr<TipoRiga>& riga) {
                        return riga->CampoDatiGetString(NcdHasPostings).isEmpty();
                    }),
        righe.end());
}

void JournalBaseSelection::SetGrouping_Totals_CalculateBalance(
    const std::map<int, CArrotonda>& totalColumns, bool onlyTotals, bool orderByLevels)
{
    if (!journal)
        return;
    const CArrotonda arrotonda = baseRounding();
    StruCalcolaLivelli totali(arrotonda);
    for (const int ncd : { JT::JAmountAccountCurrency, JT::JAmount, JT::JDebitAmountAccountCurrency,
             JT::JDebitAmount, JT::JCreditAmountAccountCurrency, JT::JCreditAmount })
        totali.AddCampoTotale(ncd);
    for (const auto& colonna : totalColumns)
        totali.AddCampoTotale(colonna.first);
    totali.ncdGruppo = JT::JGroup;
    totali.ncdGr = JT::JGr;
    totali.ncdFlagGruppo = NcdHasPostings;
    totali.impostaStili = true;
    totali.riordinaRighe = orderByLevels;
    totali.RicalcolaTotali(selection, nullptr);

    if (onlyTotals)
        removeDataRows();

    runningBalances(selection, arrotonda);
}

// The account descriptions and invoice summaries of GetMapAccountId and
// GetMapInvoiceId, found for the total rows' accounts and invoices alone.
void JournalBaseSelection::SetGrouping_Totals_UpdateInvoiceTexts()
{
    std::vector<InvoiceFields> campi;
    std::vector<const InvoiceFields*> righe;
    std::vector<TipoRiga*> totali;
    campi.reserve(selection.listaRighe.size());
    righe.reserve(selection.listaRighe.size());
    for (const auto& riga : selection.listaRighe) {
        campi.push_back(invoiceFields(*riga));
        righe.push_back(&campi.back());
        if (!campi.back().group->isEmpty())
            totali.push_back(riga.get());
    }
    fillInvoiceTexts(righe, totali, bool(journal));
}
