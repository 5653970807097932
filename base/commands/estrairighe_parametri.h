#pragma once

#include "base/document/parametridlgxml.h"
#include "base/tables/strucampichiavisort.h"

#include <QMap>
#include <QString>

class QDomElement;

// One condition of a row extraction: the field, the comparison (the numbers
// of StruRigheEstrai, 1 equal), how it joins the others (1 and) and the text
// compared, in internal form.
class EstraiRighe_Condizione
{
public:
    // The bits of `flags`.
    enum Flag : int {
        FlagInverti = 0x1,
        FlagMaiuscoleIgnora = 0x2,
        FlagParolaIntera = 0x4,
        FlagNumerico = 0x8,
    };

    int colonna = 0;
    int tipoConfronto = 1;
    int operatore = 1;
    QString testo;
    int flags = 0;
};

// The parameters of extracting and sorting rows, kept as favourites: the
// source table, whether only the selected rows take part, the numbered
// conditions and up to ten sort keys. Stored conditions and keys beyond the
// limits are not read.
class EstraiRighe_Parametri : public ParametriDlgXML
{
public:
    static constexpr int MaxCondizioni = 100;

    EstraiRighe_Parametri();

    void InitValues() override;
    // At the index after the highest one.
    void AppendCondizione(const EstraiRighe_Condizione& condizione);
    void ClearCondizioni() { condizioni.clear(); }

    int idTabella;
    bool copiaSelezione;
    QMap<int, EstraiRighe_Condizione> condizioni;
    StruCampiChiaviSort criterio;

protected:
    void declareFields(ParametriDlgFields& c) override;

private:
    void writeLists(QDomElement& parent) const;
    void readLists(const QDomElement& element);
};
