#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class TranslationVisitor;

// The walk over the program's translation sources ("kiv8000*.ts" in
// src/translations) and the self-test of their content: unfinished, wrongly
// marked and malformed translations. The files are those of the nearest
// folder above the program's holding src/translations, else of the nearest
// holding resources/translations; without either nothing is walked. The
// source scan starts in the nearest src/ above, else in the first folder
// above holding CMakeLists.txt and base/. GUI thread.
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
    // Where the walks up stop as if it had no parent; empty means the
    // file-system root.
    static void setTopFolder(const QString& folder);
    // The first folder above holding CMakeLists.txt and base/; empty when none.
    static QString sourceRoot();
    // Where the scan of the source files starts; empty when none lies above.
    static QString sourceScanFolder();
    // The folder of the translation files; empty when none lies above the start folder.
    static QString translationsFolder();

signals:
    // For result loggers that connect to test objects by this signal; never emitted.
    void addResult(QString value, QString key2, QString key3);

private slots:
    void testTranslations();
};
