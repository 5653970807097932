/*
 * Builds the description of a report column from its id and converts it to and from XML.
 * CreaColonna starts from placeholder headings, looks the id up in a constant catalogue and copies
 * the name, headings, style classes and column offset found there; free-text columns are handled
 * before that lookup. The offset depends on whether the column belongs to a balance or to another
 * group. The result names a series and an offset rather than a finished column:
 * CalcolaSeriePeriodi later adds the first column of the series to get the real number. ToXml and
 * FromXml use the same tag names and have to be changed together.
 */
#include "kivapp/contbase/periodseries/colonnareport.h"

#include "kivapp/contbase/report/stilireport.h"
#include "system/langmodule.h"
#include "system/xmlserialiser.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>

#include <initializer_list>

namespace {

using S = StiliReport;

// Written into a heading line that is to have no text, which sets it apart from a line that is
// simply empty.
constexpr const char* nessuna = "<none>";
// Default first heading, which stays in place when the id is not in the catalogue.
constexpr const char* nomeColonnaSegnaposto = "<columnname>";
// Default third heading, replaced by the "none" marker on columns that show no period.
constexpr const char* periodoSegnaposto = "<period>";

// One catalogue entry. The entries are filled by position, so moving or inserting a field here
// means changing every entry of the table.
struct VoceCatalogo
{
    // The column id, compared in full by cercaVoce.
    const char* id;
    // Copied to gr2Colonna, the second grouping of the column.
    const char* tipo;
    // English source text of the column's name. It is stored untranslated, because the language is
    // known only when CreaColonna is called.
    const char* nome;
    // Null: no first header line.
    const char* intestazione;
    // False for differences, percentages and virtual columns: they show no period, and CreaColonna
    // then also sets the third heading to "none".
    bool testoPeriodo;
    // An initializer_list does not own its elements. It works here because the catalogue is a
    // constant at namespace level, whose lists live as long as the program; an entry built at run
    // time and kept would point to elements that no longer exist.
    std::initializer_list<const char*> classi;
    // Offset used when the column is in the GR_BALANCE group. The main amounts have 3 here and 4
    // in the next field, differences 0 and 2, and their percentages 1 and 3.
    int incrementoBilancio;
    // Offset used for the other groups. The opening has the same offset in both fields, and
    // virtual columns have -1 in both because they take no amount from a series.
    int incrementoAltri;
};

// The English texts are translated at run time in the context "ColonnaReport".
const VoceCatalogo catalogo[] = {
    { ColonnaReport::COL_VIRTUAL_ACCOUNT, ColonnaReport::GR2_COLVIRTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Account"), nullptr, false, { S::CLASS_ACCOUNTNR }, -1,
        -1 },
    { ColonnaReport::COL_VIRTUAL_ACCOUNTGROUP, ColonnaReport::GR2_COLVIRTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Account/Group"), nullptr, false, { S::CLASS_ACCOUNTNR },
        -1, -1 },
    { ColonnaReport::COL_VIRTUAL_DESCRIPTION, ColonnaReport::GR2_COLVIRTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Description"), nullptr, false, { S::CLASS_DESCRIPTION },
        -1, -1 },
    { ColonnaReport::COL_VIRTUAL_CURRENCY, ColonnaReport::GR2_COLVIRTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Currency"), nullptr, false, { S::CLASS_DESCRIPTION },
        -1, -1 },
    { ColonnaReport::COL_ACTUAL, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Current"), nullptr, true, { S::CLASS_ACTUAL_AMOUNT }, 3,
        4 },
    { ColonnaReport::COL_ACTUAL_ROWPERCENTAGE, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "% Current (% of total row)"),
        QT_TRANSLATE_NOOP("ColonnaReport", "%"), false, { S::CLASS_ACTUAL_PERC }, 6, 7 },
    { ColonnaReport::COL_ACTUAL_FOREIGNCURRENCY, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Amount in account currency"),
        QT_TRANSLATE_NOOP("ColonnaReport", "Acc. CY"), true,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_FOREIGN }, 3, 4 },
    { ColonnaReport::COL_ACTUAL_OPENING, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Opening"), nullptr, true,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_OPENING }, 0, 0 },
    { ColonnaReport::COL_ACTUAL_OPENING_ROWPERCENTAGE, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "% Opening"), QT_TRANSLATE_NOOP("ColonnaReport", "%"),
        false, { S::CLASS_ACTUAL_PERC, S::CLASS_OPENING }, 5, 5 },
    { ColonnaReport::COL_ACTUAL_PREVPERIOD, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Previous (period)"), nullptr, true,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUS }, 3, 4 },
    { ColonnaReport::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "% Previous"), QT_TRANSLATE_NOOP("ColonnaReport", "%"),
        false, { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUS }, 6, 7 },
    { ColonnaReport::COL_ACTUAL_DIFF_PREVPERIOD, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Current - Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1"), false,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUS, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_ACTUAL_DIFFPERC_PREVPERIOD, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Current - Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "%\u00b1"), false,
        { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUS, S::CLASS_DIFFERENCE }, 1, 3 },
    { ColonnaReport::COL_ACTUAL_PREVYEAR, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "Previous Year"), nullptr, true,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUSYEAR }, 3, 4 },
    { ColonnaReport::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "% Previous Year"),
        QT_TRANSLATE_NOOP("ColonnaReport", "%"), false,
        { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUSYEAR }, 6, 7 },
    { ColonnaReport::COL_ACTUAL_DIFF_PREVYEAR, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Current - Previous Year"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1"), false,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUSYEAR, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_ACTUAL_DIFFPERC_PREVYEAR, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Current - Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "%\u00b1"), false,
        { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUSYEAR, S::CLASS_DIFFERENCE }, 1, 3 },
    { ColonnaReport::COL_ACTUAL_PREV2YEARS, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "-2 Years"), nullptr, true,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUS2YEARS }, 3, 4 },
    { ColonnaReport::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "% -2 Years"), QT_TRANSLATE_NOOP("ColonnaReport", "%"),
        false, { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUS2YEARS }, 6, 7 },
    { ColonnaReport::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Previous Year - 2 Years"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1"), false,
        { S::CLASS_ACTUAL_AMOUNT, S::CLASS_PREVIOUS2YEARS, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "%\u00b1 Previous Year - 2 Years"),
        QT_TRANSLATE_NOOP("ColonnaReport", "%\u00b1"), false,
        { S::CLASS_ACTUAL_PERC, S::CLASS_PREVIOUS2YEARS, S::CLASS_DIFFERENCE }, 1, 3 },
    { ColonnaReport::COL_ACTUAL_YTD, ColonnaReport::GR2_ACTUAL,
        QT_TRANSLATE_NOOP("ColonnaReport", "YTD (Year To Date)"),
        QT_TRANSLATE_NOOP("ColonnaReport", "YTD"), true, { S::CLASS_ACTUAL_AMOUNT, S::CLASS_YTD },
        3, 4 },
    { ColonnaReport::COL_BUDGET, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "Budget (Current Period)"),
        QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true, { S::CLASS_BUDGET_AMOUNT }, 3, 4 },
    { ColonnaReport::COL_BUDGET_DIFF_ACTUAL, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Current - Budget"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Budget"), false,
        { S::CLASS_BUDGET_AMOUNT, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_BUDGET_DIFFPERC_ACTUAL, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Current - Budget"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Budget"), false,
        { S::CLASS_BUDGET_PERC, S::CLASS_DIFFERENCE }, 1, 3 },
    { ColonnaReport::COL_BUDGET_PREVPERIOD, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "Budget Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true,
        { S::CLASS_BUDGET_AMOUNT, S::CLASS_PREVIOUS }, 3, 4 },
    { ColonnaReport::COL_BUDGET_DIFF_PREVPERIOD, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Previous - Budget Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Previous"), false,
        { S::CLASS_BUDGET_AMOUNT, S::CLASS_PREVIOUS, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_BUDGET_DIFFPERC_PREVPERIOD, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Previous - Budget Previous"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1% Previous"), false,
        { S::CLASS_BUDGET_PERC, S::CLASS_PREVIOUS, S::CLASS_DIFFERENCE }, 1, 3 },
    { ColonnaReport::COL_BUDGET_PREVYEAR, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "Previous Year's Budget"),
        QT_TRANSLATE_NOOP("ColonnaReport", "Budget"), true,
        { S::CLASS_BUDGET_AMOUNT, S::CLASS_PREVIOUSYEAR }, 3, 4 },
    { ColonnaReport::COL_BUDGET_DIFF_PREVYEAR, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Previous Year - Budget Prev.Year"),
        QT_TRANSLATE_NOOP("ColonnaReport", "\u00b1 Budget"), false,
        { S::CLASS_BUDGET_AMOUNT, S::CLASS_PREVIOUSYEAR, S::CLASS_DIFFERENCE }, 0, 2 },
    { ColonnaReport::COL_BUDGET_DIFFPERC_PREVYEAR, ColonnaReport::GR2_BUDGET,
        QT_TRANSLATE_NOOP("ColonnaReport", "%\u00b1 Previous Year - Budget Prev.Year"),
        QT_TRANSLATE_NOOP("ColonnaReport", "% Budget"), false,
        { S::CLASS_BUDGET_PERC, S::CLASS_PREVIOUSYEAR, S::CLASS_DIFFERENCE }, 1, 3 },
};

