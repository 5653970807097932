#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/tiporiga.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class KDTabDati;

// The program's rows clipboard: the rows last copied from a table, with the
// table's id, XML name and columns, so that a later paste can map their
// fields by XML name. Empty at creation; one for the run, kept in the
// process. GUI thread only.
class CopiaRigheBuffer
{
public:
    CopiaRigheBuffer();
    ~CopiaRigheBuffer();

    void clear();
    bool isEmpty() const { return righe.isEmpty(); }
    int count() const { return righe.size(); }
    // Rows first to last of the table's main list, bounds inclusive and
    // clipped to the table; adds to what the buffer holds.
    void CopiaRighe(KDTabDati* table, int first, int last);

    const TipoRiga& riga(int i) const { return righe.at(i); }
    // Row i carried onto the destination: each field goes to the column of
    // the same XML name when that column's type accepts the value; the style
    // stays. False for a row number outside the buffer or no destination.
    bool RigaGet(int i, TipoRiga& out, const KDTabDati* destination) const;

private:
    Q_DISABLE_COPY(CopiaRigheBuffer)

    QList<TipoRiga> righe;
    int tabellaId = 0;
    QString tabellaXml;
    ColonnaList campi;
};
