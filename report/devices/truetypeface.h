// The family, weight and style of a TrueType file's face (the first of a
// collection), read from its table directory and its "name" and "OS/2"
// tables only: the same as a raw font made of the file gives, without
// loading the whole file or the system's font configuration. Any thread.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace Report {

struct TrueTypeFace
{
    QString family;
    // Qt's scale (50 normal, 75 bold).
    int weight = QFont::Normal;
    QFont::Style style = QFont::StyleNormal;

    // None when the file is not plainly such a font (another format, a
    // table missing, short or reaching past the end of the file): a raw
    // font then decides what it holds.
    static std::optional<TrueTypeFace> Read(const QString& path);
    // An OS/2 weight class on Qt's scale; one out of range gives the other weight.
    static int QtWeight(int weightClass, int otherwise);
};

} // namespace Report
