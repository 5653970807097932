#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/strurigheestrai.h"
#include "base/values/strucampichiavisort.h"

#include <QMap>
#include <QString>

class QDomElement;

// One condition of a row extraction: the column tested, the comparison, the
// text compared (internal form) with its options, and the operator that joins
// its rows to those of the conditions before it. A value type, stored as its
// own XML element; InitValues resets only the common fields. Comparisons and
// operators outside their ranges are kept as read.
class EstraiRighe_Condizione : public ParametriDlgXML
{
public:
    using tipiConfronto = StruRigheEstrai::tipiConfronto;
    enum tipiOperatore : int {
        operatoreNessuno = 0,
        operatoreAnd = 1,
        operatoreOr = 2,
        // Takes the rows of its condition out of the result so far.
        operatoreNot = 3
    };

    EstraiRighe_Condizione();

    // Translated; empty outside 1 to 12.
    static QString GetTipoConfronto(int tipo);
    // Empty for none and outside 0 to 3.
    static QString GetTipoOperatore(int operatore);

    bool CondizioneVera(const QString& valore) const;
    // The row-list filter that applies this condition's rule.
    StruRigheEstrai GetStruRigheEstrai(bool righeSelezionate = false) const;

    int campoChiave = 0;
    int tipoConfronto = StruRigheEstrai::nessunConfronto;
    int tipoOperatore = operatoreNessuno;
    QString testoConfronto;
    bool invertResult = false;
    // The stored element keeps this spelling.
    bool findCaseInsenstive = true;
    bool findWord = false;
    bool confrontoNumerico = false;

protected:
    void declareFields(ParametriDlgFields& c) override;
};

// The parameters of extracting and sorting rows, kept as favourites: the
// source table, whether only the selected rows take part, whether a total
// row is added, the numbered conditions and the ten sort slots. Reading
// numbers the conditions 0, 1, 2 ... in stored order; the first ten items of
// each sort list are read.
class EstraiRighe_Parametri : public ParametriDlgXML
{
public:
    EstraiRighe_Parametri();

    // Empties the conditions and resets the sort keys; the table, the two
    // flags and the common fields stay.
    void InitValues() override;

    bool GetCondizione(int n, EstraiRighe_Condizione& condizione) const;
    // Under the number equal to the count of conditions.
    bool AppendCondizione(const EstraiRighe_Condizione& condizione);
    bool SetCondizione(int n, const EstraiRighe_Condizione& condizione);
    // The others keep their numbers.
    bool RemoveCondizione(int n);
    // The filter of condition n; for a number without one a filter no row
    // passes.
    StruRigheEstrai GetStruRigheEstrai(int n) const;

    QMap<int, EstraiRighe_Condizione> mapCondizioni;
    int tabDatiId = -1;
    bool copiaSelezione = false;
    bool aggiungiRigaTotale = false;
    StruCampiChiaviSort struSort;

protected:
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeLists(QDomElement& parent) const;
    void readLists(const QDomElement& element);
};
