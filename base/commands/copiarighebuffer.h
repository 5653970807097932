#pragma once

#include "base/tables/colonnalist.h"
#include "base/tables/tiporiga.h"

#include <QList>
#include <QString>
#include <QtGlobal>

class KDTabDati;
class KivCartella;

// The program's rows clipboard: the rows last copied from a table, with the
// table's id, XML name and columns, so that a later paste can map their
// fields by XML name. Rows copied from the same table add to the buffer;
// copying from another table, document or column list empties it first, as
// its rows would not match the columns kept. Empty at creation; one for the
// run, kept in the process. GUI thread only.
class CopiaRigheBuffer
{
public:
    CopiaRigheBuffer();
    ~CopiaRigheBuffer();

    void clear();
    bool isEmpty() const { return righe.isEmpty(); }
    int count() const { return righe.size(); }
    // Rows first to last of the table's main list, bounds inclusive and
    // clipped to the table; a null table empties the buffer.
    void CopiaRighe(KDTabDati* table, int first, int last);

    ColonnaList GetColonnaList() const { return campi; }
    int GetTabDatiId() const { return tabellaId; }
    QString GetTabDatiXmlName() const { return tabellaXml; }

    // A plain copy of row i; false outside the buffer.
    bool RigaGet(int i, TipoRiga& out) const;
    // Row i rebuilt for the destination: each of its columns that is not
    // system-protected takes the value of the buffer's column of the same XML
    // name when the destination's check accepts it (a refusal is reported
    // for the destination at row i); the style stays, nothing else. False,
    // with an empty row, for a row outside the buffer or no destination.
    bool RigaGet(int i, TipoRiga& out, KDTabDati* destination) const;

private:
    Q_DISABLE_COPY(CopiaRigheBuffer)

    bool sameSource(KDTabDati* table) const;

    QList<TipoRiga> righe;
    int tabellaId = 0;
    QString tabellaXml;
    // Compared, never followed: the document may be closed meanwhile.
    const KivCartella* cartella = nullptr;
    ColonnaList campi;
};
