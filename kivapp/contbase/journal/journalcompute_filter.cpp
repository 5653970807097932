/*
 * Turns an account or VAT query into the numbers of the journal lines it selects. An account query
 * is first parsed into conditions, with group and class terms resolved to account ids through the
 * account tables. The account condition then picks candidate lines from the account index, and
 * these are tested for origin, account, segments and the further column conditions. The parameters
 * are output as well: parsing sets the class and computeProjectionStart the projection start,
 * which must be known before the origin test runs.
 */
#include "kivapp/contbase/journal/journalcompute.h"

#include "base/tables/appextention.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tipocampoconparti.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/journal/journalaccountindex.h"
#include "kivapp/contbase/tipocontibase.h"
#include "system/cdate.h"
#include "system/globpattern.h"

#include <algorithm>

using JT = JournalTransactions;
using Condition = JournalCompute_AcccountQueryParam;

namespace {

constexpr int ncdGruppo = 1010;
constexpr int ncdConto = 1011;
constexpr int ncdClasse = 1013;
constexpr int ncdGr = 1014;

const RigaList* rowsOf(const KDTabDati* table)
{
    return table ? const_cast<KDTabDati*>(table)->GetRigheMap(KDTabDati::ListaBase) : nullptr;
}

// In row order, so that the first account a group term selects is the first
// of its table.
QStringList accountsOfGroups(const RigaList& rows, const QStringList& groups)
{
    QStringList ids;
    if (groups.isEmpty())
        return ids;
    QMap<QString, QString> paths;
    // The paths of all groups are built once, ahead of the loop, and looked up for each account.
    AppExtention::GroupPathCrea_All(rows, ncdGruppo, ncdGr, paths);
    for (const auto& riga : rows.listaRighe) {
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const QString gr = riga->CampoDatiGetString(ncdGr);
        if (conto.isEmpty() || gr.isEmpty())
            continue;
        // The path lists the group together with the groups above it, so a term for an outer group
        // also selects accounts in nested ones. For an account in group 10 with the path "1/10",
        // both Gr=1 and Gr=10 are hits.
        const QStringList chain = paths.value(gr).split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const bool hit = std::any_of(chain.cbegin(), chain.cend(),
            [&](const QString& element) { return Condition::MatchWildcard(groups, element); });
        if (hit)
            ids.append(conto);
    }
    return ids;
}

QStringList accountsOfClasses(const RigaList& rows, const QStringList& classes)
{
    QStringList ids;
    for (const auto& riga : rows.listaRighe) {
        const QString conto = riga->CampoDatiGetString(ncdConto);
        const QString classe = riga->CampoDatiGetString(ncdClasse);
        // Cost centres and segments are passed over even if their row has a class.
        if (conto.isEmpty() || classe.isEmpty()
            || TipoContiBase::GetTipoConto(conto) != TipoContiBase::CONTO_NORMALE)
            continue;
        // The row's class is the pattern: query classes are taken literally.
        const bool hit = std::any_of(classes.cbegin(), classes.cend(),
            [&](const QString& c) { return GlobPattern::Match(classe, c); });
        if (hit)
            ids.append(conto);
    }
    return ids;
}

// A projection joins two origins at its start date: current lines before it, budget lines from
// that day on. With a start of 1 April, a current line of 31 March counts and a budget line of the
// same day does not. While the start is empty, current lines are taken without limit and budget
// lines not at all.
bool originMatches(int lineOrigin, const QString& date, const Param_JournalCompute_Balance& param)
{
    if (lineOrigin == param.originType)
        return true;
    if (param.originType != JT::ORIGINTYPE_PROJECTION)
        return false;
    const QString& start = param.projectionStart;
    if (lineOrigin == JT::ORIGINTYPE_CURRENT)
        return start.isEmpty() || date < start;
    if (lineOrigin == JT::ORIGINTYPE_BUDGET)
        return !start.isEmpty() && !(date < start);
    return false;
}

// Segments map to the normal type because they are read from fields of normal account lines. Zero
// means the kind cannot be searched, and the filter then selects nothing.
int requiredAccountType(int kind)
{
    switch (kind) {
    case TipoContiBase::CONTO_NORMALE:
    case TipoContiBase::SEGMENTO:
        return JT::ACCOUNTTYPE_NORMAL;
    case TipoContiBase::CENTRO_COSTO1:
        return JT::ACCOUNTTYPE_CC1;
    case TipoContiBase::CENTRO_COSTO2:
        return JT::ACCOUNTTYPE_CC2;
    case TipoContiBase::CENTRO_COSTO3:
        return JT::ACCOUNTTYPE_CC3;
    default:
        return 0;
    }
}

void appendLines(QVector<int>& target, const QVector<int>* lines)
{
    if (lines)
        target += *lines;
}

} // namespace

