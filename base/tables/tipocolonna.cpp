/*
 * Builds, changes and stores the definition of a table column. The constructors that take names
 * start from the default column, set names and value definition, and last derive width and
 * alignment from the value type. SetColonnaParametro routes a numbered text value to a field, to
 * the value definition or to the attributes. ToXml and FromXml share their element names and have
 * to be changed together; reading rebuilds the value definition instead of restoring it in full.
 */
#include "base/tables/tipocolonna.h"

#include "base/tables/tiponomecampocrea.h"
#include "system/cdecimal.h"
#include "system/cstringconversione.h"
#include "system/cstringnumero.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>

namespace {

// Stands in when a constructor is given width 0: type 4 gets 120, while a type not listed, such as
// 0 or 6, gets 400.
int defaultWidth(int tipo)
{
    switch (tipo) {
    case 1:
    case 2:
        return 250;
    case 3:
        return 200;
    case 4:
        return 120;
    case 5:
        return 100;
    default:
        return 400;
    }
}

bool alignedRight(int tipo)
{
    return tipo >= 1 && tipo != 22 && tipo != 24;
}

struct XmlReader
{
    QDomElement element;

    void text(const QString& name, QString& value) const
    {
        XmlSerialiser::XmlToQString(element, name, value);
    }
    void boolean(const QString& name, bool& value) const
    {
        XmlSerialiser::XmlToBool(element, name, value);
    }
    void integer(const QString& name, qint32& value) const
    {
        // Starts from the current value, so the field keeps it when the read writes nothing.
        int read = value;
        XmlSerialiser::XmlToi(element, name, read);
        value = read;
    }
};

} // namespace

TipoColonna::TipoColonna(bool valid)
    : defCampo(TipoValoreCampo(0))
    , valid(valid)
{
    // The invalid column is hidden, protected and not printed, so a caller that uses a failed
    // lookup without asking IsValid() does not get a visible or editable column.
    if (!valid) {
        visibile = false;
        userProtetto = true;
        diSistema = true;
        diSistemaProtetto = true;
        excludeFromPrint = true;
    }
}

// The names are taken as `nomi` gives them, without the conversion the other constructor applies.
TipoColonna::TipoColonna(const TipoNomeCampoCrea& nomi, int ncd, const TipoDefCampo& def, int larg)
    : TipoColonna(true)
{
    nrCampoDati = ncd;
    defCampo = def;
    nomeCampo = nomi.GetNomeCampo();
    csNomeCampoXML = nomi.GetNomeCampoXML();
    intestazione1 = nomi.GetIntestazione();
    descrizione = nomi.GetDescrizione();
    // Has to follow the assignment of defCampo, whose type decides the default width and the
    // alignment.
    setWidthAndAlignment(larg);
}

// Both field names get the converted form of `nome`, while heading and description keep the text
// as given.
TipoColonna::TipoColonna(const QString& nome, int ncd, const TipoDefCampo& def, int larg)
    : TipoColonna(true)
{
    nrCampoDati = ncd;
    defCampo = def;
    nomeCampo = CStringConversione::ConvertiPerNomeCampo(nome);
    csNomeCampoXML = nomeCampo;
    intestazione1 = nome;
    descrizione = nome;
    setWidthAndAlignment(larg);
}

void TipoColonna::setWidthAndAlignment(int larg)
{
    const int tipo = defCampo.tipo;
    // Only 0 asks for the default width; any other value, even a negative one, is kept.
    largUnit = larg != 0 ? larg : defaultWidth(tipo);
    // Other types are left as they are, which at construction means alignment 0.
    if (alignedRight(tipo))
        allineamento = 1;
}

// An index outside 0 to 3 reads as empty here and is ignored by the setter. These texts are not
// part of the XML form.
QString TipoColonna::GetTestoRiservato(int indice) const
{
    if (indice < 0 || indice >= NUM_TESTI_RISERVATI)
        return QString();
    return testiRiservati[indice];
}

void TipoColonna::SetTestoRiservato(int indice, const QString& testo)
{
    if (indice >= 0 && indice < NUM_TESTI_RISERVATI)
        testiRiservati[indice] = testo;
}

void TipoColonna::SetNomeCampo(const QString& nome)
{
    nomeCampo = CStringConversione::ConvertiPerNomeCampo(nome);
}

void TipoColonna::SetNomeCampoXML(const QString& nome)
{
    csNomeCampoXML = CStringConversione::ConvertiPerNomeCampo(nome);
}

