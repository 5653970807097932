// Reads the rows of a table with a section-code column and an options
// column into a report item tree, and prints the top of the tree. A stack
// of open items follows the codes: "*" titles close everything, "**" and
// "***" close what is deeper, any other code opens a section beside the
// open one, "#X" hides the rows up to the next code, and rows join the
// innermost open item. Any sequence of codes gives a tree. Report engines
// derive from it and override the two factories. GUI thread only.
#pragma once

#include <QList>

class IReportItem;
class KDTabDati;
class ParametriReport;
class TipoRiga;

namespace Report {
class CssStyleSheet;
class INode;
} // namespace Report

class ReportSezioni
{
public:
    ReportSezioni(int ncdSezione, int ncdOpzioni);
    virtual ~ReportSezioni() = default;

    // The caller owns the item; ownership of the parameters passes to it
    // (a null answer leaves them with the caller).
    // Without parameters: a section opened by the reader, with empty ones.
    virtual IReportItem* CreaReportItem(int riga, ParametriReport* parametri, IReportItem* parent);
    // The caller owns the result.
    virtual ParametriReport* CreaParametroRiga(const TipoRiga& riga, int nrRiga);
    // Builds below the root without clearing it; false for a null table or root.
    virtual bool LeggiRighe(KDTabDati* tabella, IReportItem* root);
    // Prints the root's printed children into the node.
    virtual bool Stampa(Report::INode& node, IReportItem* root, Report::CssStyleSheet& stile);

    // Appends, in pre-order, every item whose section kind equals tipo.
    void TrovaSezioniPerTipo(IReportItem* item, int tipo, QList<IReportItem*>& lista);

protected:
    int ncdSezione;
    int ncdOpzioni;
};
