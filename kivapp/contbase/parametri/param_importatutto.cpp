/*
 * Binds the options of a file merge to their XML names and defaults, for reading and writing by
 * the base class.
 */
#include "kivapp/contbase/parametri/param_importatutto.h"

#include "base/document/parametridlgfields.h"

Param_ImportaTutto::Param_ImportaTutto() = default;

void Param_ImportaTutto::InitValues() { }

// The defaults here repeat the member initialisers of the class, which are what a new object
// starts with because InitValues is empty. Change both together.
void Param_ImportaTutto::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("ImportaTutto");
    c.field(importa_tabMov, true, "importa_tabMov");
    c.field(importa_movRicorrenti, true, "importa_movRicorrenti");
    c.field(importa_tabBudget, true, "importa_tabBudget");
    c.field(rimpiazza_importiTabConti, true, "rimpiazza_importiTabConti");
    c.field(rimpiazza_datiBase, true, "rimpiazza_datiBase");
    c.field(convertAccountNumber, false, "convertAccountNumber");
    c.field(conversionType, int(SenzaConversione), "conversionType");
    c.field(columnAccountsConversion, QString(), "columnAccountsConversion");
    c.field(columnCategoriesConversion, QString(), "columnCategoriesConversion");
    ParametriDlgXML::declareFields(c);
}