// Texts become flags in two ways. Visibility, word wrap, upper case and print exclusion are on for
// any non-empty text, so "0" turns them on; the two protections are read as numbers, so "0" turns
// them off. Numbers without a case, among them COL_NRCAMPODATI, change nothing.
void TipoColonna::SetColonnaParametro(colParam parametro, const QString& valore)
{
    const int nr = parametro;
    // Attribute numbers are passed on unchanged: 101 addresses attribute 101, not the first one.
    if (nr >= COL_ATTRIBUTO) {
        SetAttribute(nr, valore);
        return;
    }
    switch (nr) {
    case COL_INTESTAZIONE1:
        intestazione1 = valore;
        break;
    case COL_INTESTAZIONE2:
        intestazione2 = valore;
        break;
    case COL_DESCRIZIONE:
        descrizione = valore;
        break;
    case COL_NOMECAMPO:
        SetNomeCampo(valore);
        break;
    case COL_NOMECAMPOXML:
        SetNomeCampoXML(valore);
        break;
    case COL_VISIBILE:
        visibile = !valore.isEmpty();
        break;
    case COL_WORDWRAP:
        wordWrap = !valore.isEmpty();
        break;
    case COL_STILENR:
        stileNr = CStringNumero::ConvToi(valore);
        break;
    case COL_DISISTEMAPROTETTO:
        diSistemaProtetto = CStringNumero::ConvToi(valore) != 0;
        break;
    case COL_VERSIONPROTETTO:
        versionProtetto = CStringNumero::ConvToi(valore) != 0;
        break;
    case COL_MAIUSCOLO:
        defCampo.maiuscolo = !valore.isEmpty();
        break;
    case COL_VALMIN:
        defCampo.SetValMin(valore);
        break;
    case COL_VALMAX:
        defCampo.SetValMax(valore);
        break;
    case COL_EXCLUDEFROMPRINT:
        excludeFromPrint = !valore.isEmpty();
        break;
    case COL_LUNMINCONTROLLO:
        defCampo.lunMinControllo = CStringNumero::ConvToi(valore);
        break;
    case COL_LUNMAX:
        defCampo.lunMax = CStringNumero::ConvToi(valore);
        break;
    case COL_FORMATO:
        formato = valore;
        break;
    case COL_LARGUNIT:
        largUnit = CStringNumero::ConvToi(valore);
        break;
    default:
        break;
    }
}

// The column keeps its own identity: names, field number, value definition and system protections
// are not copied.
void TipoColonna::SetValoriVisualizzazione(const TipoColonna& da, bool conVisibile)
{
    intestazione1 = da.intestazione1;
    intestazione2 = da.intestazione2;
    descrizione = da.descrizione;
    formato = da.formato;
    stileNr = da.stileNr;
    attributi = da.attributi;
    allineamento = da.allineamento;
    largPercentuale = da.largPercentuale;
    largUnit = da.largUnit;
    userProtetto = da.userProtetto;
    if (conVisibile)
        visibile = da.visibile;
}

QString TipoColonna::GetAttribute(int nr) const
{
    // Starts empty, so an attribute for which no value is written reads as the empty text.
    QString valore;
    attributi.CampoDatiGet(nr, valore);
    return valore;
}

void TipoColonna::SetAttribute(int nr, const QString& valore)
{
    attributi.CampoDatiSet(nr, valore);
}

// Decided by the value type alone; the protection flags of the column are not consulted, so a
// caller has to check those separately.
bool TipoColonna::IsNonEditabileInTabella() const
{
    const int tipo = defCampo.tipo;
    return tipo == 7 || tipo == 20 || tipo == 21 || tipo == 23;
}