JournalCompute::JournalCompute(QSharedPointer<JournalTransactions> journal)
    : journal(std::move(journal))
{
}

// Gives the kind of a term as a code and puts the term without its prefix into id. A term of no
// known kind returns 0 and an empty id.
int JournalCompute::FilterAccountTransactions_GetCardInputType(QString term, QString& id)
{
    // The order of the table does not matter: "Gr=" cannot match a term starting with "GrC=", as
    // they differ in the third character. The comparison respects case.
    const struct
    {
        QLatin1String prefix;
        int code;
    } prefixes[] = { { QLatin1String("Gr="), 64 }, { QLatin1String("GrC="), 128 },
        { QLatin1String("BClass="), 32 } };
    for (const auto& p : prefixes) {
        if (term.startsWith(p.prefix)) {
            id = term.mid(p.prefix.size()).trimmed();
            return p.code;
        }
    }
    switch (TipoContiBase::GetTipoConto(term)) {
    case TipoContiBase::CONTO_NORMALE:
        id = term;
        return 1;
    case TipoContiBase::CENTRO_COSTO1:
        id = term;
        return 2;
    case TipoContiBase::CENTRO_COSTO2:
        id = term;
        return 4;
    case TipoContiBase::CENTRO_COSTO3:
        id = term;
        return 8;
    case TipoContiBase::SEGMENTO:
    case TipoContiBase::SEGMENTO_VUOTO:
        id = term;
        return 16;
    default:
        id.clear();
        return 0;
    }
}

