/*
 * Supplies the default texts of the reminder letters and describes how the settings are stored as
 * XML. The constructor goes through InitValues, which fills ccTesti and then copies it to
 * ccTestiOri. declareFields registers the switches and two callbacks that write and read the maps;
 * reading merges into the current values, so a text missing from the XML can keep its default.
 */
#include "kivapp/invoices/richiami_parametri.h"

#include "base/document/parametridlgfields.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const char* const chiusuraRichiesta
    = "Vi preghiamo di verificare e di regolare le fatture scadute entro 10 giorni. "
      "Se il vostro versamento si è incrociato con questo scritto, vogliate considerarlo "
      "nullo.";

void writeMap(QDomElement& parent, const char* name, const ContCampo& campi)
{
    // A node belongs to one document, so importNode makes a deep copy owned by the parent's
    // document before it is appended.
    QDomDocument doc = parent.ownerDocument();
    QDomElement elemento = doc.createElement(QLatin1String(name));
    elemento.appendChild(doc.importNode(campi.ToXml(), true));
    parent.appendChild(elemento);
}

// An absent element leaves the map as it is; a present one is merged.
void readMap(const QDomElement& parent, const char* name, ContCampo& campi)
{
    const QDomElement elemento = parent.firstChildElement(QLatin1String(name));
    if (!elemento.isNull())
        campi.FromXml(elemento);
}

} // namespace

Richiami_Parametri::Richiami_Parametri()
{
    // During construction this virtual call runs this class's version, not an override in a
    // derived class.
    InitValues();
}

void Richiami_Parametri::InitValues()
{
    ParametriDlgXML::InitValues();
    const QString richiesta = QString::fromUtf8(chiusuraRichiesta);
    // A title and its text have adjacent numbers (1 and 2, 3 and 4, 5 and 6). The letter reads the
    // text as title + 1, so the pairs must stay together.
    ccTesti.CampoDatiSet(TitoloEstratto, QStringLiteral("Estratto conto"));
    ccTesti.CampoDatiSet(TestoEstratto,
        QStringLiteral("In allegato vi inviamo un estratto del vostro conto che presenta un "
                       "saldo in nostro favore. ")
            + richiesta);
    ccTesti.CampoDatiSet(TitoloSecondoRichiamo, QStringLiteral("2. Richiamo"));
    const QString sollecito = QString::fromUtf8("Malgrado i nostri solleciti, constatiamo che "
                                                "l'importo menzionato di seguito è ancora "
                                                "scoperto. ")
        + richiesta;
    ccTesti.CampoDatiSet(TestoSecondoRichiamo, sollecito);
    ccTesti.CampoDatiSet(TitoloTerzoRichiamo, QStringLiteral("3. Richiamo"));
    ccTesti.CampoDatiSet(TestoTerzoRichiamo, sollecito);
    ccTesti.CampoDatiSet(TestoChiusura, QStringLiteral("Cordiali saluti."));
    ccTesti.CampoDatiSet(TestoImportoVuoto, QStringLiteral("0.00"));
    // Copied last, so that ccTestiOri receives the full set of defaults.
    ccTestiOri = ccTesti;
}

void Richiami_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("RichiamiParam");
    c.field(creaRegistrazioniRichiami, true, "creaRegistrazioniRichiami");
    c.field(stampaIntestazionePagina, true, "stampaIntestazionePagina");
    c.field(stampaTabellaRiepilogo, true, "stampaTabellaRiepilogo");
    c.xml(
        [this](QDomElement& parent) {
            writeMap(parent, "ccMargini", ccMargini.GetContCampo());
            writeMap(parent, "ccTesti", ccTesti);
            writeMap(parent, "ccTestiOri", ccTestiOri);
        },
        [this](const QDomElement& parent) {
            // Works on a copy filled with the current margins: if the element is absent, the same
            // values are set back.
            ContCampo margini = ccMargini.GetContCampo();
            readMap(parent, "ccMargini", margini);
            ccMargini.SetContCampo(margini);
            readMap(parent, "ccTesti", ccTesti);
            readMap(parent, "ccTestiOri", ccTestiOri);
        });
    ParametriDlgXML::declareFields(c);
}
