/*
 * Builds the catalogue and the starting set of statement columns, and keeps an ordered list of
 * chosen columns that can be edited and stored as XML. A column is identified by its id together
 * with its group, since the same id recurs in several groups. The order of the catalogue matters
 * beyond display: adding a column walks it backwards to the nearest neighbour already in the list
 * and inserts after that. Reading XML bypasses this and keeps the stored order.
 */
#include "kivapp/contbase/periodseries/listacolonnereport.h"

#include <QDomDocument>
#include <QDomElement>

#include <vector>

namespace {

using C = ColonnaReport;

struct VoceLista
{
    const char* id;
    const char* gruppo;
};

// Visibility follows from the id alone, whatever the group; the "DIFF" test also catches the
// "DIFFPERC" ids.
void aggiungi(
    std::list<ColonnaReport>& lista, const char* id, const char* gruppo, const LangModule* lingua)
{
    const QString testo = QLatin1String(id);
    // Account groups, the opening percentage and every difference start hidden.
    const bool visibile = testo != QLatin1String(C::COL_VIRTUAL_ACCOUNTGROUP)
        && testo != QLatin1String(C::COL_ACTUAL_OPENING_ROWPERCENTAGE)
        && !testo.contains(QLatin1String("DIFF"));
    lista.push_back(C::CreaColonna(testo, QLatin1String(gruppo), lingua, visibile));
}

} // namespace

ListaColonneReport::ListaColonneReport() = default;

void ListaColonneReport::InitValues()
{
    ParametriDlgXML::InitValues();
    listaColonne.clear();
}

// The sequence decides where ColonnaAggiungi puts a column, so moving an id here also moves later
// insertions.
std::list<ColonnaReport> ListaColonneReport::CreaListaCompletaColonne(
    bool multiValuta, const LangModule* lingua)
{
    std::list<ColonnaReport> out;
    for (const char* id :
        { C::COL_VIRTUAL_ACCOUNT, C::COL_VIRTUAL_ACCOUNTGROUP, C::COL_VIRTUAL_DESCRIPTION })
        aggiungi(out, id, C::GR_BALANCE, lingua);
    if (multiValuta) {
        aggiungi(out, C::COL_VIRTUAL_CURRENCY, C::GR_BALANCE, lingua);
        aggiungi(out, C::COL_ACTUAL_FOREIGNCURRENCY, C::GR_BALANCE, lingua);
    }
    for (const char* id : { C::COL_ACTUAL, C::COL_ACTUAL_ROWPERCENTAGE, C::COL_ACTUAL_OPENING,
             C::COL_ACTUAL_OPENING_ROWPERCENTAGE, C::COL_ACTUAL_PREVPERIOD,
             C::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, C::COL_ACTUAL_DIFF_PREVPERIOD,
             C::COL_ACTUAL_DIFFPERC_PREVPERIOD, C::COL_ACTUAL_PREVYEAR,
             C::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE, C::COL_ACTUAL_DIFF_PREVYEAR,
             C::COL_ACTUAL_DIFFPERC_PREVYEAR, C::COL_ACTUAL_PREV2YEARS,
             C::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, C::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS,
             C::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS, C::COL_BUDGET, C::COL_BUDGET_DIFF_ACTUAL,
             C::COL_BUDGET_DIFFPERC_ACTUAL, C::COL_BUDGET_PREVPERIOD, C::COL_BUDGET_DIFF_PREVPERIOD,
             C::COL_BUDGET_DIFFPERC_PREVPERIOD, C::COL_BUDGET_PREVYEAR, C::COL_BUDGET_DIFF_PREVYEAR,
             C::COL_BUDGET_DIFFPERC_PREVYEAR })
        aggiungi(out, id, C::GR_BALANCE, lingua);
    // This group has its own order, with the budget right after the actual values it is compared
    // with. It has no ACTUAL_OPENING columns, but ends with ACTUAL_YTD, which BALANCE lacks.
    for (const char* id : { C::COL_VIRTUAL_ACCOUNT, C::COL_VIRTUAL_ACCOUNTGROUP,
             C::COL_VIRTUAL_DESCRIPTION, C::COL_ACTUAL, C::COL_ACTUAL_ROWPERCENTAGE, C::COL_BUDGET,
             C::COL_BUDGET_DIFF_ACTUAL, C::COL_BUDGET_DIFFPERC_ACTUAL, C::COL_ACTUAL_PREVPERIOD,
             C::COL_ACTUAL_PREVPERIOD_ROWPERCENTAGE, C::COL_ACTUAL_DIFF_PREVPERIOD,
             C::COL_ACTUAL_DIFFPERC_PREVPERIOD, C::COL_BUDGET_PREVPERIOD,
             C::COL_BUDGET_DIFF_PREVPERIOD, C::COL_BUDGET_DIFFPERC_PREVPERIOD,
             C::COL_ACTUAL_PREVYEAR, C::COL_ACTUAL_PREVYEAR_ROWPERCENTAGE,
             C::COL_ACTUAL_DIFF_PREVYEAR, C::COL_ACTUAL_DIFFPERC_PREVYEAR, C::COL_BUDGET_PREVYEAR,
             C::COL_BUDGET_DIFF_PREVYEAR, C::COL_BUDGET_DIFFPERC_PREVYEAR, C::COL_ACTUAL_PREV2YEARS,
             C::COL_ACTUAL_PREV2YEARS_ROWPERCENTAGE, C::COL_ACTUAL_PREVYEAR_DIFF_PREV2YEARS,
             C::COL_ACTUAL_PREVYEAR_DIFFPERC_PREV2YEARS, C::COL_ACTUAL_YTD })
        aggiungi(out, id, C::GR_PL, lingua);
    aggiungi(out, C::COL_VIRTUAL_DESCRIPTION, C::GR_NOTES, lingua);
    return out;
}

