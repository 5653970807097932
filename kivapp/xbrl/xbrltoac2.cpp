/*
 * Builds chart of accounts rows from the concept and calculation tables. A conversion reloads
 * mapElements from the concept table, appends a balance sheet block and an income statement block
 * for the roles named in the script parameters, and then goes over the rows again to hang the
 * income tree below the net income row. Both source tables have to be filled beforehand, because
 * labels, names and account classes come from the concepts and the tree from the calculation rows.
 */
#include "kivapp/xbrl/xbrltoac2.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltablerows.h"

namespace {

constexpr int kStileGruppo = 1024;

RigaList* rowsOf(KDTabDati* table)
{
    return XbrlTableRows::mainRows(table);
}

} // namespace

// These two texts serve both as parameter keys for finding the role and as titles of the blocks.
const QString XbrlToAc2::BALANCE_SHEET = QStringLiteral("balanceSheet");
const QString XbrlToAc2::INCOME_STATEMENT = QStringLiteral("incomeStatement");

XbrlToAc2::XbrlToAc2(ContXbrlProsp* contXbrlProsp)
    : contXbrlProsp(contXbrlProsp)
    , csLabelLanguage(QStringLiteral("en"))
{
}

XbrlToAc2::~XbrlToAc2() = default;

void XbrlToAc2::Clear()
{
    listErrors.clear();
    mapElements.clear();
}

bool XbrlToAc2::ConvertTaxonomyToChartOfAccounts(int kind, KDTabDati* accounts)
{
    // Checked before Clear, so a refused call keeps the elements and errors of the previous one.
    if (!accounts || !contXbrlProsp || accounts->GetId() != 100)
        return false;
    Clear();
    LoadElementsFromTableConcepts();
    if (kind == 140)
        return CalculationToChartOfAccounts(accounts);
    return false;
}

void XbrlToAc2::LoadElementsFromTableConcepts()
{
    if (!contXbrlProsp || !contXbrlProsp->tabConcepts)
        return;
    // Zero stands for a language without a label column; the label then stays as conceptElement
    // left it.
    const int labelColumn = XbrlTableRows::labelColumns(contXbrlProsp).value(csLabelLanguage, 0);
    RigaList* concepts = rowsOf(contXbrlProsp->tabConcepts);
    for (int i = 0; i < concepts->count(); ++i) {
        const TipoRiga* row = concepts->at(i);
        Element e = XbrlTableRows::conceptElement(*row);
        if (labelColumn)
            e.label = row->CampoDatiGetString(labelColumn).remove(QLatin1Char('\''));
        // Stored under both keys because the calculation table uses both: its group ids end in the
        // element id, while its description holds the prefixed name.
        mapElements.insert(e.id, e);
        mapElements.insert(e.prefixedName, e);
    }
}

QStringList XbrlToAc2::GetValuesFromTabScriptParam(
    const QString& key1, const QString& key2, const QString& key3) const
{
    return XbrlTableRows::scriptParamValues(contXbrlProsp, key1, key2, key3);
}

QString XbrlToAc2::firstValue(const QString& key1, const QString& key2) const
{
    return GetValuesFromTabScriptParam(key1, key2, QString()).value(0);
}

bool XbrlToAc2::CalculationToChartOfAccounts(KDTabDati* accounts)
{
    if (!contXbrlProsp || !accounts || !contXbrlProsp->tabCalculation)
        return false;
    const QString role = QStringLiteral("CALCULATION_ROLE");
    const QString netIncomeKey = QStringLiteral("VARIABLE_NETINCOMELOSS");
    const QString balanceRole = firstValue(role, BALANCE_SHEET);
    const QString incomeRole = firstValue(role, INCOME_STATEMENT);

    // A missing role leaves its block with its title and section rows only.
    RigaList* rows = rowsOf(accounts);
    // Empty arguments are not written, so a call with two empty texts appends a blank spacer row.
    auto append = [rows](const QString& section, const QString& description) {
        TipoRiga row;
        if (!section.isEmpty())
            row.CampoDatiSet(4, section);
        if (!description.isEmpty())
            row.CampoDatiSet(1012, description);
        rows->AddRiga(row, true);
    };
    append(QStringLiteral("*"), BALANCE_SHEET);
    append(QStringLiteral("1"), QString());
    CalculationToChartOfAccounts_AddRows(accounts, balanceRole);
    append(QString(), QString());
    append(QString(), QString());
    append(QStringLiteral("*"), INCOME_STATEMENT);
    append(QStringLiteral("4"), QString());
    CalculationToChartOfAccounts_AddRows(accounts, incomeRole);

    const QString netIncome = GetElementName(firstValue(netIncomeKey, QString()));
    // The rows appended above stay in the accounts when this returns false; only the linking is
    // skipped.
    if (netIncome.isEmpty())
        return false;
    // A role id that is no concept key comes back unchanged, so it can match a row whose group is
    // the role itself.
    const QString incomeRoot = GetElementName(incomeRole);
    bool liabilitiesMarked = false;
    for (int i = 0; i < rows->count(); ++i) {
        TipoRiga* row = rows->listaRighe[size_t(i)].get();
        const QString account = row->CampoDatiGetString(1011);
        // Read before the changes below, so a row just turned into a group is still tested with
        // its former group.
        const QString group = row->CampoDatiGetString(1010);
        const QString bclass = row->CampoDatiGetString(1013);
        // The net income account becomes a group, and the income root further down takes it as
        // parent. The names match because ReduceGroupName has already cut both down to the element
        // name.
        if (!account.isEmpty() && account == netIncome) {
            row->CampoDatiSet(1010, netIncome);
            row->CampoDatiSet(1011, QString());
            row->stileNr = kStileGruppo;
        }
        if (!group.isEmpty() && group == incomeRoot)
            row->CampoDatiSet(1014, netIncome);
        // The first row of class 2 opens section "2"; sections "1" and "4" have their own rows
        // from append.
        if (!liabilitiesMarked && bclass == QLatin1String("2")) {
            row->CampoDatiSet(4, QStringLiteral("2"));
            liabilitiesMarked = true;
        }
    }
    return true;
}

