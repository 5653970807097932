/*
 * Writes the JavaScript that adds up a calculation tree from the bottom. For each role in
 * calculationRoles, ScriptAddFunctionSumRole finds the deepest level in tabCalculation, has
 * ScriptAddFunctionSumRole_Level write the body of one function per level above it, and ends with
 * a function that calls them all. The calls run from the deepest level to level 1, so a group is
 * complete before it is added to its own parent. The generated code works in place on the taxonomy
 * object, whose 'balance' entries decide between adding and subtracting.
 */
#include "kivapp/xbrl/xbrltojavascript.h"

#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/xbrl/contxbrlprosp.h"
#include "kivapp/xbrl/xbrltablerows.h"

#include <QHash>

namespace {

// A Level cell as a number; text that is none counts as 0.
int levelOf(const TipoRiga* row)
{
    return row->CampoDatiGetString(2090).toInt();
}

} // namespace

QString XbrlToJavascript::ScriptAddFunctionSumRole()
{
    // An element with the other balance is subtracted: a group at 100 with a subgroup of 30
    // becomes 130 if their balances agree and 70 if they differ. The result is added onto whatever
    // value the group already holds.
    QString text = QStringLiteral("\nfunction sum_group(T, contextname, group, subgroup){\n");
    text += Tab(1) + QStringLiteral("if (T[group]['balance'] == T[subgroup]['balance'])\n");
    text += Tab(2) + QStringLiteral("T[group][contextname] += T[subgroup][contextname];\n");
    text += Tab(1) + QStringLiteral("else\n");
    text += Tab(2) + QStringLiteral("T[group][contextname] -= T[subgroup][contextname];\n");
    text += QStringLiteral("}\n");
    const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabCalculation) : nullptr;
    for (const QString& role : calculationRoles) {
        // The role becomes part of function names: only as a plain name.
        if (!IsScriptName(role)) {
            addError(QStringLiteral("Calculation role %1 is no script name: no sum functions "
                                    "are written for it.")
                         .arg(role));
            continue;
        }
        int deepest = 0;
        // Without a calculation table the loop is skipped and deepest stays 0; the role then gets
        // its main function with no level calls in it.
        for (int i = 0; rows && i < rows->count(); ++i) {
            const TipoRiga* row = rows->at(i);
            const QString group = row->CampoDatiGetString(1010);
            if (!XbrlTableRows::belongsToRole(group, role)
                || row->CampoDatiGetString(2090).isEmpty())
                continue;
            // No tree is deeper than its rows; a hand-written level that is
            // would ask for that many functions.
            const int level = levelOf(row);
            // In a table of 5 rows a level of 900 is reported and skipped, while a level of 5
            // still counts.
            if (level > rows->count()) {
                addError(QStringLiteral("Calculation role %1: level %2 of %3 is deeper than the "
                                        "tree and is left out.")
                             .arg(role)
                             .arg(level)
                             .arg(group));
                continue;
            }
            deepest = qMax(deepest, level);
        }
        // The deepest level has nothing below it and needs no function. With deepest 3 this writes
        // level2 and level1; with 1 or 0 it writes none.
        for (int k = deepest - 1; k >= 1; --k) {
            text += QStringLiteral("\nfunction sum_") + role + QStringLiteral("_level")
                + QString::number(k) + QStringLiteral("(T, contextname)\n{\n");
            text += ScriptAddFunctionSumRole_Level(role, k) + QLatin1Char('\n');
            text += QStringLiteral("}\n");
        }
        text += QStringLiteral("\nfunction sum_") + role
            + QStringLiteral("(contextname, taxonomy)\n{\n");
        text += Tab(1) + QStringLiteral("var object = taxonomy[") + Quote(role)
            + QStringLiteral("];\n");
        text += Tab(2) + QStringLiteral("if (object === undefined)\n");
        text += Tab(2) + QStringLiteral("return;\n");
        // Must cover the same levels as the loop above, or the script would call a function that
        // was not written. The descending order matters here: level1 reads totals that level2 has
        // just changed.
        for (int k = deepest - 1; k >= 1; --k)
            text += Tab(1) + QStringLiteral("sum_") + role + QStringLiteral("_level")
                + QString::number(k) + QStringLiteral("(object, contextname);\n");
        text += QStringLiteral("}\n");
    }
    return text;
}

// Finds the groups on this level, then the rows whose column 1014 names one of them, and writes
// one sum_group call for each pair. If element A has group "R.1" and the rows of B and C carry
// "R.1" in column 1014, the calls are A with B and A with C.
QString XbrlToJavascript::ScriptAddFunctionSumRole_Level(QString role, int level)
{
    const RigaList* rows
        = contXbrlProsp ? XbrlTableRows::mainRows(contXbrlProsp->tabCalculation) : nullptr;
    if (!rows)
        return QString();
    // A missing element shows in the script alone, as its level's whole body.
    QMap<QString, QString> parents;
    for (int i = 0; i < rows->count(); ++i) {
        const TipoRiga* row = rows->at(i);
        if (!XbrlTableRows::belongsToRole(row->CampoDatiGetString(1014), role)
            || levelOf(row) != level)
            continue;
        Element e;
        const QString description = row->CampoDatiGetString(1012);
        if (!GetElement(description, e) || e.id.isEmpty())
            return QStringLiteral("ERROR ELEMENT");
        parents.insert(e.id, row->CampoDatiGetString(1010));
    }
    // The rows below each group, in table order.
    QHash<QString, QList<int>> below;
    for (int i = 0; i < rows->count(); ++i)
        below[rows->at(i)->CampoDatiGetString(1014)].append(i);
    QList<QPair<QString, QString>> children;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it) {
        for (int i : below.value(it.value())) {
            const TipoRiga* row = rows->at(i);
            Element e;
            const QString description = row->CampoDatiGetString(1012);
            // Returning here also drops the children gathered so far, so a level is never written
            // in part.
            if (!GetElement(description, e) || e.id.isEmpty())
                return QStringLiteral("ERROR SUBELEMENT");
            children.append({ it.value(), e.id });
        }
    }
    QString text;
    for (auto it = parents.cbegin(); it != parents.cend(); ++it)
        for (const auto& child : qAsConst(children))
            if (child.first == it.value())
                text += Tab(1) + QStringLiteral("sum_group(T, contextname, ") + Quote(it.key())
                    + QStringLiteral(", ") + Quote(child.second) + QStringLiteral(");\n");
    return text;
}
