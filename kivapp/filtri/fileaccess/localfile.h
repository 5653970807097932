#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QJSEngine;
class QTextCodec;

namespace JsScripts {

class LocalFileAccessManager;

// A file on the user's disk as a script reads and writes it: only a file
// the user chose in a dialog of this run (the name the access manager
// checks is the one opened), written only with one of six
// harmless extensions and never over a book open here or one another
// instance holds, as text through a named codec. Failures come back
// as an empty text or false and the "errorString" property. Its Qt parent
// is the engine. Main thread.
class LocalFile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString codecName READ getCodecName WRITE setCodecName)
    Q_PROPERTY(QString errorString READ getErrorString)

public:
    LocalFile(const QString& fileName, LocalFileAccessManager* access, QJSEngine* engine);

    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    const QString& getCodecName() const { return m_codecName; }
    void setCodecName(const QString& name) { m_codecName = name; }
    const QString& getErrorString() const { return m_errorString; }

    // The named codec, else UTF-8, else the locale's.
    QTextCodec* getTextCodec() const;
    // The legacy engine words its refusal of an extension its own way.
    void setLegacyTexts(bool legacy) { m_legacyTexts = legacy; }

public slots:
    QString read();
    // Replaces the content unless append.
    bool write(const QString& data, bool append = false);

private:
    QString m_fileName;
    QString m_codecName = QStringLiteral("latin-1");
    QString m_errorString;
    bool m_legacyTexts = false;
    QPointer<LocalFileAccessManager> m_access;
};

} // namespace JsScripts