// These columns are all visible, as they do not pass through aggiungi; the budget column is added
// to the PL group only.
std::list<ColonnaReport> ListaColonneReport::CreaListaInizialeColonne(
    bool multiValuta, bool budget, const LangModule* lingua)
{
    std::vector<VoceLista> voci = { { C::COL_VIRTUAL_DESCRIPTION, C::GR_BALANCE } };
    if (multiValuta) {
        voci.push_back({ C::COL_VIRTUAL_CURRENCY, C::GR_BALANCE });
        voci.push_back({ C::COL_ACTUAL_FOREIGNCURRENCY, C::GR_BALANCE });
    }
    voci.push_back({ C::COL_ACTUAL, C::GR_BALANCE });
    voci.push_back({ C::COL_VIRTUAL_DESCRIPTION, C::GR_PL });
    voci.push_back({ C::COL_ACTUAL, C::GR_PL });
    if (budget)
        voci.push_back({ C::COL_BUDGET, C::GR_PL });
    voci.push_back({ C::COL_VIRTUAL_DESCRIPTION, C::GR_NOTES });
    std::list<ColonnaReport> out;
    for (const VoceLista& v : voci)
        out.push_back(C::CreaColonna(QLatin1String(v.id), QLatin1String(v.gruppo), lingua, true));
    return out;
}

// Needs an exact match of both id and group; the first match wins and end() means absent. Through
// this overload the found column can be changed.
std::list<ColonnaReport>::iterator ListaColonneReport::trova(
    const QString& id, const QString& gruppo)
{
    for (auto it = listaColonne.begin(); it != listaColonne.end(); ++it)
        if (it->idColonna == id && it->grColonna == gruppo)
            return it;
    return listaColonne.end();
}

// Must match in the same way as the overload above, or existence checks and edits would disagree.
std::list<ColonnaReport>::const_iterator ListaColonneReport::trova(
    const QString& id, const QString& gruppo) const
{
    for (auto it = listaColonne.begin(); it != listaColonne.end(); ++it)
        if (it->idColonna == id && it->grColonna == gruppo)
            return it;
    return listaColonne.end();
}