bool XbrlToAc2::BelongsToRole(const QString& group, const QString& role)
{
    return XbrlTableRows::belongsToRole(group, role);
}

void XbrlToAc2::CalculationToChartOfAccounts_AddRows(KDTabDati* accounts, const QString& role)
{
    if (role.isEmpty() || !accounts || !contXbrlProsp)
        return;
    RigaList* rows = rowsOf(accounts);
    if (RigaList* calculation = rowsOf(contXbrlProsp->tabCalculation)) {
        for (int i = 0; i < calculation->count(); ++i) {
            const TipoRiga* source = calculation->at(i);
            const QString group = source->CampoDatiGetString(1010);
            if (!BelongsToRole(group, role))
                continue;
            Element e;
            GetElement(source->CampoDatiGetString(1012), e);
            TipoRiga row;
            row.CampoDatiSet(1012, e.label);
            row.CampoDatiSet(1014, source->CampoDatiGetString(1014));
            // Period and balance together choose the class: an instant credit concept gets "2", a
            // duration debit one "3". A concept lacking either gets no class.
            QString bclass;
            if (e.periodType == Element::PeriodInstant && e.balance == Element::BalanceDebit)
                bclass = QStringLiteral("1");
            else if (e.periodType == Element::PeriodInstant && e.balance == Element::BalanceCredit)
                bclass = QStringLiteral("2");
            else if (e.periodType == Element::PeriodDuration && e.balance == Element::BalanceDebit)
                bclass = QStringLiteral("3");
            else if (e.periodType == Element::PeriodDuration && e.balance == Element::BalanceCredit)
                bclass = QStringLiteral("4");
            if (!bclass.isEmpty())
                row.CampoDatiSet(1013, bclass);
            // Field 2100 is the has-children mark set by the calculation fill. A marked row
            // becomes a group in 1010, an unmarked one an account in 1011.
            if (!source->CampoDatiGetString(2100).isEmpty()) {
                row.CampoDatiSet(1010, group);
                row.stileNr = kStileGruppo;
            } else {
                row.CampoDatiSet(1011, group);
            }
            rows->AddRiga(row, true);
        }
    }
    // Runs over all account rows, earlier blocks included; values without this role's prefix pass
    // through unchanged. Own and parent ids are shortened by the same rule, so the links between
    // rows still match.
    for (int i = 0; i < rows->count(); ++i) {
        TipoRiga* row = rows->listaRighe[size_t(i)].get();
        for (int ncd : { 1010, 1011, 1014 }) {
            const QString value = row->CampoDatiGetString(ncd);
            if (value.isEmpty())
                continue;
            const QString reduced = ReduceGroupName(value, role);
            if (reduced != value)
                row->CampoDatiSet(ncd, reduced);
        }
    }
}

bool XbrlToAc2::GetElement(const QString& key, Element& out) const
{
    out = Element();
    auto it = mapElements.constFind(key);
    if (it == mapElements.constEnd())
        return false;
    out = it.value();
    return true;
}

QString XbrlToAc2::GetElementName(const QString& key) const
{
    if (key.isEmpty())
        return QString();
    auto it = mapElements.constFind(key);
    // An unknown key is returned as it is, so the result may be a key and not a name.
    return it == mapElements.constEnd() ? key : it.value().name;
}

QString XbrlToAc2::ReduceGroupName(const QString& text, const QString& role) const
{
    const QString prefix = role + QLatin1Char('_');
    if (role.isEmpty() || !text.startsWith(prefix))
        return text;
    // With role "R", "R_x_Cash" is looked up as "x_Cash" and becomes that concept's name. If the
    // id is unknown, the whole text is kept, prefix included.
    auto it = mapElements.constFind(text.mid(prefix.size()));
    return it == mapElements.constEnd() ? text : it.value().name;
}
