/*
 * Translates the settings of a row extraction into row filters, and into XML and back. Each
 * condition yields one StruRigheEstrai, and EstraiRighe_Parametri passes its selected-rows flag
 * into that filter when it is asked for a condition by number. Simple fields are declared to
 * ParametriDlgFields one by one, while the conditions and sort slots go through a pair of
 * callbacks, writeLists and readLists, whose element names and order must match. A sort slot is
 * spread over four parallel lists, so the position of an item in its list is what ties a key's
 * field, direction and value kind together.
 */
#include "base/commands/estrairighe_parametri.h"

#include "base/document/parametridlgfields.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QStringList>

namespace {

// Must equal the context literal repeated in the QT_TRANSLATE_NOOP entries below, since the lookup
// at run time uses this constant; with a different text the translations would not be found and
// the English source would appear.
constexpr const char* Context = "EstraiRighe_Condizione";

// The stored lists of the sort slots: element of the list, of its items.
struct SortList
{
    const char* list;
    const char* item;
};
constexpr SortList CampoChiaveList { "campoChiaveList", "campoChiave" };
constexpr SortList AscendenteList { "ascendenteList", "ascendente" };
constexpr SortList StringNumericList { "stringNumericList", "stringNumeric" };
constexpr SortList TipoValoreCampoList { "tipoValoreCampoList", "tipoValoreCampo" };

// Never fails: text that is empty, not a decimal number or too large for an int counts as 0, so "
// 12 " gives 12 and "abc" gives 0.
int readInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// Adds one item per value, in order. An empty value still gets its element, only without a text
// node, because leaving it out would move the later slots up by one: "1", "", "1" must come back
// as slots 0 and 2 set.
void writeList(QDomElement& parent, const SortList& names, const QStringList& values)
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement list = doc.createElement(QLatin1String(names.list));
    for (const QString& value : values) {
        QDomElement item = doc.createElement(QLatin1String(names.item));
        if (!value.isEmpty())
            item.appendChild(doc.createTextNode(value));
        list.appendChild(item);
    }
    parent.appendChild(list);
}

// The array's element type picks between this overload and the next. All MaxChiavi slots are
// written, unused ones too, so that the lists stay equally long and aligned.
QStringList texts(const int* values)
{
    QStringList out;
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i)
        out << QString::number(values[i]);
    return out;
}

// Booleans as the records write them: "1", or an element without text.
QStringList texts(const bool* values)
{
    QStringList out;
    for (int i = 0; i < StruCampiChiaviSort::MaxChiavi; ++i)
        out << (values[i] ? QStringLiteral("1") : QString());
    return out;
}

// From the first item of its name on, whatever the names of the siblings.
template <typename T> void readList(const QDomElement& parent, const SortList& names, T* values)
{
    // A missing list gives a null element whose first child is null as well, so the loop does not
    // run and the values keep what the caller put there. A list shorter than MaxChiavi likewise
    // leaves the remaining slots as they were.
    const QDomElement list = parent.firstChildElement(QLatin1String(names.list));
    int i = 0;
    for (QDomElement item = list.firstChildElement(QLatin1String(names.item));
         !item.isNull() && i < StruCampiChiaviSort::MaxChiavi;
         item = item.nextSiblingElement(), ++i)
        values[i] = T(readInt(item.text()));
}

// An absent element leaves the value alone, whereas one that is present but unreadable sets it to
// 0.
void readScalar(const QDomElement& parent, const char* name, int& value)
{
    const QDomElement e = parent.firstChildElement(QLatin1String(name));
    if (!e.isNull())
        value = readInt(e.text());
}

// Tests for text, not for its meaning: the writer stores false as an element without text, so "1"
// reads as true and so would "0". An absent element leaves the value as it is.
void readScalar(const QDomElement& parent, const char* name, bool& value)
{
    const QDomElement e = parent.firstChildElement(QLatin1String(name));
    if (!e.isNull())
        value = !e.text().isEmpty();
}

// The element is written even for an empty text, which is how a false flag is stored.
void writeScalar(QDomElement& parent, const char* name, const QString& text)
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement e = doc.createElement(QLatin1String(name));
    if (!text.isEmpty())
        e.appendChild(doc.createTextNode(text));
    parent.appendChild(e);
}

} // namespace

