#pragma once

#include <QSet>
#include <QString>

// Which message and text ids no ".cpp" or ".c" file of the source tree uses:
// a use is "<Name>Msg::<key>" or "<Name>Text::<key>", compared in lower
// case, the first of a line only. Headers are not read. Without a source
// tree nothing is read and every id counts as unused.
class SourceCodeTextMessages
{
public:
    // Source files bigger than this are not read.
    static constexpr qint64 MaxSourceFileSize = 16 * 1024 * 1024;

    QSet<QString> TrovaMessaggiNonUsati(const QSet<QString>& ids);
    static QSet<QString> TrovaMessaggiSourceCode(const QString& filePath);
};