// Fills in only the id and group of the result. An empty id tells the caller that nothing was
// found, as for ids outside the catalogue such as table columns.
ColonnaReport ListaColonneReport::ColonnaCercaPrecedente(const ColonnaReport& colonna) const
{
    ColonnaReport out;
    // The currency columns are asked for in every case, or they could not be located here. Only
    // ids and groups are compared, so no language module is needed.
    const std::list<ColonnaReport> catalogo = CreaListaCompletaColonne(true, nullptr);
    auto it = catalogo.begin();
    while (it != catalogo.end()
        && !(it->idColonna == colonna.idColonna && it->grColonna == colonna.grColonna))
        ++it;
    if (it == catalogo.end())
        return out;
    // With VIRTUAL_DESCRIPTION and ACTUAL of BALANCE in the list, ACTUAL_PREVYEAR steps back over
    // the PREVPERIOD, OPENING and ROWPERCENTAGE entries and stops at ACTUAL. The walk does not end
    // at a group border, so a PL column can be placed after one of BALANCE.
    while (it != catalogo.begin()) {
        --it;
        if (trova(it->idColonna, it->grColonna) != listaColonne.end()) {
            out.idColonna = it->idColonna;
            out.grColonna = it->grColonna;
            break;
        }
    }
    return out;
}

bool ListaColonneReport::ColonnaAggiungi(const ColonnaReport& colonna)
{
    const auto presente = trova(colonna.idColonna, colonna.grColonna);
    // For a pair already present only the visibility is taken over; its texts, colours and
    // position stay. The result tells whether the list changed.
    if (presente != listaColonne.end()) {
        const bool cambia = presente->visibile != colonna.visibile;
        presente->visibile = colonna.visibile;
        return cambia;
    }
    // The account column goes to the head of the whole list, whatever its group, without a look at
    // the catalogue.
    if (colonna.idColonna == QLatin1String(C::COL_VIRTUAL_ACCOUNT)) {
        listaColonne.push_front(colonna);
        return true;
    }
    const ColonnaReport precedente = ColonnaCercaPrecedente(colonna);
    auto dopo = listaColonne.end();
    if (!precedente.idColonna.isEmpty())
        dopo = trova(precedente.idColonna, precedente.grColonna);
    // This test must come first, since std::next on end() is undefined.
    if (dopo == listaColonne.end())
        listaColonne.push_back(colonna);
    else
        listaColonne.insert(std::next(dopo), colonna);
    return true;
}

bool ListaColonneReport::ColonnaEsiste(const QString& id, const QString& gruppo) const
{
    return trova(id, gruppo) != listaColonne.end();
}

bool ListaColonneReport::ColonnaElimina(const QString& id, const QString& gruppo)
{
    const auto it = trova(id, gruppo);
    if (it == listaColonne.end())
        return false;
    listaColonne.erase(it);
    return true;
}

bool ListaColonneReport::ColonnaVisibile(const QString& id, const QString& gruppo) const
{
    const auto it = trova(id, gruppo);
    // An absent column counts as hidden.
    return it != listaColonne.end() && it->visibile;
}

QDomNode ListaColonneReport::ToXml() const
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("datiColonneReport"));
    doc.appendChild(root);
    QDomElement lista = doc.createElement(QStringLiteral("listaColonneReport"));
    root.appendChild(lista);
    // The column nodes belong to other documents, so deep copies are imported before they are
    // appended.
    for (const ColonnaReport& c : listaColonne)
        lista.appendChild(doc.importNode(c.ToXml(), true));
    const QDomNode comuni = ParametriDlgXML::ToXml();
    if (!comuni.isNull())
        root.appendChild(doc.importNode(comuni, true));
    return root;
}

void ListaColonneReport::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // Accepts either the parent of the element or the element itself.
    QDomNode e = node.firstChildElement(QStringLiteral("datiColonneReport"));
    if (e.isNull())
        e = node;
    // Cleared before the list element is looked up: a node without one leaves the list empty,
    // while a null node leaves it untouched.
    listaColonne.clear();
    const QDomElement lista = e.firstChildElement(QStringLiteral("listaColonneReport"));
    if (lista.isNull())
        return;
    // Every node from the first column on gives a column, as stored.
    for (QDomNode n = lista.firstChildElement(QStringLiteral("colonna")); !n.isNull();
         n = n.nextSibling()) {
        // A fresh column for each node, so a child missing in one does not take its value from the
        // node before. Appending directly also keeps duplicates.
        ColonnaReport c;
        c.FromXml(n);
        listaColonne.push_back(c);
    }
}
