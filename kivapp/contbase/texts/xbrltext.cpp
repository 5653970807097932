/*
 * Provides the names and headings of the XBRL tables and their columns. The constructor uses the
 * id as an index into one constant table and passes the key and text found there to TextDef. Each
 * text has three parts separated by semicolons: a name without blanks, a short caption and a
 * longer one. The table names come first, followed by the columns of each table in the same table
 * order.
 */
#include "kivapp/contbase/texts/xbrltext.h"

#include <iterator>

namespace {

// The unnamed namespace keeps this type and the table private to the source file, so they do not
// meet the Voce and voci that the XBRL messages define under the same names.
struct Voce
{
    // Repeats the enumerator as a string. It is not checked against the id, so a row in the wrong
    // place would silently give another column's key and text.
    const char* chiave;
    // For example "XbrlCalculationOrder;C.Order;Calculation Order". The captions alone are not
    // unique: "Balance" heads a column in both calculation and concepts, where only the names
    // XbrlCalculationBalance and XbrlBalance differ. Likewise "XbrlId" is a caption in the mapping
    // table but the name of the ID column in concepts. All three parts and their order have to
    // survive an edit or a translation.
    const char* testo;
};

// In the order of the ids: the index is the id.
const Voce voci[] = {
    { "XBRL_CALCULATION_NOMETAB", "XbrlCalculation;Calculation;Xbrl Calculation" },
    { "XBRL_CONCEPTS_NOMETAB", "XbrlConcepts;Concepts;Xbrl Concepts" },
    { "XBRL_DIMENSION_NOMETAB", "XbrlDimension;Dimension;Xbrl Dimension" },
    { "XBRL_INFO_NOMETAB", "XbrlInfo;Info;Xbrl Info" },
    { "XBRL_MAPPING_NOMETAB", "XbrlMapping;Mapping;Xbrl Mapping" },
    { "XBRL_PRESENTATION_NOMETAB", "XbrlPresentation;Presentation;Xbrl Presentation" },
    { "XBRL_SCRIPTPARAM_NOMETAB", "XbrlScriptParam;ScriptParam;Xbrl ScriptParam" },
    { "CD_XBRL_CALCULATION_BALANCE", "XbrlCalculationBalance;Balance;Balance" },
    { "CD_XBRL_CALCULATION_DES", "XbrlCalculationDescription;Description;Description" },
    { "CD_XBRL_CALCULATION_GR0", "XbrlCalculationGr;Gr;Gr" },
    { "CD_XBRL_CALCULATION_GROUP", "XbrlCalculationGroup;Group;Group" },
    { "CD_XBRL_CALCULATION_GROUP_HASCHILDREN",
        "XbrlCalculationGroupHasChildren;Has Children;Group Has Children" },
    { "CD_XBRL_CALCULATION_GRPATH", "XbrlCalculationGrPath;GrPath;GrPath" },
    { "CD_XBRL_CALCULATION_INTERNAL_SORT",
        "XbrlCalculationInternalSort;InternalSort;Internal Sort" },
    { "CD_XBRL_CALCULATION_LEVEL", "XbrlCalculationLevel;Level;Level" },
    { "CD_XBRL_CALCULATION_ORDER", "XbrlCalculationOrder;C.Order;Calculation Order" },
    { "CD_XBRL_CALCULATION_WEIGHT", "XbrlCalculationWeight;Weight;Weight" },
    { "CD_XBRL_CONCEPTS_ABSTRACT", "XbrlAbstract;Abstract;Abstract" },
    { "CD_XBRL_CONCEPTS_BALANCE", "XbrlBalance;Balance;Balance" },
    { "CD_XBRL_CONCEPTS_ID", "XbrlId;ID;ID" },
    { "CD_XBRL_CONCEPTS_LABEL_LANG1", "XbrlLabel_Lang1;Label Lang1;Label (Lang 1)" },
    { "CD_XBRL_CONCEPTS_LABEL_LANG2", "XbrlLabel_Lang2;Label Lang2;Label (Lang 2)" },
    { "CD_XBRL_CONCEPTS_LABEL_LANG3", "XbrlLabel_Lang3;Label Lang3;Label (Lang 3)" },
    { "CD_XBRL_CONCEPTS_LABEL_LANG4", "XbrlLabel_Lang4;Label Lang4;Label (Lang 4)" },
    { "CD_XBRL_CONCEPTS_NAME", "XbrlName;Name;Name" },
    { "CD_XBRL_CONCEPTS_NILLABLE", "XbrlNillable;Nillable;Nillable" },
    { "CD_XBRL_CONCEPTS_PERIODTYPE", "XbrlPeriodType;PeriodType;Period Type" },
    { "CD_XBRL_CONCEPTS_PREFIXEDNAME", "XbrlPrefixedName;Prefixed Name;Prefixed Name" },
    { "CD_XBRL_CONCEPTS_SUBSTITUTIONGROUP", "XbrlSubstitutionGroup;Subs Grp;Substition Group" },
    { "CD_XBRL_CONCEPTS_TYPE", "XbrlType;Type;Type" },
    { "CD_XBRL_DIMENSION_ARCROLE", "XbrlDimensionArcrole;Arcrole;Arcrole" },
    { "CD_XBRL_DIMENSION_CONTEXT", "XbrlDimensionContext;Context;Context" },
    { "CD_XBRL_DIMENSION_CLOSED", "XbrlDimensionClosed;Closed;Closed" },
    { "CD_XBRL_DIMENSION_DES", "XbrlDimensionDescription;Description;Description" },
    { "CD_XBRL_DIMENSION_GR0", "XbrlDimensionGr;Gr;Gr" },
    { "CD_XBRL_DIMENSION_GROUP", "XbrlDimensionGroup;Group;Group" },
    { "CD_XBRL_DIMENSION_GROUP_HASCHILDREN",
        "XbrlDimensionGroupHasChildren;Group Has Children;Group Has Children" },
    { "CD_XBRL_DIMENSION_GRPATH", "XbrlDimensionGrPath;GrPath;GrPath" },
    { "CD_XBRL_DIMENSION_INTERNAL_SORT", "XbrlDimensionInternalSort;InternalSort;Internal Sort" },
    { "CD_XBRL_DIMENSION_LEVEL", "XbrlDimensionLevel;Level;Level" },
    { "CD_XBRL_DIMENSION_ORDER", "XbrlDimensionOrder;D.Order;Dimension Order" },
    { "CD_XBRL_DIMENSION_USABLE", "XbrlDimensionUsable;Usable;Usable" },
    { "CD_XBRL_INFO_KEY1", "XbrlInfoKey1;Key1;Key1" },
    { "CD_XBRL_INFO_KEY2", "XbrlInfoKey2;Key2;Key2" },
    { "CD_XBRL_INFO_KEY3", "XbrlInfoKey3;Key3;Key3" },
    { "CD_XBRL_INFO_VALUE", "XbrlInfoValue;Value;Value" },
    { "CD_XBRL_MAPPING_ACCOUNT_ID", "XbrlMappingAccountId;AccountId;AccountId" },
    { "CD_XBRL_MAPPING_ACCOUNT_ID_LAST", "XbrlMappingAccountIdLast;AccountIdLast;AccountIdLast" },
    { "CD_XBRL_MAPPING_ACCOUNT_DES", "XbrlMappingAccountDes;AccountDes;AccountDes" },
    { "CD_XBRL_MAPPING_ELEMENT_ID", "XbrlMappingElementId;XbrlId;XbrlId" },
    { "CD_XBRL_PRESENTATION_DES", "XbrlPresentationDescription;Description;Description" },
    { "CD_XBRL_PRESENTATION_GR0", "XbrlPresentationGr;Gr;Gr" },
    { "CD_XBRL_PRESENTATION_GROUP", "XbrlPresentationGroup;Group;Group" },
    { "CD_XBRL_PRESENTATION_GROUP_HASCHILDREN",
        "XbrlPresentationGroupHasChildren;Group Has Children;Group Has Children" },
    { "CD_XBRL_PRESENTATION_GRPATH", "XbrlPresentationGrPath;GrPath;GrPath" },
    { "CD_XBRL_PRESENTATION_INTERNAL_SORT",
        "XbrlPresentationInternalSort;InternalSort;Internal Sort" },
    { "CD_XBRL_PRESENTATION_LEVEL", "XbrlPresentationLevel;Level;Level" },
    { "CD_XBRL_PRESENTATION_ORDER", "XbrlPresentationOrder;P.Order;Presentation Order" },
    { "CD_XBRL_PRESENTATION_PREFERREDLABEL",
        "XbrlPresentationPreferredLabel;Pref. Label;PreferredLabel" },
    { "CD_XBRL_PRESENTATION_REFERENCES", "XbrlPresentationReferences;References;References" },
    { "CD_XBRL_PRESENTATION_TYPE", "XbrlPresentationType;Type;Type" },
    { "CD_XBRL_SCRIPTPARAM_KEY1", "XbrlScriptParamKey1;Key1;Key1" },
    { "CD_XBRL_SCRIPTPARAM_KEY2", "XbrlScriptParamKey2;Key2;Key2" },
    { "CD_XBRL_SCRIPTPARAM_KEY3", "XbrlScriptParamKey3;Key3;Key3" },
    { "CD_XBRL_SCRIPTPARAM_VALUE", "XbrlScriptParamValue;Value;Value" },
};

} // namespace

// The context "XbrlText" and the count reach the base class first; the row is added only if the id
// is in the table.
XbrlText::XbrlText(TextId id, int count)
    : TextDef("XbrlText", count)
{
    // The table has 65 rows, so ids 0 to 64 pass. A negative id is caught by the first test and 65
    // by the second, and both leave without setting a row. The size is taken from the table
    // itself, so the limit follows when rows are added.
    if (id < 0 || id >= int(std::size(voci)))
        return;
    // Direct indexing: id 7 is the eighth row, the first after the seven table names, and gives
    // the balance column of the calculation table. A reference is enough, as the table outlives
    // the call.
    const Voce& voce = voci[id];
    // Only key and text are given, without the help argument that the XBRL messages pass, as these
    // are headings and not messages.
    setRow(voce.chiave, voce.testo);
}
