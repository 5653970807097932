#pragma once

#include "base/services/tipomessaggio.h"
#include "kivapp/xbrl/element.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class ContXbrlProsp;
class KDTabDati;

// Turns the calculation trees of the balance-sheet and income-statement
// roles of an XBRL statement document into the accounts table of a
// double-entry document. Only reads the statement document; made for one
// conversion. GUI thread.
class XbrlToAc2 : public QObject
{
    Q_OBJECT

public:
    static const QString BALANCE_SHEET;
    static const QString INCOME_STATEMENT;

    explicit XbrlToAc2(ContXbrlProsp* contXbrlProsp);
    ~XbrlToAc2() override;

    // Kind 140 only, on an accounts table (id 100). False, with messages
    // naming what is missing, when the roles or the net income element are
    // not set: the table is then left as it was.
    bool ConvertTaxonomyToChartOfAccounts(int kind, KDTabDati* accounts);
    QList<TipoMessaggio> GetErrors() const { return listErrors; }
    void Clear();

    void LoadElementsFromTableConcepts();
    // The Value of every row matching the keys; an empty key2 or key3
    // matches any cell.
    QStringList GetValuesFromTabScriptParam(
        const QString& key1, const QString& key2, const QString& key3) const;
    bool CalculationToChartOfAccounts(KDTabDati* accounts);
    void CalculationToChartOfAccounts_AddRows(KDTabDati* accounts, const QString& role);
    bool GetElement(const QString& key, Element& out) const;
    QString GetElementName(const QString& key) const;
    // The element name of a group text of the role ("role_id"), else the
    // text unchanged.
    QString ReduceGroupName(const QString& text, const QString& role) const;
    // A Calculation group is the role's when it is the role text itself or
    // begins with it and "_": a role never takes the rows of "R2" or "XR".
    static bool BelongsToRole(const QString& group, const QString& role);

    ContXbrlProsp* contXbrlProsp = nullptr;
    QList<TipoMessaggio> listErrors;
    QString csLabelLanguage;
    QMap<QString, Element> mapElements;

private:
    QString firstValue(const QString& key1, const QString& key2) const;
};
