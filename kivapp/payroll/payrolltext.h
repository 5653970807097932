/*
 * Declares the ids by which payroll texts and messages are chosen, one class for each set. Both
 * classes derive from TextDef and are built from an id and a count, and the constructor picks the
 * row. The enums are nested and both start at 0, so 0 is APP_NOME in one class and
 * NOVALINIZIOLABEL in the other: a bare number means nothing without its class.
 */
#pragma once

#include "system/textdef.h"

// Names of the payroll document's tables, views, columns and menus: the
// first ";" part is the XML name, the second the shown name, the third
// (columns only) the description.
class PayrollText : public TextDef
{
public:
    // The values are written out and run from 0 to 49 without gaps, 50 ids in all, and each has
    // its case in the constructor.
    enum TextId {
        APP_NOME = 0,
        NIENTE_NOMETAB = 1,
        CD_BASE_GROUP_ID = 2,
        CD_BASE_PROGRESSIVE_ID = 3,
        CD_BASE_ID = 4,
        CD_BASE_COLUMN = 5,
        CD_BASE_DESCRIPTION = 6,
        CD_BASE_XML_NAME = 7,
        CD_BASE_VARIABLE_SCRIPT = 8,
        CD_BASE_VARIABLE_VALUE = 9,
        CD_BASE_VARIABLE_TYPE = 10,
        CD_BASE_COMMAND = 11,
        CD_BASE_COMMAND_PERMANENT = 12,
        CD_BASE_VARIABLE_VALIDVALUES = 13,
        CD_BASE_VARIABLE_CLEANSCRIPT = 14,
        CD_BASE_VARIABLE_VERIFYSCRIPT = 15,
        FORMULA_NOMETAB = 16,
        VISTA_SELEZIONI = 17,
        CD_FORMULA_LINETYPE = 18,
        CD_FORMULA_INCLUDELINE_SCRIPT = 19,
        CD_FORMULA_INCLUDELINE_BOOL = 20,
        CD_FORMULA_BASE_AMOUNT = 21,
        CD_FORMULA_BASE_SCRIPT = 22,
        CD_FORMULA_QUANTITY_OPERATOR = 23,
        CD_FORMULA_QUANTITY_NUMBER = 24,
        CD_FORMULA_QUANTITY_SCRIPT = 25,
        CD_FORMULA_FACTOR_OPERATOR = 26,
        CD_FORMULA_FACTOR_NUMBER = 27,
        CD_FORMULA_FACTOR_SCRIPT = 28,
        CD_FORMULA_TOTAL_AMOUNT = 29,
        CD_FORMULA_TOTAL_AMOUNT_PREV = 30,
        CD_FORMULA_TOTAL_DIFF_PREV = 31,
        CD_FORMULA_TAGFIX = 32,
        CD_FORMULA_TAGVARIABLE = 33,
        CD_FORMULA_CATEGORY3 = 34,
        CD_FORMULA_CALCPASSAGGIO = 35,
        CD_FORMULA_INCLUDE = 36,
        VISTA_FORMULA_SCRIPT = 37,
        VISTA_FORMULA_RESULTS = 38,
        VISTA_FORMULA_GROUP = 39,
        VISTA_FORMULA_VARIABLE = 40,
        VISTA_FORMULA_COMPLETA = 41,
        CALC_CORRENTE_NOMETAB = 42,
        CALC_COMPLETO_NOMETAB = 43,
        TAB_VARIABLE_BASE_NOMETAB = 44,
        TAB_VARIABLE_COMPANY_NOMETAB = 45,
        TAB_VARIABLE_EMPLOYEE_NOMETAB = 46,
        MOV_NOMETAB = 47,
        MENU1 = 48,
        MENUITEM = 49,
    };

    // The count is passed on to TextDef as it is, with no range check here.
    PayrollText(TextId id, int count);
};

// Messages of the payroll document.
class PayrollMsg : public TextDef
{
public:
    enum TextId {
        NOVALINIZIOLABEL = 0,
    };

    PayrollMsg(TextId id, int count);
};
