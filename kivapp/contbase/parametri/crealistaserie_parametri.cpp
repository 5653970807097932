/*
 * Keeps the options for splitting a report into series by period and by segment. Plain values are
 * declared as fields, while the two segment lists go through writeLists and readLists, which must
 * agree on element names for stored options to survive a round trip. Command options can choose
 * the table and the period, and CreaListaPeriodi supplies the period lengths to choose from.
 */
#include "kivapp/contbase/parametri/crealistaserie_parametri.h"

#include "base/document/parametridlgfields.h"
#include "base/values/listacontcampo.h"
#include "system/cperiod.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QDomElement>

CreaListaSerie_Parametri::CreaListaSerie_Parametri()
{
    InitValues();
}

void CreaListaSerie_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("SuddivisioneSerie_Parametri");
    c.field(colonnaTotalePeriodi, true, "colonnaTotalePeriodi");
    c.field(colonnaTotaleSegmenti, true, "colonnaTotaleSegmenti");
    c.written(lastPage, "lastPage");
    c.field(contiPeriodiNrMesi, 3, "contiPeriodiNrMesi");
    c.field(csSegmentoPeriodi, QString(), "csSegmentoPeriodi");
    c.field(maxNrPeriodi, 36, "maxNrPeriodi");
    c.field(nrLivelloSegmento, 1, "nrLivelloSegmento");
    c.field(periodiAnnoCompleto, true, "periodiAnnoCompleto");
    c.field(tipoSuddivisione, 0, "tipoSuddivisione");
    c.field(intestazioneSegmenti, 0, "intestazioneSegmenti");
    // The lists vary in length, so a pair of callbacks handles them. They capture this and must
    // not outlive the object.
    c.xml([this](QDomElement& parent) { writeLists(parent); },
        [this](const QDomElement& element) { readLists(element); });
    c.record(periodo, "periodo", 1100);
    c.record(periodoComplessivo, "periodoComplessivo");
    c.field(tabIdConti, 0, nullptr, 1001);
    c.field(nrPeriodiCreati, 0);
    // The named object lives to the end of the function, so it is still in force while the base
    // class declares its fields; moving it up would also affect the fields above.
    const auto nascosto = c.notInXml();
    ParametriDlgXML::declareFields(c);
}

// The pair ("1", "A") becomes a segmento element with nrLivello 1 and nome A. An empty list still
// writes its enclosing element.
void CreaListaSerie_Parametri::writeLists(QDomElement& parent) const
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement segmenti = doc.createElement(QStringLiteral("listaSegmenti"));
    for (const auto& coppia : listaSegmenti) {
        QDomElement voce = doc.createElement(QStringLiteral("segmento"));
        XmlSerialiser::StringToXml(QStringLiteral("nrLivello"), coppia.first, voce);
        XmlSerialiser::StringToXml(QStringLiteral("nome"), coppia.second, voce);
        segmenti.appendChild(voce);
    }
    parent.appendChild(segmenti);
    QDomElement livelli = doc.createElement(QStringLiteral("listaSelezionaTuttiSegmenti"));
    for (auto it = listaSelezionaTuttiSegmenti.cbegin(); it != listaSelezionaTuttiSegmenti.cend();
         ++it) {
        QDomElement voce = doc.createElement(QStringLiteral("livello"));
        XmlSerialiser::liToXml(QStringLiteral("nr"), it.key(), voce);
        XmlSerialiser::BoolToXml(QStringLiteral("selezionaTutti"), it.value(), voce);
        livelli.appendChild(voce);
    }
    parent.appendChild(livelli);
}

void CreaListaSerie_Parametri::readLists(const QDomElement& element)
{
    // Reading replaces the list: if the element is absent, the result is an empty list and not the
    // previous one.
    listaSegmenti.clear();
    const QDomElement segmenti = element.firstChildElement(QStringLiteral("listaSegmenti"));
    // Only the first step looks for the tag name; later siblings are taken whatever their tag, and
    // the test for both children drops those that do not fit.
    for (QDomElement e = segmenti.firstChildElement(QStringLiteral("segmento")); !e.isNull();
         e = e.nextSiblingElement()) {
        const QDomElement livello = e.firstChildElement(QStringLiteral("nrLivello"));
        const QDomElement nome = e.firstChildElement(QStringLiteral("nome"));
        if (!livello.isNull() && !nome.isNull())
            listaSegmenti.insert({ livello.text(), nome.text() });
    }
    listaSelezionaTuttiSegmenti.clear();
    const QDomElement livelli
        = element.firstChildElement(QStringLiteral("listaSelezionaTuttiSegmenti"));
    for (QDomElement e = livelli.firstChildElement(QStringLiteral("livello")); !e.isNull();
         e = e.nextSiblingElement()) {
        // Without this test an incomplete entry would keep the starting values below and be stored
        // as level 0, not selected.
        if (e.firstChildElement(QStringLiteral("nr")).isNull()
            || e.firstChildElement(QStringLiteral("selezionaTutti")).isNull())
            continue;
        int nr = 0;
        bool tutti = false;
        XmlSerialiser::XmlToi(e, QStringLiteral("nr"), nr);
        XmlSerialiser::XmlToBool(e, QStringLiteral("selezionaTutti"), tutti);
        // Negative levels are dropped. When a level occurs twice, the later entry replaces the
        // earlier one.
        if (nr >= 0)
            listaSelezionaTuttiSegmenti.insert(nr, tutti);
    }
}

void CreaListaSerie_Parametri::ConvertFrom_Map(const QMap<QString, QString>& valori)
{
    ParametriDlgXML::ConvertFrom_Map(valori);
    // The names are compared with case. Any other text, or none, leaves tabIdConti as it was.
    const QString tabella = valori.value(QStringLiteral("cmd_p1"));
    if (tabella == QLatin1String("Accounts"))
        tabIdConti = 100;
    else if (tabella == QLatin1String("Categories"))
        tabIdConti = 101;
    periodo.ConvertFrom_Map(valori);
}

// Builds one entry per period length, with the number in field 1 and its name in field 3: length 3
// gives 3 and the name CPeriod has for it. The entries follow the order of the braces.
ListaContCampo CreaListaSerie_Parametri::CreaListaPeriodi()
{
    ListaContCampo lista;
    for (const int lunghezza : { -1, 1, 2, 3, 4, 6, 12, 24, 60, 120 }) {
        ContCampo voce;
        voce.CampoDatiSetInt(1, lunghezza);
        voce.CampoDatiSet(3, CPeriod::NomePeriodo(lunghezza, nullptr));
        lista.AddContCampo(voce);
    }
    return lista;
}
