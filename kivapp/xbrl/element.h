#pragma once

#include <QString>

class QXmlStreamReader;

// One concept of a taxonomy, read from an element declaration, with the
// mappings between its codes and their stored texts. The texts are what the
// concepts table shows and what documents store, so both directions of each
// mapping use one table. A plain value; any thread.
class Element
{
public:
    Element();
    // Reads the declaration on whose start tag the reader stands, without
    // moving it; `prefix` is the schema's prefix for its target namespace.
    Element(QXmlStreamReader& reader, QString prefix);

    // The six codes and flags back to their initial values; texts stay.
    void InitValues();

    static int GetSubstitutionGroupEnum(QString text);
    static QString GetSubstitutionGroupString(int code);
    static int GetTypeEnum(QString text);
    static QString GetTypeString(int code);
    static QString GetTypeNiceString(int code);
    static int GetBalanceEnum(QString text);
    static QString GetBalanceString(int code);
    static int GetPeriodTypeEnum(QString text);
    static QString GetPeriodTypeString(int code);

    enum Balance { BalanceDebit = 0, BalanceCredit = 1, BalanceNotSpecified = 2 };
    enum PeriodType { PeriodInstant = 0, PeriodDuration = 1, PeriodNotSpecified = 2 };
    enum SubstitutionGroup {
        SubstitutionItem = 0,
        SubstitutionTuple = 1,
        SubstitutionDimensionItem = 2,
        SubstitutionHypercubeItem = 3,
        SubstitutionNotSupported = 4
    };
    static constexpr int TypeMonetary = 16;
    static constexpr int TypeNotSupported = 64;

    bool isAbstract = false;
    qint32 balance = BalanceNotSpecified;
    QString id;
    QString name;
    // Stays empty when the schema has no prefix for its namespace.
    QString prefixedName;
    bool isNillable = false;
    qint32 periodType = PeriodNotSpecified;
    qint32 substitutionGroup = SubstitutionItem;
    // A declaration without a type counts as monetary.
    qint32 type = TypeMonetary;
    QString category;
    // The label in one chosen language, filled by readers of the concepts table.
    QString label;
};
