/*
 * Splits one catalogue text at its semicolons, translated for the display names and untranslated
 * for the XML name.
 */
#include "base/tables/tiponomecampocrea.h"

#include "system/cstringconversione.h"
#include "system/cstringtesto.h"
#include "system/textdef.h"

#include <QStringList>

TipoNomeCampoCrea::TipoNomeCampoCrea(const TextDef& testo, const LangModule* lingua)
{
    const QStringList parti = testo.translate(lingua).split(QLatin1Char(';'));
    // value() gives an empty string for a missing part: "Name" alone leaves the description empty.
    const QString nome = parti.value(0);
    intestazione = parti.value(1);
    if (intestazione.isEmpty())
        intestazione = nome;
    descrizione = parti.value(2);
    nomeCampo = CStringConversione::ConvertiPerNomeCampo(nome);
    nomeCampoXML = CStringConversione::ConvertiPerNomeCampo(
        CStringTesto::GetToken(testo.source(), 0, QLatin1Char(';')));
}