EstraiRighe_Condizione::EstraiRighe_Condizione() = default;

QString EstraiRighe_Condizione::GetTipoConfronto(int tipo)
{
    // The macro only marks each literal for the translation tools and returns it unchanged; the
    // translation itself happens in the single call at the end, so a language change takes effect
    // on the next call.
    const char* text = nullptr;
    switch (tipo) {
    case StruRigheEstrai::uguale:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "= Equal");
        break;
    case StruRigheEstrai::diverso:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "<> Different");
        break;
    case StruRigheEstrai::maggiore:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "> Greater");
        break;
    case StruRigheEstrai::minore:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "< Less");
        break;
    case StruRigheEstrai::maggioreUguale:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", ">= Greater or equal");
        break;
    case StruRigheEstrai::minoreUguale:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "<= Less or equal");
        break;
    case StruRigheEstrai::contiene:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Contains the text");
        break;
    case StruRigheEstrai::nonContiene:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Does not contain the text");
        break;
    case StruRigheEstrai::vuoto:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Empty");
        break;
    case StruRigheEstrai::nonVuoto:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Not empty");
        break;
    case StruRigheEstrai::iniziaCon:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Starts with");
        break;
    case StruRigheEstrai::finisceCon:
        text = QT_TRANSLATE_NOOP("EstraiRighe_Condizione", "Ends with");
        break;
    default:
        return QString();
    }
    return QCoreApplication::translate(Context, text);
}

QString EstraiRighe_Condizione::GetTipoOperatore(int operatore)
{
    switch (operatore) {
    case operatoreAnd:
        // The third argument is a disambiguation, not shown to the user. It is part of the lookup
        // key, so changing its wording loses the existing translation just as changing the source
        // text would.
        return QCoreApplication::translate(Context, "And", "Both conditions are true");
    case operatoreOr:
        return QCoreApplication::translate(Context, "Or", "At least one condition is true");
    case operatoreNot:
        return QCoreApplication::translate(Context, "Not", "Invert result");
    default:
        return QString();
    }
}

// Goes through the same filter that the row extraction uses, so testing a single value and
// filtering a list follow one rule.
bool EstraiRighe_Condizione::CondizioneVera(const QString& valore) const
{
    return GetStruRigheEstrai().CondizioneVera(valore);
}

StruRigheEstrai EstraiRighe_Condizione::GetStruRigheEstrai(bool righeSelezionate) const
{
    StruRigheEstrai filtro;
    filtro.campoChiave = campoChiave;
    filtro.tipoConfronto = tipiConfronto(tipoConfronto);
    filtro.invertResult = invertResult;
    filtro.testoConfronto = testoConfronto;
    filtro.findCaseInsensitive = findCaseInsenstive;
    filtro.findWord = findWord;
    filtro.confrontoNumerico = confrontoNumerico;
    filtro.tutteRighe = false;
    filtro.righeSelezionate = righeSelezionate;
    return filtro;
}

void EstraiRighe_Condizione::declareFields(ParametriDlgFields& c)
{
    // Held in a local until the method returns, so the common fields declared by the base class at
    // the end are still declared during its lifetime.
    const auto elemento = c.element("EstraiRighe_Condizione");
    c.kept(campoChiave, "campoChiave");
    c.kept(tipoConfronto, "tipoConfronto");
    c.kept(tipoOperatore, "tipoOperatore");
    c.kept(invertResult, "invertResult");
    c.kept(testoConfronto, "testoConfronto");
    c.kept(findCaseInsenstive, "findCaseInsenstive");
    c.kept(findWord, "findWord");
    c.kept(confrontoNumerico, "confrontoNumerico");
    ParametriDlgXML::declareFields(c);
}

EstraiRighe_Parametri::EstraiRighe_Parametri() = default;

void EstraiRighe_Parametri::InitValues()
{
    mapCondizioni.clear();
    struSort = StruCampiChiaviSort();
}

// When there is no condition n, the output argument is left untouched.
bool EstraiRighe_Parametri::GetCondizione(int n, EstraiRighe_Condizione& condizione) const
{
    const auto it = mapCondizioni.constFind(n);
    if (it == mapCondizioni.constEnd())
        return false;
    condizione = it.value();
    return true;
}

bool EstraiRighe_Parametri::AppendCondizione(const EstraiRighe_Condizione& condizione)
{
    mapCondizioni.insert(mapCondizioni.size(), condizione);
    return true;
}

