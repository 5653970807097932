#pragma once

#include "base/document/parametridlgxml.h"
#include "kivapp/contbase/periodseries/colonnareport.h"

#include <QString>

#include <list>

class LangModule;

// The ordered report columns of a statement: the printing order within each
// group (groups may interleave). Additions keep a column at its catalogue
// place among those already chosen and never make a second column with the
// same (id, group) pair; a list read from XML is taken as stored.
class ListaColonneReport : public ParametriDlgXML
{
public:
    ListaColonneReport();

    void InitValues() override;

    // Every column of the catalogue in catalogue order.
    static std::list<ColonnaReport> CreaListaCompletaColonne(
        bool multiValuta, const LangModule* lingua);
    // The columns of a new statement.
    static std::list<ColonnaReport> CreaListaInizialeColonne(
        bool multiValuta, bool budget, const LangModule* lingua);

    // Only id and group are set; an empty id when no catalogue predecessor
    // is in the list.
    ColonnaReport ColonnaCercaPrecedente(const ColonnaReport& colonna) const;
    // A present column only takes the new visibility (true when it changed).
    bool ColonnaAggiungi(const ColonnaReport& colonna);
    bool ColonnaEsiste(const QString& id, const QString& gruppo) const;
    bool ColonnaElimina(const QString& id, const QString& gruppo);
    bool ColonnaVisibile(const QString& id, const QString& gruppo) const;

    // Element "datiColonneReport".
    QDomNode ToXml() const override;
    // Nothing for a null node; otherwise the list is replaced by what the
    // element holds. The common fields are not read.
    void FromXml(QDomNode node) override;

    std::list<ColonnaReport> listaColonne;

private:
    std::list<ColonnaReport>::iterator trova(const QString& id, const QString& gruppo);
    std::list<ColonnaReport>::const_iterator trova(const QString& id, const QString& gruppo) const;
};
