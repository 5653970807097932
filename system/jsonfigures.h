#pragma once

#include <QHash>
#include <QJsonDocument>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

struct QJsonParseError;

// A JSON text read by Qt's parser, with the figures of the numbers that a
// double does not hold as written kept beside it: Qt gives every number as
// a double, so 12345678.123456789 would come back as 12345678.12345679 and
// 1234567890123456789 as 1234567890123456800. Readers that store figures
// from outside ask for the figure of a number by its path before using the
// double. A figure is in plain form: no exponent, sign kept, no needless
// zeros ("-1.50e2" is "-150"). Plain values, no shared state.
class JsonFigures
{
public:
    // Qt's parse of json. A number whose plain form is longer than any
    // figure a book keeps fails the parse as an illegal number at its
    // offset, as a number Qt cannot read does. Time and memory grow with
    // the text's size alone, whatever its depth.
    static QJsonDocument Parse(
        const QByteArray& json, QJsonParseError* error, JsonFigures& figures);

    // The figure of the number at path: the keys and array indices (in
    // decimal) from the top value down. Empty when the double holds the
    // number as written.
    QString Figure(const QStringList& path) const;
    bool IsEmpty() const { return figures.isEmpty(); }
    // The last parse failed on a number alone: the text is JSON, but one of
    // its numbers is longer than a book keeps or beyond Qt's reading.
    bool FigureRefused() const { return figureRefused; }

    // The value, read from the top, with each number whose figure is kept
    // turned into a string of that figure: for readers of number texts.
    QJsonValue WithFiguresAsText(const QJsonValue& value) const;

private:
    // One segment of the path of a kept figure; the figures under one
    // container share its nodes.
    struct Node
    {
        int parent = -1;
        QString segment;
    };
    struct Entry
    {
        // The number's own segment; -1 for a number at the top.
        int node = -1;
        QString figure;
    };

    void scan(const QByteArray& json, QJsonParseError* error);
    bool isPath(int node, const QStringList& path) const;
    QString figureAt(quint64 hash, const QStringList& path) const;
    QJsonValue replaced(const QJsonValue& value, QStringList& path, quint64 hash) const;

    QVector<Node> nodes;
    // By the hash of the path (see pathHash in the source).
    QMultiHash<quint64, Entry> figures;
    bool figureRefused = false;
};
