#pragma once

#include "kivapp/xbrl/element.h"

#include <QMap>
#include <QString>
#include <QStringList>

class ContXbrlProsp;
class KDTabDati;
class RigaList;
class TipoRiga;

// What the chart-of-accounts converter and the script generator read alike
// from a statement document's tables. GUI thread.
namespace XbrlTableRows {

// The main row list, null without a table.
RigaList* mainRows(KDTabDati* table);

// The Value of every script parameter of the keys, in table order; an empty
// key2 or key3 matches any cell.
QStringList scriptParamValues(
    const ContXbrlProsp* prosp, const QString& key1, const QString& key2, const QString& key3);

// Language code to the Concepts label field, from the Info rows
// "TAXONOMY" / "LANGCOL1".."LANGCOL4"; a later row of one code wins.
QMap<QString, int> labelColumns(const ContXbrlProsp* prosp);

// The element of a Concepts row, without its label.
Element conceptElement(const TipoRiga& row);

// A tree row is a role's when its group is the role text itself or begins
// with it and "_": role "R" never takes the rows of "R2" or "XR".
bool belongsToRole(const QString& group, const QString& role);

} // namespace XbrlTableRows