QDomElement TipoColonna::ToXml() const
{
    // A free element must keep a live owner document until it is inserted.
    static QDomDocument owner;
    QDomElement e = owner.createElement(QStringLiteral("tipoColonna"));
    // The field number is an attribute of the element, whereas the other values are child
    // elements; FromXml reads it the same way.
    e.setAttribute(QStringLiteral("nrCampoDati"), QString::number(nrCampoDati));
    XmlSerialiser::StringToXml(QStringLiteral("nomeCampo"), nomeCampo, e);
    XmlSerialiser::StringToXml(QStringLiteral("csNomeCampoXML"), csNomeCampoXML, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazione1"), intestazione1, e);
    XmlSerialiser::StringToXml(QStringLiteral("intestazione2"), intestazione2, e);
    XmlSerialiser::StringToXml(QStringLiteral("descrizione"), descrizione, e);
    XmlSerialiser::StringToXml(QStringLiteral("formato"), formato, e);
    XmlSerialiser::liToXml(QStringLiteral("allineamento"), allineamento, e);
    XmlSerialiser::BoolToXml(QStringLiteral("cancellata"), cancellata, e);
    XmlSerialiser::liToXml(QStringLiteral("defCampo"), int(defCampo.tipo), e);
    // The decimals come from the column's own field, not from the value definition. A change made
    // only through DefCampo() is therefore not stored.
    XmlSerialiser::liToXml(QStringLiteral("defCampoDecimali"), defCampoDecimali, e);
    XmlSerialiser::BoolToXml(QStringLiteral("diSistema"), diSistema, e);
    XmlSerialiser::BoolToXml(QStringLiteral("diSistemaProtetto"), diSistemaProtetto, e);
    XmlSerialiser::liToXml(QStringLiteral("largUnit"), largUnit, e);
    XmlSerialiser::BoolToXml(QStringLiteral("userProtetto"), userProtetto, e);
    XmlSerialiser::BoolToXml(QStringLiteral("versionProtetto"), versionProtetto, e);
    XmlSerialiser::BoolToXml(QStringLiteral("visibile"), visibile, e);
    XmlSerialiser::BoolToXml(QStringLiteral("wordWrap"), wordWrap, e);
    XmlSerialiser::liToXml(QStringLiteral("stileNr"), stileNr, e);
    XmlSerialiser::BoolToXml(QStringLiteral("excludeFromPrint"), excludeFromPrint, e);
    XmlSerialiser::BoolToXml(QStringLiteral("valid"), valid, e);
    XmlSerialiser::DecimalToXml(QStringLiteral("largPercentuale"), CDecimal(largPercentuale), e);
    e.appendChild(attributi.ToXml());
    return e;
}

void TipoColonna::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    XmlReader in;
    // Accepts either the parent of the element or the element itself. The child is tried first; a
    // node that is neither leaves the column unchanged.
    in.element = node.firstChildElement(QStringLiteral("tipoColonna"));
    if (in.element.isNull())
        in.element = node.toElement();
    if (in.element.isNull())
        return;

    const QString nrAttribute = QStringLiteral("nrCampoDati");
    if (in.element.hasAttribute(nrAttribute))
        nrCampoDati = in.element.attribute(nrAttribute).toInt();
    in.text(QStringLiteral("nomeCampo"), nomeCampo);
    in.text(QStringLiteral("csNomeCampoXML"), csNomeCampoXML);
    in.text(QStringLiteral("intestazione1"), intestazione1);
    in.text(QStringLiteral("intestazione2"), intestazione2);
    in.text(QStringLiteral("descrizione"), descrizione);
    in.text(QStringLiteral("formato"), formato);
    in.integer(QStringLiteral("allineamento"), allineamento);
    in.boolean(QStringLiteral("cancellata"), cancellata);
    // Starts at 0 rather than at the present type, so without a "defCampo" element the column
    // becomes type 0. The decimals differ: they keep their present value when missing.
    qint32 tipo = 0;
    in.integer(QStringLiteral("defCampo"), tipo);
    in.integer(QStringLiteral("defCampoDecimali"), defCampoDecimali);
    in.boolean(QStringLiteral("diSistema"), diSistema);
    in.boolean(QStringLiteral("diSistemaProtetto"), diSistemaProtetto);
    in.integer(QStringLiteral("largUnit"), largUnit);
    in.boolean(QStringLiteral("userProtetto"), userProtetto);
    in.boolean(QStringLiteral("versionProtetto"), versionProtetto);
    in.boolean(QStringLiteral("visibile"), visibile);
    in.boolean(QStringLiteral("wordWrap"), wordWrap);
    in.integer(QStringLiteral("stileNr"), stileNr);
    in.boolean(QStringLiteral("excludeFromPrint"), excludeFromPrint);
    in.boolean(QStringLiteral("valid"), valid);
    XmlSerialiser::XmlToDouble(in.element, QStringLiteral("largPercentuale"), largPercentuale);

    // Only the type and the decimals travel in the XML form; the rest of the
    // definition is the plain one of that type.
    defCampo = TipoDefCampo(TipoValoreCampo(tipo));
    // Must come after the new definition is assigned, since that replaces the rounding set before.
    // With type 4 and 3 decimals stored, the result is a plain type 4 definition rounding to 3;
    // limits, lengths and the upper-case flag set earlier are gone.
    defCampo.arrotonda.setDecimals(defCampoDecimali);
    attributi.FromXml(in.element.firstChildElement(QStringLiteral("ContCampo")));
}
