/*
 * Turns the start tag of an XBRL element declaration into a value made of small integer codes,
 * flags and texts, and converts those codes to and from text. For types and substitution groups, a
 * text's position in a table is its code, and two template helpers search or index these tables.
 * The constructor passes each attribute through the mappings, then derives the category from the
 * results. Balance and period type have two texts each and use plain comparisons. The fallback
 * texts match no entry, so they map back to the fallback codes.
 */
#include "kivapp/xbrl/element.h"

#include <QXmlStreamReader>

#include <iterator>

namespace {

// The position of an entry is its type code, so the order matters: "xbrli:monetaryItemType" has to
// stay at index 16, the value of TypeMonetary.
const char* const itemTypes[] = {
    "xbrli:decimalItemType",
    "xbrli:floatItemType",
    "xbrli:doubleItemType",
    "xbrli:integerItemType",
    "xbrli:nonPositiveIntegerItemType",
    "xbrli:negativeIntegerItemType",
    "xbrli:longItemType",
    "xbrli:intItemType",
    "xbrli:shortItemType",
    "xbrli:byteItemType",
    "xbrli:nonNegativeIntegerItemType",
    "xbrli:unsignedLongItemType",
    "xbrli:unsignedIntItemType",
    "xbrli:unsignedShortItemType",
    "xbrli:unsignedByteItemType",
    "xbrli:positiveIntegerItemType",
    "xbrli:monetaryItemType",
    "xbrli:sharesItemType",
    "xbrli:pureItemType",
    "xbrli:fractionItemType",
    "xbrli:stringItemType",
    "xbrli:booleanItemType",
    "xbrli:hexBinaryItemType",
    "xbrli:base64BinaryItemType",
    "xbrli:anyURIItemType",
    "xbrli:QNameItemType",
    "xbrli:durationItemType",
    "xbrli:dateTimeItemType",
    "xbrli:timeItemType",
    "xbrli:dateItemType",
    "xbrli:gYearMonthItemType",
    "xbrli:gYearItemType",
    "xbrli:gMonthDayItemType",
    "xbrli:gDayItemType",
    "xbrli:gMonthItemType",
    "xbrli:normalizedStringItemType",
    "xbrli:tokenItemType",
    "xbrli:languageItemType",
    "xbrli:NameItemType",
    "xbrli:NCNameItemType",
    "num:perShareItemType",
    "num:percentItemType",
    "num:areaItemType",
    "num:volumeItemType",
    "num:energyItemType",
    "num:massItemType",
    "nonnum:domainItemType",
    "nonnum:textBlockItemType",
    "us-types:perUnitItemType",
    "us-types:durationStringItemType",
    "us-types:dateStringItemType",
    "us-types:nineDigitItemType",
    "us-types:interestRateItemType",
    "us-types:investmentOnLoanForShortSalesItemType",
    "us-types:investmentPledgedItemType",
    "us-types:restrictedInvestmentItemType",
    "us-types:MalpracticeInsurance-OccurrenceOrClaims-madeItemType",
    "us-types:yesNoItemType",
    "us-types:threeDigitItemType",
    "us-types:zoneStatusItemType",
    "us-types:fundedStatusItemType",
    "us-types:surchargeItemType",
    "us-types:boeItemType",
    "us-types:fundingImprovementAndRehabilitationPlanItemType",
};
// Checks the count only: two swapped entries would still compile but exchange their codes. The
// count is also the code for an unknown type, so a new entry moves TypeNotSupported as well.
static_assert(std::size(itemTypes) == Element::TypeNotSupported, "64 known item types");

// Positions follow Element::SubstitutionGroup, from 0 for the item to 3 for the hypercube; a
// change to one needs the same change to the other.
const char* const substitutionGroups[] = {
    "xbrli:item",
    "xbrli:tuple",
    "xbrldt:dimensionItem",
    "xbrldt:hypercubeItem",
};

QString notSupported()
{
    return QStringLiteral("NOT SUPPORTED");
}
QString notSpecified()
{
    return QStringLiteral("NOT SPECIFIED");
}

// Linear search for an exact, case-sensitive match, prefix included: "num:areaItemType" gives 42,
// while "areaItemType" alone gives `other`. The array is taken by reference so that N comes from
// the table itself.
template <size_t N> int codeOf(const char* const (&table)[N], const QString& text, int other)
{
    for (size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(table[i]))
            return int(i);
    }
    return other;
}

// The range check runs before the table is indexed, so a negative code, or 64 for the types, gives
// `other` instead of reading outside the array.
template <size_t N> QString textOf(const char* const (&table)[N], int code, const QString& other)
{
    return code >= 0 && code < int(N) ? QString::fromLatin1(table[code]) : other;
}

} // namespace

Element::Element() = default;