// Searches the catalogue from the start and returns a pointer into it, which the caller must not
// delete, or null for an unknown id.
const VoceCatalogo* cercaVoce(const QString& id)
{
    for (const VoceCatalogo& voce : catalogo)
        if (id == QLatin1String(voce.id))
            return &voce;
    return nullptr;
}

// Creates an element with the value as its text. An empty value gives an element with no text
// node, so the tag is present in the XML either way.
QDomElement testo(QDomDocument& doc, const char* nome, const QString& valore)
{
    QDomElement e = doc.createElement(QLatin1String(nome));
    if (!valore.isEmpty())
        e.appendChild(doc.createTextNode(valore));
    return e;
}

} // namespace

ColonnaReport::ColonnaReport() = default;

// Describes a column by its series and its offset there. The real column number is not known yet;
// CalcolaSeriePeriodi::ColonneAggiornaProprieta works it out as primaColonna plus the offset.
ColonnaReport::ColonnaReport(int serie, int incremento, bool visibile)
    : idSerie(serie)
    , ncdIncrPeriodo(incremento)
    , visibile(visibile)
{
}

// Describes a column whose number is already known, such as the fixed columns at the front of a
// view. In ncd(ncd) the outer name is the member and the inner one the parameter.
ColonnaReport::ColonnaReport(int ncd, bool visibile)
    : ncd(ncd)
    , visibile(visibile)
{
}

