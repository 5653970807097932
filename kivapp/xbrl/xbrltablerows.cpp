/*
 * Reads values out of table rows, whose cells are addressed by numeric field ids. A missing
 * document or table counts as an empty one, so callers get an empty result and need no check of
 * their own.
 */
#include "kivapp/xbrl/xbrltablerows.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/contxbrlprosp.h"

namespace XbrlTableRows {

RigaList* mainRows(KDTabDati* table)
{
    return table ? table->GetRigheMap(KDTabDati::ListaBase) : nullptr;
}

QStringList scriptParamValues(
    const ContXbrlProsp* prosp, const QString& key1, const QString& key2, const QString& key3)
{
    QStringList values;
    const RigaList* rows = prosp ? mainRows(prosp->tabScriptParam) : nullptr;
    for (int i = 0; rows && i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        // key1 has no wildcard, unlike the other two: an empty key1 matches only rows whose cell
        // is empty.
        if (row->CampoDatiGetString(3000) != key1)
            continue;
        if (!key2.isEmpty() && row->CampoDatiGetString(3010) != key2)
            continue;
        if (!key3.isEmpty() && row->CampoDatiGetString(3020) != key3)
            continue;
        values.append(row->CampoDatiGetString(3030));
    }
    return values;
}

QMap<QString, int> labelColumns(const ContXbrlProsp* prosp)
{
    QMap<QString, int> columns;
    const RigaList* info = prosp ? mainRows(prosp->tabInfo) : nullptr;
    static const QStringList keys = { QStringLiteral("LANGCOL1"), QStringLiteral("LANGCOL2"),
        QStringLiteral("LANGCOL3"), QStringLiteral("LANGCOL4") };
    for (int i = 0; info && i < info->count(); ++i) {
        const TipoRiga* row = info->at(i);
        const QString value = row->CampoDatiGetString(3130);
        // A row without a language code would otherwise put a column under the empty key.
        if (value.isEmpty() || row->CampoDatiGetString(3100) != QLatin1String("TAXONOMY"))
            continue;
        // The position in the key list gives the field: LANGCOL1 is 0 and yields 1090, LANGCOL3 is
        // 2 and yields 1090 + 20 = 1110. An unknown key gives -1 and is passed over.
        const int n = keys.indexOf(row->CampoDatiGetString(3110));
        if (n >= 0)
            columns.insert(value, 1090 + 10 * n);
    }
    return columns;
}

Element conceptElement(const TipoRiga& row)
{
    Element e;
    e.id = row.CampoDatiGetString(1000);
    e.name = row.CampoDatiGetString(1010);
    e.prefixedName = row.CampoDatiGetString(1020);
    // Flags are stored as text: an empty cell means false, any other content true.
    e.isAbstract = !row.CampoDatiGetString(1030).isEmpty();
    e.balance = Element::GetBalanceEnum(row.CampoDatiGetString(1040));
    e.isNillable = !row.CampoDatiGetString(1050).isEmpty();
    e.periodType = Element::GetPeriodTypeEnum(row.CampoDatiGetString(1060));
    e.substitutionGroup = Element::GetSubstitutionGroupEnum(row.CampoDatiGetString(1070));
    e.type = Element::GetTypeEnum(row.CampoDatiGetString(1080));
    return e;
}

bool belongsToRole(const QString& group, const QString& role)
{
    // The separator keeps "R" from taking "R2", while "R_1" still belongs to it. Without the test
    // for an empty role, every group beginning with "_" would match.
    return !role.isEmpty() && (group == role || group.startsWith(role + QLatin1Char('_')));
}

} // namespace XbrlTableRows