// The category is set after the loop because attributes may come in any order and it depends on
// group, name and type. For example, "RegionDomain" becomes "Axis" as a dimension item but
// "Domain" as a plain item; a plain item with no known name ending and the type
// "num:percentItemType" becomes "Percent".
Element::Element(QXmlStreamReader& reader, QString prefix)
{
    // On any other token the object keeps its defaults, and the category stays empty.
    if (!reader.isStartElement() || reader.name() != QLatin1String("element"))
        return;
    const auto attributes = reader.attributes();
    for (const QXmlStreamAttribute& attribute : attributes) {
        // This is the local name, so an attribute matches with or without a namespace prefix.
        const QStringRef attributeName = attribute.name();
        const QString value = attribute.value().toString();
        if (attributeName == QLatin1String("abstract")) {
            if (value == QLatin1String("true"))
                isAbstract = true;
        } else if (attributeName == QLatin1String("balance")) {
            if (value == QLatin1String("debit"))
                balance = BalanceDebit;
            else if (value == QLatin1String("credit"))
                balance = BalanceCredit;
        } else if (attributeName == QLatin1String("id")) {
            id = value;
        } else if (attributeName == QLatin1String("name")) {
            name = value;
            if (!prefix.isEmpty())
                prefixedName = prefix + QLatin1Char(':') + value;
        } else if (attributeName == QLatin1String("nillable")) {
            if (value == QLatin1String("true"))
                isNillable = true;
        } else if (attributeName == QLatin1String("periodType")) {
            if (value == QLatin1String("instant"))
                periodType = PeriodInstant;
            else if (value == QLatin1String("duration"))
                periodType = PeriodDuration;
        } else if (attributeName == QLatin1String("substitutionGroup")) {
            substitutionGroup = GetSubstitutionGroupEnum(value);
        } else if (attributeName == QLatin1String("type")) {
            // A type missing from the table becomes TypeNotSupported; the monetary default remains
            // only when the attribute is absent.
            type = GetTypeEnum(value);
        }
    }
    // The substitution group decides before the name.
    if (substitutionGroup == SubstitutionDimensionItem)
        category = QStringLiteral("Axis");
    else if (substitutionGroup == SubstitutionHypercubeItem)
        category = QStringLiteral("Table");
    else if (name.endsWith(QLatin1String("Domain")))
        category = QStringLiteral("Domain");
    else if (name.endsWith(QLatin1String("Member")))
        category = QStringLiteral("Member");
    else if (name.endsWith(QLatin1String("LineItems")))
        category = QStringLiteral("LineItems");
    else
        category = GetTypeNiceString(type);
}

// The category is one of the texts left alone, so after this call it may not agree with the reset
// codes.
void Element::InitValues()
{
    isAbstract = false;
    balance = BalanceNotSpecified;
    isNillable = false;
    periodType = PeriodNotSpecified;
    substitutionGroup = SubstitutionItem;
    type = TypeMonetary;
}

int Element::GetSubstitutionGroupEnum(QString text)
{
    return codeOf(substitutionGroups, text, SubstitutionNotSupported);
}

QString Element::GetSubstitutionGroupString(int code)
{
    return textOf(substitutionGroups, code, notSupported());
}

int Element::GetTypeEnum(QString text)
{
    return codeOf(itemTypes, text, TypeNotSupported);
}

QString Element::GetTypeString(int code)
{
    return textOf(itemTypes, code, notSupported());
}

// Drops the prefix and the "ItemType" ending, then capitalizes: "xbrli:monetaryItemType" has its
// colon at 5, leaving "monetaryItemType", which is cut at 8 to "monetary" and becomes "Monetary".
// The fallback text has neither part and passes through unchanged.
QString Element::GetTypeNiceString(int code)
{
    QString text = GetTypeString(code);
    const int colon = text.indexOf(QLatin1Char(':'));
    // Needs text on both sides of the colon, so the cut can't leave an empty string.
    if (colon > 0 && colon + 1 < text.size())
        text = text.mid(colon + 1);
    const int suffix = text.indexOf(QLatin1String("ItemType"));
    if (suffix > 0)
        text.truncate(suffix);
    // Guards the access to the first character, which an empty string doesn't have.
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

int Element::GetBalanceEnum(QString text)
{
    if (text == QLatin1String("credit"))
        return BalanceCredit;
    if (text == QLatin1String("debit"))
        return BalanceDebit;
    // Covers an empty text, an unknown one and the "NOT SPECIFIED" that GetBalanceString gives.
    return BalanceNotSpecified;
}

QString Element::GetBalanceString(int code)
{
    if (code == BalanceDebit)
        return QStringLiteral("debit");
    if (code == BalanceCredit)
        return QStringLiteral("credit");
    return notSpecified();
}

int Element::GetPeriodTypeEnum(QString text)
{
    if (text == QLatin1String("duration"))
        return PeriodDuration;
    if (text == QLatin1String("instant"))
        return PeriodInstant;
    // As with the balance, "NOT SPECIFIED" comes back to its own code by matching neither text.
    return PeriodNotSpecified;
}

QString Element::GetPeriodTypeString(int code)
{
    if (code == PeriodInstant)
        return QStringLiteral("instant");
    if (code == PeriodDuration)
        return QStringLiteral("duration");
    return notSpecified();
}
