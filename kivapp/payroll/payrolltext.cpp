/*
 * Turns a text id into a row of the payroll texts. Both constructors hand their class name and the
 * count to TextDef, then a switch picks the one setRow call that belongs to the id. A row has a
 * key, spelled like the enumerator, and a text whose parts are divided by semicolons. A new text
 * needs an enumerator in the header and a case here; an enumerator without a case still compiles.
 */
#include "kivapp/payroll/payrolltext.h"

// For example, CD_BASE_GROUP_ID sets the text "GroupId;Group Id;Group Id": GroupId is the XML
// name, Group Id the shown name, and the same words again the description. The count is not looked
// at here.
PayrollText::PayrollText(TextId id, int count)
    : TextDef("PayrollText", count)
{
    // There is no default branch, so an id without a case makes no setRow call and the object
    // stays as TextDef built it. The break after each row matters: without it the next setRow
    // would run for the same id.
    switch (id) {
    // The application name is a single part, without an XML name beside it.
    case APP_NOME:
        setRow("APP_NOME", "Payroll");
        break;
    case NIENTE_NOMETAB:
        setRow("NIENTE_NOMETAB", "Data;Data");
        break;
    case CD_BASE_GROUP_ID:
        setRow("CD_BASE_GROUP_ID", "GroupId;Group Id;Group Id");
        break;
    case CD_BASE_PROGRESSIVE_ID:
        setRow("CD_BASE_PROGRESSIVE_ID", "ProgressiveId;Progr.Id;Progressive Id");
        break;
    // A column row may stop after two parts and then has no description, as here and for the total
    // amount.
    case CD_BASE_ID:
        setRow("CD_BASE_ID", "IDBase;IDBase");
        break;
    case CD_BASE_COLUMN:
        setRow("CD_BASE_COLUMN", "ColumnName;Column");
        break;
    case CD_BASE_DESCRIPTION:
        setRow("CD_BASE_DESCRIPTION", "Description;Description");
        break;
    case CD_BASE_XML_NAME:
        setRow("CD_BASE_XML_NAME", "XMLName;XML Name");
        break;
    case CD_BASE_VARIABLE_SCRIPT:
        setRow("CD_BASE_VARIABLE_SCRIPT", "VariableScript;Var.Script;Variable script");
        break;
    case CD_BASE_VARIABLE_VALUE:
        setRow("CD_BASE_VARIABLE_VALUE", "VariablelValue;Var.Value;Variable value");
        break;
    case CD_BASE_VARIABLE_TYPE:
        setRow("CD_BASE_VARIABLE_TYPE", "VariableType;Var.Type;Variable type");
        break;
    case CD_BASE_COMMAND:
        setRow("CD_BASE_COMMAND", "Command;Command;Command");
        break;
    case CD_BASE_COMMAND_PERMANENT:
        setRow("CD_BASE_COMMAND_PERMANENT", "Permanent;Perm.;Permanent");
        break;
    case CD_BASE_VARIABLE_VALIDVALUES:
        setRow("CD_BASE_VARIABLE_VALIDVALUES",
            "VariableValidValues;Var.Valid Values;Variable valid values");
        break;
    case CD_BASE_VARIABLE_CLEANSCRIPT:
        setRow("CD_BASE_VARIABLE_CLEANSCRIPT",
            "VariableCleanScript;Var.Clean S.;Variable clean script");
        break;
    case CD_BASE_VARIABLE_VERIFYSCRIPT:
        setRow("CD_BASE_VARIABLE_VERIFYSCRIPT",
            "VariableVerifyScript;Var.Verify S.;Variable verify script");
        break;
    case FORMULA_NOMETAB:
        setRow("FORMULA_NOMETAB", "Formula;Formula");
        break;
    case VISTA_SELEZIONI:
        setRow("VISTA_SELEZIONI", "Select;Select");
        break;
    case CD_FORMULA_LINETYPE:
        setRow("CD_FORMULA_LINETYPE", "LineType;Line T.;Line Type");
        break;
    case CD_FORMULA_INCLUDELINE_SCRIPT:
        setRow("CD_FORMULA_INCLUDELINE_SCRIPT", "IncludeLineScript;Inc.Script;Include line script");
        break;
    // Shown as Include, just like CD_FORMULA_INCLUDE below; the XML names IncludeLineBool and
    // CalcInclude keep the two columns apart.
    case CD_FORMULA_INCLUDELINE_BOOL:
        setRow("CD_FORMULA_INCLUDELINE_BOOL", "IncludeLineBool;Include;Include line boolean");
        break;
    case CD_FORMULA_BASE_AMOUNT:
        setRow("CD_FORMULA_BASE_AMOUNT", "BaseAmount;B.Amount;Base mount");
        break;
    case CD_FORMULA_BASE_SCRIPT:
        setRow("CD_FORMULA_BASE_SCRIPT", "BaseScript;B.Script;Base script");
        break;
    // Quantity and factor have matching sets of three columns: operator, number and script. The
    // shown names are shortened and the descriptions spell them out.
    case CD_FORMULA_QUANTITY_OPERATOR:
        setRow("CD_FORMULA_QUANTITY_OPERATOR", "QuantityOperator;Qt.Op.;Quantity operator");
        break;
    case CD_FORMULA_QUANTITY_NUMBER:
        setRow("CD_FORMULA_QUANTITY_NUMBER", "QuantityNumber;Qt;Quantity number");
        break;
    case CD_FORMULA_QUANTITY_SCRIPT:
        setRow("CD_FORMULA_QUANTITY_SCRIPT", "QuantityScript;Qt.Script;Quantity script");
        break;
    case CD_FORMULA_FACTOR_OPERATOR:
        setRow("CD_FORMULA_FACTOR_OPERATOR", "FactorOperator;F.Oper.;Factor operator");
        break;
    case CD_FORMULA_FACTOR_NUMBER:
        setRow("CD_FORMULA_FACTOR_NUMBER", "FactorNumber;Factor;Factor number");
        break;
    case CD_FORMULA_FACTOR_SCRIPT:
        setRow("CD_FORMULA_FACTOR_SCRIPT", "FactorScript;F.Script;Factor script");
        break;
    case CD_FORMULA_TOTAL_AMOUNT:
        setRow("CD_FORMULA_TOTAL_AMOUNT", "TotalAmount;Total");
        break;
    case CD_FORMULA_TOTAL_AMOUNT_PREV:
        setRow("CD_FORMULA_TOTAL_AMOUNT_PREV", "PreviousAmount;Prev.Amt.;Previous amount");
        break;
    case CD_FORMULA_TOTAL_DIFF_PREV:
        setRow("CD_FORMULA_TOTAL_DIFF_PREV", "PreviousDifference;Prev.Diff.;Previous difference");
        break;
    case CD_FORMULA_TAGFIX:
        setRow("CD_FORMULA_TAGFIX", "TagFix;Tag F.;Tag fix");
        break;
    case CD_FORMULA_TAGVARIABLE:
        setRow("CD_FORMULA_TAGVARIABLE", "TagVariable;Tag V.;Tag variable");
        break;
    // The XML name is Group3 although the id says CATEGORY3: the first part cannot be derived from
    // the id and has to be looked up in the row.
    case CD_FORMULA_CATEGORY3:
        setRow("CD_FORMULA_CATEGORY3", "Group3;Group3");
        break;
    case CD_FORMULA_CALCPASSAGGIO:
        setRow("CD_FORMULA_CALCPASSAGGIO", "CalcPassages;CalcP;Calc passages");
        break;
    case CD_FORMULA_INCLUDE:
        setRow("CD_FORMULA_INCLUDE", "CalcInclude;Include;Include");
        break;
    case VISTA_FORMULA_SCRIPT:
        setRow("VISTA_FORMULA_SCRIPT", "Script;Script");
        break;
    case VISTA_FORMULA_RESULTS:
        setRow("VISTA_FORMULA_RESULTS", "Results;Results");
        break;
    case VISTA_FORMULA_GROUP:
        setRow("VISTA_FORMULA_GROUP", "Groups;Groups");
        break;
    case VISTA_FORMULA_VARIABLE:
        setRow("VISTA_FORMULA_VARIABLE", "Variables;Variables");
        break;
    case VISTA_FORMULA_COMPLETA:
        setRow("VISTA_FORMULA_COMPLETA", "Complete;Complete");
        break;
    case CALC_CORRENTE_NOMETAB:
        setRow("CALC_CORRENTE_NOMETAB", "CalcCurrent;Calc corrente");
        break;
    case CALC_COMPLETO_NOMETAB:
        // The current table's XML name: the two are told apart by their ids.
        setRow("CALC_COMPLETO_NOMETAB", "CalcCurrent;Calc completo");
        break;
    case TAB_VARIABLE_BASE_NOMETAB:
        setRow("TAB_VARIABLE_BASE_NOMETAB", "Base;Base");
        break;
    case TAB_VARIABLE_COMPANY_NOMETAB:
        setRow("TAB_VARIABLE_COMPANY_NOMETAB", "Company;Company");
        break;
    case TAB_VARIABLE_EMPLOYEE_NOMETAB:
        setRow("TAB_VARIABLE_EMPLOYEE_NOMETAB", "Employee;Employee");
        break;
    case MOV_NOMETAB:
        setRow("MOV_NOMETAB", "Transactions;Transactions");
        break;
    // Menu texts have one part. In Qt menu titles an ampersand marks the next character as the
    // shortcut, so P&1 reads as P1 there.
    case MENU1:
        setRow("MENU1", "P&1");
        break;
    case MENUITEM:
        setRow("MENUITEM", "P1");
        break;
    }
}

PayrollMsg::PayrollMsg(TextId id, int count)
    : TextDef("PayrollMsg", count)
{
    // A message is passed as one whole sentence, not as a list of parts, and here too an id
    // without a case sets no row.
    switch (id) {
    case NOVALINIZIOLABEL:
        setRow("NOVALINIZIOLABEL", "Value exceeding the number of existing labels");
        break;
    }
}
