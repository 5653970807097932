#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class TranslationVisitor;

// The walk over the program's translation sources ("kiv8000*.ts" in
// resources/translations) and the self-test of their content: unfinished,
// wrongly marked and malformed translations. The files are those of the
// nearest folder above the program's holding resources/translations; without
// one nothing is walked. The source scan's tree is the first folder above
// holding CMakeLists.txt and base/. GUI thread.
class TestTranslations : public QObject
{
    Q_OBJECT

public:
    // Translation files bigger than this are skipped with a warning.
    static constexpr qint64 MaxTranslationFileSize = 64 * 1024 * 1024;

    // Full paths of the translation files, unsorted; empty without a translation folder.
    static QStringList getTanslationsFiles();
    // Accept of the visitor once for every message of every readable file.
    void visitTranslations(TranslationVisitor& visitor);

    // Where both walks up start; empty means the program's folder.
    static void setStartFolder(const QString& folder);
    // The root of the source tree; empty when none lies above the start folder.
    static QString sourceRoot();
    // The folder of the translation files; empty when none lies above the start folder.
    static QString translationsFolder();

signals:
    // For result loggers that connect to test objects by this signal; never emitted.
    void addResult(QString value, QString key2, QString key3);

private slots:
    void testTranslations();
};
