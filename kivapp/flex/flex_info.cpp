/*
 * Collects the descriptive lines for a cell position. RecuperaInfo lets the autocomplete rules add
 * theirs first, then chooses a summary by table number. The contacts summary joins column values
 * of the row into labelled lines, while the transactions summary follows the row's item code into
 * table 110 and adds the description found there.
 */
#include "kivapp/flex/flex.h"

#include "base/document/kivcartella.h"
#include "base/services/infomessages.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/flextext.h"
#include "system/cstringnumero.h"

#include <initializer_list>

namespace {

struct SummaryLine
{
    FlexText::TextId label;
    // The list does not own its numbers. They live as long as the static array in
    // RecuperaInfo_Contacts, and copying a SummaryLine does not prolong that.
    std::initializer_list<int> columns;
};

bool isDateColumn(int ncd)
{
    return ncd == 3131 || ncd == 3132 || ncd == 3133;
}

} // namespace

void Flex::RecuperaInfo(InfoMessages& info, const TabDatiPosition& posizione)
{
    autocomplete.RecuperaInfo(GetCartella(), info, posizione);
    switch (posizione.nrTabella) {
    case 100:
        RecuperaInfo_Contacts(info, posizione);
        break;
    case 105:
        RecuperaInfo_Loans(info, posizione);
        break;
    case 103:
        RecuperaInfo_Transactions(info, posizione);
        break;
    default:
        break;
    }
}

void Flex::RecuperaInfo_Contacts(InfoMessages& info, const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    TipoRiga riga;
    tabella->RigaGet(posizione.nrRiga, riga);
    static const SummaryLine lines[] = {
        { FlexText::TEXT_INFO_CONTACTS,
            { 3100, 3101, 3102, 3103, 3105, 3106, 3052, 3127, 3128, 3129, 3136, 3137, 3138, 3051,
                3131, 3132, 3133 } },
        { FlexText::TEXT_INFO_ADDRESS, { 3240, 3241, 3242, 3243, 3244, 3245, 3246, 3247, 3248 } },
        { FlexText::TEXT_INFO_COMMUNICATION,
            { 3180, 3181, 3182, 3183, 3184, 3186, 3187, 3188, 3189 } },
        { FlexText::TEXT_INFO_NOTES, { 103 } },
    };
    for (const SummaryLine& line : lines) {
        QStringList values;
        for (int ncd : line.columns) {
            QString value = riga.CampoDatiGetString(ncd);
            // The conversion comes before the empty test, so the test judges the text that would
            // be shown and not the stored one.
            if (isDateColumn(ncd))
                value = CStringNumero::ConvSNumToIntDate_YearThousand(value, QString());
            if (!value.isEmpty())
                values.append(value);
        }
        // A group without values adds no line, so no label stands alone. With 3101 Anna and 3103
        // Rossi, and no text from the other columns, the first line reads Anna;Rossi.
        if (values.isEmpty())
            continue;
        info.AddValueInfo(FlexText(line.label, -1).translate(cartella->LangCurrent()),
            values.join(QLatin1Char(';')), QString(), QString(), QString(), QString(), QString());
    }
}

void Flex::RecuperaInfo_Transactions(InfoMessages& info, const TabDatiPosition& posizione)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(posizione.nrTabella) : nullptr;
    if (!tabella)
        return;
    TipoRiga riga;
    tabella->RigaGet(posizione.nrRiga, riga);
    const QString articolo = riga.CampoDatiGetString(3802);
    KDTabDati* articoli = cartella->GetTabDati(110);
    int indice = -1;
    // The tests run from left to right, so GetNrRiga is reached with a code and a table at hand.
    // It looks the code up in column 100 and puts the row in indice, which is used after a true
    // result.
    if (articolo.isEmpty() || !articoli || !articoli->GetNrRiga(100, articolo, indice))
        return;
    QString descrizione;
    articoli->CampoDatiGet(indice, 3803, descrizione);
    if (!descrizione.isEmpty())
        info.AddValueInfo(articolo, descrizione, QString(), QString(), QString(), QString(), QString());
}
