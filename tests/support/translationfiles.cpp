/*
 * Writes Qt translation sources as XML and has lrelease turn them into the compiled files that
 * QTranslator loads. A caller can take the list from tsModuleInfo, append its own messages and
 * pass the result to compileTranslation. The .ts file has to be complete on disk before lrelease
 * starts, because the two share nothing but the path. Both files stay in the caller's folder, so
 * their lifetime is that of the folder.
 */
#include "tests/support/translationfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QXmlStreamWriter>

QVector<TsMessage> tsModuleInfo(
    const QString& localeName, const QString& qtFile, const QString& language)
{
    const QString ctx = QStringLiteral("LangModuleInfo");
    QVector<TsMessage> list;
    // The locale entry is unconditional, while the next two depend on a non-empty argument. The
    // braces fill TsMessage in the order context, source, comment, translations.
    list.append({ ctx, QStringLiteral("en_US"),
        QStringLiteral("Locale in form of language_COUNTRY, where language is a lowercase, "
                       "two-letter ISO 639 language code, and country is an uppercase, "
                       "two-letter ISO 3166 country code"),
        { localeName } });
    if (!qtFile.isEmpty())
        list.append(
            { ctx, QStringLiteral("qt_en.qm"), QStringLiteral("Qt Translation file"), { qtFile } });
    if (!language.isEmpty())
        list.append({ ctx, QStringLiteral("English"),
            QStringLiteral("Language name in the locale language"), { language } });
    return list;
}

QString compileTranslation(const QString& dir, const QString& name, const QString& language,
    const QVector<TsMessage>& messages)
{
    const QString tsPath = QDir(dir).filePath(name + QStringLiteral(".ts"));
    const QString qmPath = QDir(dir).filePath(name + QStringLiteral(".qm"));
    QFile ts(tsPath);
    if (!ts.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    QXmlStreamWriter xml(&ts);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE TS>"));
    xml.writeStartElement(QStringLiteral("TS"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("2.1"));
    xml.writeAttribute(QStringLiteral("language"), language);
    for (const TsMessage& message : messages) {
        // One context element per message is valid and keeps the writer simple.
        xml.writeStartElement(QStringLiteral("context"));
        xml.writeTextElement(QStringLiteral("name"), message.context);
        xml.writeStartElement(QStringLiteral("message"));
        if (message.numerus)
            xml.writeAttribute(QStringLiteral("numerus"), QStringLiteral("yes"));
        xml.writeTextElement(QStringLiteral("source"), message.source);
        // Qt uses this comment to tell equal source texts apart, so the element is left out when
        // there is none.
        if (!message.comment.isEmpty())
            xml.writeTextElement(QStringLiteral("comment"), message.comment);
        if (message.numerus) {
            xml.writeStartElement(QStringLiteral("translation"));
            for (const QString& form : message.translations)
                xml.writeTextElement(QStringLiteral("numerusform"), form);
            xml.writeEndElement();
        } else {
            // value(0) gives an empty text when the list has no entry, where an index would be out
            // of range.
            xml.writeTextElement(QStringLiteral("translation"), message.translations.value(0));
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    // Closing flushes the buffered XML, so that lrelease reads the whole file.
    ts.close();

    QProcess lrelease;
    lrelease.setProcessChannelMode(QProcess::MergedChannels);
    lrelease.start(QStringLiteral(KIVARA_LRELEASE),
        { QStringLiteral("-silent"), tsPath, QStringLiteral("-qm"), qmPath });
    // The wait also fails when the program could not be started, and after 60 seconds. The exit
    // status is tested before the code because the code means nothing after a crash.
    if (!lrelease.waitForFinished(60000) || lrelease.exitStatus() != QProcess::NormalExit
        || lrelease.exitCode() != 0) {
        qWarning("lrelease failed: %s", lrelease.readAll().constData());
        return QString();
    }
    // A clean exit is not taken as proof of output: the path is returned when the file is really
    // there.
    return QFileInfo::exists(qmPath) ? qmPath : QString();
}