// Replaces the condition already stored under n, or adds one; numbers need not be consecutive.
bool EstraiRighe_Parametri::SetCondizione(int n, const EstraiRighe_Condizione& condizione)
{
    mapCondizioni.insert(n, condizione);
    return true;
}

bool EstraiRighe_Parametri::RemoveCondizione(int n)
{
    return mapCondizioni.remove(n) > 0;
}

StruRigheEstrai EstraiRighe_Parametri::GetStruRigheEstrai(int n) const
{
    const auto it = mapCondizioni.constFind(n);
    if (it == mapCondizioni.constEnd())
        return StruRigheEstrai();
    // The selected-rows flag belongs to the whole extraction, so it is handed to the filter here
    // and not stored in each condition.
    return it->GetStruRigheEstrai(copiaSelezione);
}

void EstraiRighe_Parametri::declareFields(ParametriDlgFields& c)
{
    const auto elemento = c.element("EstraiRigheParametri");
    c.kept(tabDatiId, "tabDatiId");
    c.kept(copiaSelezione, "copiaSelezione");
    c.kept(aggiungiRigaTotale, "aggiungiRigaTotale");
    // The map and the sort slots are not single values like the fields above, so they get their
    // own writer and reader. Both callbacks capture this and work directly on the members.
    c.xml([this](QDomElement& parent) { writeLists(parent); },
        [this](const QDomElement& element) { readLists(element); });
    ParametriDlgXML::declareFields(c);
}

void EstraiRighe_Parametri::writeLists(QDomElement& parent) const
{
    QDomDocument doc = parent.ownerDocument();
    QDomElement mappa = doc.createElement(QStringLiteral("mapCondizioni"));
    // Visits the conditions by ascending number but does not store the number: conditions 0, 2 and
    // 5 come back as 0, 1 and 2. The deep import makes a copy that belongs to the target document.
    for (const EstraiRighe_Condizione& condizione : mapCondizioni)
        mappa.appendChild(doc.importNode(condizione.ToXml(), true));
    parent.appendChild(mappa);

    QDomElement sort = doc.createElement(QStringLiteral("struSort"));
    writeList(sort, CampoChiaveList, texts(struSort.nrCampo));
    writeList(sort, AscendenteList, texts(struSort.ascendente));
    writeList(sort, StringNumericList, texts(struSort.alfanumerico));
    writeList(sort, TipoValoreCampoList, texts(struSort.tipoValore));
    writeScalar(sort, "sortParziale", struSort.usaIntervallo ? QStringLiteral("1") : QString());
    writeScalar(sort, "daRigaCompresa", QString::number(struSort.primaRiga));
    writeScalar(sort, "aRigaCompresa", QString::number(struSort.ultimaRiga));
    parent.appendChild(sort);
}

void EstraiRighe_Parametri::readLists(const QDomElement& element)
{
    // Emptied first, because AppendCondizione numbers by the current count: starting from zero,
    // the stored conditions become 0, 1, 2 and nothing of an earlier read is mixed in.
    mapCondizioni.clear();
    const QDomElement mappa = element.firstChildElement(QStringLiteral("mapCondizioni"));
    for (QDomElement voce = mappa.firstChildElement(); !voce.isNull();
         voce = voce.nextSiblingElement()) {
        EstraiRighe_Condizione condizione;
        condizione.FromXml(voce);
        AppendCondizione(condizione);
    }

    // Reset before the check for the element, so that settings stored without sort keys end with
    // the defaults and not with the keys held before. Slots and scalars that the element lacks
    // keep these defaults too.
    struSort = StruCampiChiaviSort();
    const QDomElement sort = element.firstChildElement(QStringLiteral("struSort"));
    if (sort.isNull())
        return;
    readList(sort, CampoChiaveList, struSort.nrCampo);
    readList(sort, AscendenteList, struSort.ascendente);
    readList(sort, StringNumericList, struSort.alfanumerico);
    readList(sort, TipoValoreCampoList, struSort.tipoValore);
    readScalar(sort, "sortParziale", struSort.usaIntervallo);
    readScalar(sort, "daRigaCompresa", struSort.primaRiga);
    readScalar(sort, "aRigaCompresa", struSort.ultimaRiga);
}
