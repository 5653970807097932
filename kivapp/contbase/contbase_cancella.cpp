/*
 * Empties or resets cell contents by fixed field number, working directly on the rows of a table's
 * base list. The table-wide operations share one helper that skips a missing table, while one
 * method works on a single row handed in and another rewrites the section marks row by row. None
 * of them calls a view notification itself.
 */
#include "kivapp/contbase/contbase.h"

#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "system/cstringnumero.h"

#include <initializer_list>

namespace {

void emptyFields(KDTabDati* tabella, std::initializer_list<int> campi)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    for (const int ncd : campi)
        righe->CampoDatiVuotaTutti(ncd);
}
} // namespace

void ContBase::Cancella_DatiColonneIva()
{
    // The document settings are reset together with the cells, so no VAT account or rounding
    // choice outlives the column data.
    datiBaseConta.ContoIva.clear();
    datiBaseConta.RoundingIva.clear();
    datiBaseConta.CC1_RegIva_usaImporto = 0;
    datiBaseConta.CC2_RegIva_usaImporto = 0;
    datiBaseConta.CC3_RegIva_usaImporto = 0;
    emptyFields(tabConti, { 1042, 1017 });
    emptyFields(tabCategorie, { 1042, 1017 });
    // Movements and budget carry the same VAT field numbers, so one list serves both.
    for (KDTabDati* tabella : { tabMov, tabBudget })
        emptyFields(tabella,
            { 1111, 1110, 1113, 1142, 1115, 1100, 1112, 1119, 1124, 1125, 1114, 1116, 1126, 1117,
                1118, 1130, 1131, 1141, 1121, 1122, 1205, 1206 });
}

void ContBase::Cancella_DatiColonneQuantita()
{
    // Callers only ask on documents with transactions; a missing table is
    // still skipped rather than trusted.
    emptyFields(tabMov, { 1038, 1035, 1036, 1037 });
}

void ContBase::Cancella_DatiIndirizziTabConti()
{
    emptyFields(tabConti,
        { 1100, 1101, 1103, 1104, 1105, 1106, 1107, 1108, 1109, 1110, 1117, 1118, 1111, 1113, 1112,
            1114, 1115, 1124, 1125, 1126, 1127, 1130, 1131, 1132, 1133, 1134 });
}

void ContBase::Cancella_DatiNcd1350(TipoRiga& riga)
{
    // Both ends are included, 150 numbers in all. The range takes in 1351, 1352 and 1371, the
    // amount fields used by the budget calculation.
    for (int ncd = 1350; ncd <= 1499; ++ncd)
        riga.CampoDatiVuota(ncd);
}

// Turns numbered sections into asterisk marks in field 4. The values "*", "1", "", "2" become "*",
// "", "", "*": the 1 follows a mark and is emptied, the 2 does not and becomes a mark itself.
void ContBase::Cancella_DatiColonneSezioni(KDTabDati* tabella)
{
    if (!tabella)
        return;
    RigaList* righe = tabella->GetRigheMap(RigaList::ListaBase);
    bool precedenteIniziaSezione = false;
    for (int i = 0; i < righe->count(); ++i) {
        QString sezione;
        righe->CampoDatiGet(i, 4, sezione);
        if (CStringNumero::ConvToi(sezione) > 0) {
            if (precedenteIniziaSezione)
                righe->CampoDatiVuota(i, 4);
            else
                righe->CampoDatiSet(i, 4, QStringLiteral("*"));
            // Reset even when this row has just received an asterisk, so two numbered rows in a
            // run, "1" and "2", both become marks.
            precedenteIniziaSezione = false;
        } else {
            precedenteIniziaSezione = sezione.startsWith(QLatin1Char('*'));
        }
    }
}
