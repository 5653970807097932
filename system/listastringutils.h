#pragma once

#include <QString>
#include <QStringList>

// Small operations on lists of texts.
class ListaStringUtils
{
public:
    ListaStringUtils() = delete;

    // The lines of the text, each ended by LF, CR, CR LF or LF CR; text after
    // the last break is not a line. With a maximum above 0, at most that many.
    static QStringList fromString(const QString& text, int maxLines);
    // The element at the index, empty when the index is outside the list.
    static QString getSafely(const QStringList& list, int index);
};
