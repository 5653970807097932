#pragma once

#include <QObject>

// Built-in self-test of the display format of printed table cells: clip
// widths on either side, the ellipsis, links shown as a symbol and paths
// reduced to their file name.
class TestTextFormat : public QObject
{
    Q_OBJECT

private slots:
    void testConstructor();
    void testConstructorQString();
    void testFormatClip();
    void testFormatEllipsis();
    void testFormatLink();
    void testFormatFile();
    void testParseFormat();
};
