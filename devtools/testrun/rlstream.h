#pragma once

#include <QList>
#include <QString>

class RigaList;

// Fills a row list column by column: after hdr() the values streamed are the
// field numbers of the columns; after row() a new row is appended and the
// values fill its columns in order. Values past the last column, and values
// streamed before any row exists, are dropped.
class RLStream
{
public:
    explicit RLStream(RigaList& list);

    RLStream& hdr();
    RLStream& row();
    RLStream& operator<<(int value);
    RLStream& operator<<(const QString& text);

private:
    void setCell(const QString& text);

    RigaList& list;
    QList<int> columns;
    bool headerMode = true;
    int columnIndex = 0;
};

struct ResultPair;

// Accepts every pair; the shape of the filters over result stores.
bool RisultatiDifferentiCustom(
    const ResultPair& pair, const QString& k1, const QString& k2, const QString& k3);
