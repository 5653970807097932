#pragma once

// The journal's codes that the accounting document objects of both script
// engines publish as constant properties (ORIGINTYPE_CURRENT and the rest):
// each engine's object derives from this and names them in its own
// property list. Stateless.
class ScriptAccountingConstants
{
public:
    static int originTypeCurrent();
    static int originTypeBudget();
    static int operationTypeOpening();
    static int operationTypeCarryForward();
    static int operationTypeTransaction();
    static int accountTypeNormal();
    static int accountTypeCC1();
    static int accountTypeCC2();
    static int accountTypeCC3();
    static int accountTypeCC();
    static int contraAccountTypeDirect();
    static int contraAccountTypeMultipleFirst();
    static int contraAccountTypeMultipleFollow();
    static int contraAccountTypeVat();
};
