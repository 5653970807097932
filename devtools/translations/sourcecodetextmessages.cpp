/*
 * Tells which of the given ids are not used, by collecting the uses from each source file into one
 * set and keeping the ids missing from it.
 */
#include "devtools/translations/sourcecodetextmessages.h"

#include "devtools/translations/testtranslations.h"

#include <QDebug>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

// Uses are collected in lower case and looked up exactly, so the ids must come in lower case too:
// "HelpMsg::Key" would count as unused even where a source holds it.
QSet<QString> SourceCodeTextMessages::TrovaMessaggiNonUsati(const QSet<QString>& ids)
{
    QSet<QString> used;
    const QString root = TestTranslations::sourceScanFolder();
    if (!root.isEmpty()) {
        // Links are not followed, so a link to a folder above cannot make
        // the walk endless.
        QDirIterator files(root, { QStringLiteral("*.cpp"), QStringLiteral("*.c") }, QDir::Files,
            QDirIterator::Subdirectories);
        while (files.hasNext())
            used.unite(TrovaMessaggiSourceCode(files.next()));
    }
    QSet<QString> unused;
    for (const QString& id : ids) {
        if (!used.contains(id))
            unused.insert(id);
    }
    return unused;
}

QSet<QString> SourceCodeTextMessages::TrovaMessaggiSourceCode(const QString& filePath)
{
    QSet<QString> ids;
    QFile file(filePath);
    // A missing file reports size 0 and fails at opening, so it ends in the same warning and empty
    // set.
    if (file.size() > MaxSourceFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qWarning() << "Unable to open file:" << filePath;
        return ids;
    }
    static const QRegularExpression use(QStringLiteral("[a-zA-Z0-9_-]+(Msg|Text)::[a-zA-Z0-9_-]+"));
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    while (!stream.atEnd()) {
        const QRegularExpressionMatch match = use.match(stream.readLine());
        if (match.hasMatch())
            ids.insert(match.captured(0).toLower());
    }
    return ids;
}