// Translates with the given language module or, without one, with the application's translator.
// The context is the one used by the QT_TRANSLATE_NOOP marks in the catalogue; a different context
// here would leave the texts in English.
QString ColonnaReport::GetTranslation(const char* testo, const LangModule* lingua)
{
    if (lingua)
        return lingua->translate("ColonnaReport", testo, nullptr);
    return QCoreApplication::translate("ColonnaReport", testo, nullptr, -1);
}

// Creates the column for an id within a report group. Three outcomes are possible: a free-text
// column, a catalogue column, or, for an unknown id, a column with the placeholder headings and no
// translated name. The caller gets no error in the last case.
ColonnaReport ColonnaReport::CreaColonna(
    const QString& id, const QString& gruppo, const LangModule* lingua, bool visibile)
{
    ColonnaReport c;
    c.visibile = visibile;
    c.idColonna = id;
    c.grColonna = gruppo;
    c.stampaSoloTotale = false;
    // The id itself is the first style class. The class for a moment or a span of time follows,
    // depending on the group, and then those of the catalogue.
    c.listaClassi.append(id);
    c.intestazione1 = QLatin1String(nomeColonnaSegnaposto);
    c.intestazione2 = QLatin1String(nessuna);
    c.intestazione3 = QLatin1String(periodoSegnaposto);
    // A balance shows amounts at a date and profit and loss shows amounts over a period; this
    // decides the class here and the offset at the end. A group that is neither gets no time class
    // and takes the offset of the other groups.
    const bool bilancio = gruppo == QLatin1String(GR_BALANCE);
    if (bilancio)
        c.listaClassi.append(QLatin1String(S::CLASS_INSTANT));
    else if (gruppo == QLatin1String(GR_PL))
        c.listaClassi.append(QLatin1String(S::CLASS_DURATION));

    // Text columns are recognised by their prefix, since the rest of the id is free and cannot be
    // listed in a catalogue. What follows the prefix becomes the name: the prefix plus "Notes"
    // gives "Notes", and the bare prefix uses the whole id.
    if (id.startsWith(QLatin1String(COL_TEXT))) {
        const QString resto = id.mid(int(qstrlen(COL_TEXT)));
        c.nomeColonna = resto.isEmpty() ? id : resto;
        c.gr2Colonna = QLatin1String(GR2_COLTEXT);
        // A text column has no amounts and so no period to show. The method returns here, leaving
        // the offset at its default.
        c.visualizzaTestoPeriodo = false;
        c.intestazione3 = QLatin1String(nessuna);
        return c;
    }
    const VoceCatalogo* voce = cercaVoce(id);
    // The column returned at this point still has its id, group, visibility and classes.
    if (!voce)
        return c;
    c.nomeColonna = GetTranslation(voce->nome, lingua);
    c.gr2Colonna = QLatin1String(voce->tipo);
    // An entry without a heading of its own replaces the column name placeholder with the "none"
    // marker; it does not leave the placeholder in place.
    c.intestazione1
        = voce->intestazione ? GetTranslation(voce->intestazione, lingua) : QLatin1String(nessuna);
    if (!voce->testoPeriodo) {
        c.visualizzaTestoPeriodo = false;
        c.intestazione3 = QLatin1String(nessuna);
    }
    for (const char* classe : voce->classi)
        c.listaClassi.append(QLatin1String(classe));
    // COL_ACTUAL gets offset 3 in a balance, the closing amount, and offset 4 in profit and loss,
    // the movement.
    c.ncdIncrPeriodo = bilancio ? voce->incrementoBilancio : voce->incrementoAltri;
    return c;
}

