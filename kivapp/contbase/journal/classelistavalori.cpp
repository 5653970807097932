/*
 * Collects code and description pairs, singly or from table columns, as entries ready to show, and
 * marks the chosen ones by code.
 */
#include "kivapp/contbase/journal/classelistavalori.h"

#include "base/tables/kdtabdati.h"

void ClasseListaValori::AddValore(
    const QString& code, const QString& description, const QString& extra)
{
    // Without a description the text is the code alone, with no trailing space or tab.
    QString testo = code;
    if (!description.isEmpty()) {
        testo += QLatin1Char(' ');
        if (insertTab)
            testo += QLatin1Char('\t');
        testo += description;
    }
    ContCampo voce;
    voce.CampoDatiSet(NcdCodice, code);
    voce.CampoDatiSet(NcdDescrizione, description);
    voce.CampoDatiSet(NcdTesto, testo);
    voce.CampoDatiSet(NcdSort, code);
    voce.CampoDatiSet(NcdExtra, extra);
    entries.AddContCampo(voce);
}

void ClasseListaValori::AddValori(
    KDTabDati* table, int codeColumn, int descriptionColumn, const QString& prefix)
{
    if (!table)
        return;
    for (int i = 0; i < table->GetNrRighe(); ++i) {
        QString codice;
        table->CampoDatiGet(i, codeColumn, codice);
        // Rows without a code are skipped but still counted: with prefix "1." the row at index 4
        // gets "1.4" whatever was skipped.
        if (codice.isEmpty())
            continue;
        QString descrizione;
        table->CampoDatiGet(i, descriptionColumn, descrizione);
        AddValore(codice, descrizione, prefix + QString::number(i));
    }
}

bool ClasseListaValori::SelezionaValore(const QString& code)
{
    // Marks one entry and leaves earlier marks in place; call CancellaSelezione first for a single
    // choice.
    const int indice = entries.FindValueUguale(NcdCodice, code);
    if (indice < 0)
        return false;
    ContCampo voce;
    entries.GetContCampoAtIndex(indice, voce);
    voce.CampoDatiSet(NcdSelezionato, QStringLiteral("1"));
    entries.SetContCampoAtIndex(indice, voce);
    return true;
}

void ClasseListaValori::CancellaSelezione()
{
    entries.SetValoreContCampo(NcdSelezionato, QString());
}