// The set loses the row order that accountsOfGroups keeps, so it cannot tell which account came
// first.
QSet<QString> JournalCompute::FilterAccountTransactions_ExtractParam_CreaListaContiDaGroups(
    const RigaList& rows, const QStringList& groups)
{
    const QStringList ids = accountsOfGroups(rows, groups);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

QSet<QString> JournalCompute::FilterAccountTransactions_ExtractParam_CreaListaContiDaBClass(
    const RigaList& rows, const QStringList& classes)
{
    const QStringList ids = accountsOfClasses(rows, classes);
    return QSet<QString>(ids.cbegin(), ids.cend());
}

// The first term that is not blank decides the class for the whole query: "1000|2000" takes it
// from 1000. skipped counts the blank levels before that term and is 2 for "::5", so that
// ConstructId gets the level along with the text.
int JournalCompute::FilterAccountTransactions_ExtractParam_BClass(QString accountQuery) const
{
    if (!journal)
        return 0;
    const QStringList levels = accountQuery.split(QLatin1Char(':'));
    int skipped = 0;
    QString term;
    for (const QString& level : levels) {
        for (const QString& alternative : level.trimmed().split(QLatin1Char('|'))) {
            if (!alternative.trimmed().isEmpty()) {
                term = alternative.trimmed();
                break;
            }
        }
        if (!term.isEmpty())
            break;
        ++skipped;
    }
    QString id;
    switch (FilterAccountTransactions_GetCardInputType(term, id)) {
    case 32:
        return journal->GetBClasse(id, 4);
    case 64:
        return journal->GetBClasse(id, 2);
    case 128:
        return journal->GetBClasse(id, 3);
    case 0:
        return 0;
    default:
        return journal->GetBClasse(TipoCampoConParti::ConstructId(id, skipped), 1);
    }
}

// Runs in two passes. The first takes the group and class terms out of the levels, the second
// stores what is left as literal values. The collected terms are then looked up in the tables, and
// the ids found join the same condition.
void JournalCompute::FilterAccountTransactions_ExtractParam_ContiGruppi(
    Param_JournalCompute_Balance& param, QString accountQuery, Condition& condition) const
{
    const bool cs = param.caseSensitive != 0;
    QStringList levels = accountQuery.split(QLatin1Char(':'));
    // Levels beyond those a condition can hold are cut off.
    while (levels.size() > Condition::LEVELS)
        levels.removeLast();
    QStringList groups;
    QStringList categoryGroups;
    QStringList classes;
    for (QString& level : levels) {
        level = level.trimmed();
        QString id;
        QStringList* target = nullptr;
        switch (FilterAccountTransactions_GetCardInputType(level, id)) {
        case 32:
            target = &classes;
            break;
        case 64:
            target = &groups;
            break;
        case 128:
            target = &categoryGroups;
            break;
        default:
            continue;
        }
        // Cleared so that the second pass does not store the term as an account. The prefix holds
        // for the whole level: "Gr=10|20" leaves id as "10|20" and adds the two groups 10 and 20.
        level.clear();
        for (const QString& alternative : id.split(QLatin1Char('|'), Qt::SkipEmptyParts))
            target->append(alternative.trimmed());
    }
    for (int n = 0; n < levels.size(); ++n)
        for (const QString& alternative : levels.at(n).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            condition.SetAccount(alternative, n, cs);

    ContBase* engine = journal ? journal->contBase : nullptr;
    if (!engine || (groups.isEmpty() && categoryGroups.isEmpty() && classes.isEmpty()))
        return;
    QStringList ids;
    if (const RigaList* conti = rowsOf(engine->tabConti)) {
        // The order matters: if the query names no literal account, the first id found becomes
        // firstAccount and decides the kind of account searched. Groups come before classes, and
        // the accounts table before the categories.
        ids += accountsOfGroups(*conti, groups);
        ids += accountsOfClasses(*conti, classes);
    }
    if (const RigaList* categorie = rowsOf(engine->tabCategorie))
        ids += accountsOfGroups(*categorie, categoryGroups);
    const TipoCampoConParti parti(QLatin1Char(':'));
    for (QString id : qAsConst(ids)) {
        // These ids go into the sets directly, without SetAccount, so they must be upper-cased
        // here to meet the values MatchValore compares.
        if (!cs)
            id = id.toUpper();
        switch (TipoContiBase::GetTipoConto(id)) {
        case TipoContiBase::CONTO_NORMALE:
        case TipoContiBase::CENTRO_COSTO1:
        case TipoContiBase::CENTRO_COSTO2:
        case TipoContiBase::CENTRO_COSTO3:
            condition.exactValues[0].insert(id);
            if (condition.firstAccount.isEmpty())
                condition.firstAccount = id;
            break;
        case TipoContiBase::SEGMENTO: {
            const int n = TipoContiBase::GetNrLivelloSegmento(id);
            // Only the part at the segment's own level is stored, since lines are tested one
            // segment field at a time.
            if (n < Condition::LEVELS)
                condition.exactValues[n].insert(parti.GetPartByIndex(id, n));
            break;
        }
        default:
            break;
        }
    }
}

// Splits the query at the separator. The first part is the account; the later ones have the form
// column=value|value.
void JournalCompute::FilterAccountTransactions_ExtractParam(
    Param_JournalCompute_Balance& param, QMap<int, Condition>& conditions) const
{
    if (!journal)
        return;
    const QStringList parts = param.query.split(QLatin1String(TipoContiBase::SEPARATOREQUERYCONTO));
    for (int k = 0; k < parts.size(); ++k) {
        Condition condition;
        QString values = parts.at(k);
        if (k > 0) {
            const int sign = values.indexOf(QLatin1Char('='));
            if (sign > 0) {
                condition.columnName = values.left(sign).trimmed();
                values = values.mid(sign + 1).trimmed();
                int ncd = 0;
                // An unknown column loses its values, and a condition without values lets every
                // line through.
                if (journal->columns.NomeCampoXMLGetNcd(condition.columnName, ncd, false))
                    condition.columnId = ncd;
                else
                    values.clear();
            }
        } else if (param.bClass == 0) {
            // A class set by the caller is kept; it is derived from the account part only while it
            // is zero.
            param.bClass = FilterAccountTransactions_ExtractParam_BClass(values);
        }
        // The contra account takes the full account syntax, with levels, groups and classes. Other
        // columns take plain alternatives at level 0.
        if (k == 0 || condition.columnName == QLatin1String("JContraAccount")) {
            FilterAccountTransactions_ExtractParam_ContiGruppi(param, values, condition);
        } else {
            for (const QString& alternative : values.split(QLatin1Char('|'), Qt::SkipEmptyParts))
                condition.SetAccount(alternative, 0, param.caseSensitive != 0);
        }
        // The key is the position in the query, which filterAccountLines relies on to find the
        // account under 0.
        conditions.insert(k, condition);
    }
}

// Places the start in the month after the last current line of the same origin file: a last line
// of 15 March gives 1 April. A start set by the caller is kept, and without any current line it
// stays empty. The journal must exist, which the callers check first.
void JournalCompute::computeProjectionStart(Param_JournalCompute_Balance& param) const
{
    if (param.originType != JT::ORIGINTYPE_PROJECTION || !param.projectionStart.isEmpty())
        return;
    QString last;
    for (const auto& riga : journal->lines.listaRighe) {
        if (riga->CampoDatiGetInt(JT::JOriginType) != JT::ORIGINTYPE_CURRENT
            || riga->CampoDatiGetString(JT::JOriginFile) != param.originFile)
            continue;
        const QString data = riga->CampoDatiGetString(JT::JDate);
        if (last < data)
            last = data;
    }
    if (!last.isEmpty())
        param.projectionStart = CDate::GetPrimaDataProssimoMese(last);
}

// Selected lines are appended; rows is not cleared, so a caller wanting just this result passes an
// empty list.
void JournalCompute::FilterAccountTransactions(
    Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    if (!journal)
        return;
    QMap<int, Condition> conditions;
    FilterAccountTransactions_ExtractParam(param, conditions);
    computeProjectionStart(param);
    filterAccountLines(param, conditions, rows);
}

void JournalCompute::filterAccountLines(const Param_JournalCompute_Balance& param,
    const QMap<int, Condition>& conditions, QList<int>& rows) const
{
    const Condition account = conditions.value(0);
    const bool cs = param.caseSensitive != 0;
    // The first account settles the kind for the whole query, and with it the one account type
    // whose lines are searched.
    int kind = account.firstAccount.isEmpty() ? TipoContiBase::NESSUNO
                                              : TipoContiBase::GetTipoConto(account.firstAccount);
    int maxLevel = 0;
    for (int n = 1; n < Condition::LEVELS; ++n)
        if (!account.isEmpty(n))
            maxLevel = n;
    // A query with nothing but segments has no first account and would otherwise end at the type
    // test below.
    if (kind == TipoContiBase::NESSUNO && maxLevel > 0)
        kind = TipoContiBase::SEGMENTO;
    const int type = requiredAccountType(kind);
    // An empty query ends here too, and so selects no line instead of the whole journal.
    if (type == 0)
        return;
    const bool byAccount = kind != TipoContiBase::SEGMENTO;

    // Candidates from the index: a superset of the matching lines, which the
    // full test below then narrows, in journal order.
    const auto index = journal->AccountIndex();
    QVector<int> candidates;
    // Compared upper-cased, the lines of the keys found match by account.
    bool accountMatched = false;
    // Patterns that respect case cannot be tried on the index's upper-cased accounts, so that case
    // reads all lines of the type. Exact values can use the index even then: a search for "ab"
    // fetches the lines under "AB", and MatchValore drops those written differently.
    if (byAccount && !(cs && !account.wildcardValues[0].isEmpty())) {
        accountMatched = !cs;
        // A set, so that an account given exactly and also met by a pattern does not bring its
        // lines twice.
        QSet<QString> keys;
        for (const QString& v : account.exactValues[0]) {
            // "{}" also selects the lines without an account.
            if (v == TipoCampoConParti::EmptyAccountSymbol)
                keys.insert(QString());
            keys.insert(v.toUpper());
        }
        if (!account.wildcardValues[0].isEmpty())
            for (const QString& a : index->Accounts(param.originFile, type))
                if (Condition::MatchWildcard(account.wildcardValues[0], a))
                    keys.insert(a);
        for (const QString& key : qAsConst(keys))
            appendLines(candidates, index->Lines(param.originFile, type, key));
        // Lines of several keys arrive one key after the other; sorting the numbers restores
        // journal order. A single key needs no sorting.
        if (keys.size() > 1)
            std::sort(candidates.begin(), candidates.end());
    } else {
        appendLines(candidates, index->Lines(param.originFile, type));
    }

    rows.reserve(rows.size() + candidates.size());
    for (const int i : qAsConst(candidates)) {
        const JournalAccountIndex::LineFacts& f = index->Facts(i);
        if (!originMatches(f.originType, f.date, param))
            continue;
        const TipoRiga& riga = *journal->lines.at(i);
        if (byAccount && !accountMatched
            && !account.MatchValore(riga.CampoDatiGetString(JT::JAccount), 0, cs))
            continue;
        bool ok = true;
        // Levels map to consecutive field numbers, so level 3 reads JSegment1 + 2. For cost
        // centres the segment levels are not tested.
        for (int n = 1; ok && n <= maxLevel && type == JT::ACCOUNTTYPE_NORMAL; ++n)
            ok = account.MatchValore(riga.CampoDatiGetString(JT::JSegment1 + n - 1), n, cs);
        // Starts after the account condition. This needs key 0 to be present, which holds because
        // splitting even an empty query gives one part.
        for (auto c = conditions.cbegin() + 1; ok && c != conditions.cend(); ++c) {
            const QString value
                = c->columnId > 0 ? riga.CampoDatiGetString(c->columnId) : QString();
            ok = c->MatchValore(value, 0, cs);
        }
        if (ok)
            rows.append(i);
    }
}

// The query is a plain list of VAT codes or patterns separated by "|", without levels or columns.
// A query with nothing but blanks selects no line.
void JournalCompute::FilterVatTransactions(
    Param_JournalCompute_Balance& param, QList<int>& rows) const
{
    if (!journal || param.query.isEmpty())
        return;
    const bool cs = param.caseSensitive != 0;
    QStringList patterns;
    for (const QString& code : param.query.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QString c = code.trimmed();
        if (!c.isEmpty())
            patterns.append(cs ? c : c.toUpper());
    }
    if (patterns.isEmpty())
        return;
    computeProjectionStart(param);
    const auto index = journal->AccountIndex();
    // Only lines of normal accounts are read, so cost centre lines never enter a VAT result.
    const QVector<int>* lines = index->Lines(param.originFile, JT::ACCOUNTTYPE_NORMAL);
    if (!lines)
        return;
    for (const int i : *lines) {
        const JournalAccountIndex::LineFacts& f = index->Facts(i);
        if (!originMatches(f.originType, f.date, param))
            continue;
        const TipoRiga& riga = *journal->lines.at(i);
        if (riga.CampoDatiGetInt(JT::JVatIsVatOperation) == 0)
            continue;
        const QString code = riga.CampoDatiGetString(JT::JVatCodeWithoutSign);
        // Plain codes go through the pattern test as well, so there is no separate exact
        // comparison. Both sides are upper-cased unless case matters.
        if (Condition::MatchWildcard(patterns, cs ? code : code.toUpper()))
            rows.append(i);
    }
}