// Writes the column as a "colonna" element with one child per field and a nested list of classes.
// The segment texts are not written; ColonneAggiornaProprieta sets them again from the series.
QDomNode ColonnaReport::ToXml() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("colonna"));
    doc.appendChild(root);
    // True is written as "1" and false as an empty element, not as "0".
    const auto flag = [](bool b) { return b ? QStringLiteral("1") : QString(); };
    root.appendChild(testo(doc, "idColonna", idColonna));
    root.appendChild(testo(doc, "grColonna", grColonna));
    root.appendChild(testo(doc, "gr2Colonna", gr2Colonna));
    root.appendChild(testo(doc, "idSerie", QString::number(idSerie)));
    root.appendChild(testo(doc, "ncd", QString::number(ncd)));
    root.appendChild(testo(doc, "ncdIncrPeriodo", QString::number(ncdIncrPeriodo)));
    root.appendChild(testo(doc, "visibile", flag(visibile)));
    root.appendChild(testo(doc, "visualizzaTestoPeriodo", flag(visualizzaTestoPeriodo)));
    root.appendChild(testo(doc, "stampaSoloTotale", flag(stampaSoloTotale)));
    root.appendChild(testo(doc, "nomeColonna", nomeColonna));
    root.appendChild(testo(doc, "intestazione1", intestazione1));
    root.appendChild(testo(doc, "intestazione2", intestazione2));
    root.appendChild(testo(doc, "intestazione3", intestazione3));
    root.appendChild(testo(doc, "intestazionePeriodo", intestazionePeriodo));
    root.appendChild(testo(doc, "coloreSfondo", coloreSfondo));
    root.appendChild(testo(doc, "coloreTesto", coloreTesto));
    // The classes get an element each inside listaClassi, in list order, so the id stays first.
    QDomElement classi = doc.createElement(QStringLiteral("listaClassi"));
    for (const QString& classe : listaClassi)
        classi.appendChild(testo(doc, "classe", classe));
    root.appendChild(classi);
    return root;
}

// Reads the fields written by ToXml into this object. A null node changes nothing.
void ColonnaReport::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // Accepts either a parent that contains a "colonna" element or that element itself. If the
    // child is missing, the node passed in is taken to be the column.
    const QDomElement figlio = node.firstChildElement(QStringLiteral("colonna"));
    const QDomNode e = figlio.isNull() ? node : QDomNode(figlio);
    XmlSerialiser::XmlToQString(e, QStringLiteral("idColonna"), idColonna);
    XmlSerialiser::XmlToQString(e, QStringLiteral("grColonna"), grColonna);
    XmlSerialiser::XmlToQString(e, QStringLiteral("gr2Colonna"), gr2Colonna);
    XmlSerialiser::XmlToi(e, QStringLiteral("idSerie"), idSerie);
    XmlSerialiser::XmlToi(e, QStringLiteral("ncd"), ncd);
    XmlSerialiser::XmlToi(e, QStringLiteral("ncdIncrPeriodo"), ncdIncrPeriodo);
    XmlSerialiser::XmlToBool(e, QStringLiteral("visibile"), visibile);
    XmlSerialiser::XmlToBool(e, QStringLiteral("visualizzaTestoPeriodo"), visualizzaTestoPeriodo);
    XmlSerialiser::XmlToBool(e, QStringLiteral("stampaSoloTotale"), stampaSoloTotale);
    XmlSerialiser::XmlToQString(e, QStringLiteral("nomeColonna"), nomeColonna);
    XmlSerialiser::XmlToQString(e, QStringLiteral("intestazione1"), intestazione1);
    XmlSerialiser::XmlToQString(e, QStringLiteral("intestazione2"), intestazione2);
    XmlSerialiser::XmlToQString(e, QStringLiteral("intestazione3"), intestazione3);
    XmlSerialiser::XmlToQString(e, QStringLiteral("intestazionePeriodo"), intestazionePeriodo);
    XmlSerialiser::XmlToQString(e, QStringLiteral("coloreSfondo"), coloreSfondo);
    XmlSerialiser::XmlToQString(e, QStringLiteral("coloreTesto"), coloreTesto);
    // If the list element is missing, classi is null and so is its first child, so the loop does
    // not run. The classes are read in document order and elements without text are dropped.
    const QDomElement classi = e.firstChildElement(QStringLiteral("listaClassi"));
    for (QDomElement c = classi.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        if (!c.text().isEmpty())
            listaClassi.append(c.text());
}
