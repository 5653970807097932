#pragma once

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/ifiledialogprompt.h"
#include "base/tables/kdtabdati.h"
#include "kivapp/tsfiles/qttsfiles.h"
#include "kivapp/tsfiles/tiporigatext.h"
#include "tests/support/documentbuilder.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStringList>

#include <memory>

namespace tstest {

inline DocumentBuilder tsBuilder()
{
    return DocumentBuilder(CartellaAppDes(410, 100, 100))
        .language(QLocale(QLocale::English))
        .programEngine()
        .systemKeys();
}

// A new translation document as the catalogue makes it, in English.
inline std::unique_ptr<KivCartella> newTsDocument()
{
    return tsBuilder().build();
}

inline QtTsFiles* engineOf(KivCartella* cartella)
{
    return cartella ? qobject_cast<QtTsFiles*>(cartella->GetKivAction()) : nullptr;
}

inline bool writeTsText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0;
}

inline QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A TS file: the root with its attributes, then the contexts as given.
inline QString tsFile(
    const QString& language, const QString& body, const QString& version = QStringLiteral("2.1"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                          "<TS version=\"%1\" language=\"%2\">\n%3</TS>\n")
        .arg(version, language, body);
}

inline QString context(const QString& name, const QString& messages)
{
    return QStringLiteral("<context>\n<name>%1</name>\n%2</context>\n").arg(name, messages);
}

// The record of one language block of a texts row.
inline TipoRigaText textAt(const QtTsFiles* engine, int row, int ncdBase)
{
    TipoRigaText testo;
    TipoRiga riga;
    if (engine && engine->TabTexts() && engine->TabTexts()->RigaGet(row, riga))
        testo.ConvertFromRiga(riga, ncdBase);
    return testo;
}

// The row whose base block holds the context and source; -1 when none.
inline int rowOf(const QtTsFiles* engine, const QString& contextName, const QString& source)
{
    const RigaList* righe = engine->TabTexts()->GetRigheMap(RigaList::ListaBase);
    for (int i = 0; i < righe->count(); ++i) {
        TipoRigaText testo;
        testo.ConvertFromRiga(*righe->at(i), QtTsFiles::NcdBase);
        if (testo.contextName == contextName && testo.sourceText == source)
            return i;
    }
    return -1;
}

// The exit code of lrelease on the file; -1 when it cannot run.
inline int lreleaseExitCode(const QString& tsPath, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString qm = tsPath + QStringLiteral(".qm");
    process.start(QStringLiteral(KIVARA_LRELEASE), { tsPath, QStringLiteral("-qm"), qm });
    if (!process.waitForFinished(60000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    QFile::remove(qm);
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Answers the file dialogs of engines in turn from a list (an empty name
// cancels) and records the proposed folder or file of each.
class ScriptedFileDialogs : public IFileDialogPrompt
{
public:
    QStringList answers;
    QStringList proposed;
    QStringList filters;

    QString GetOpenFileName(const QString&, const QString& dir, const QString& filter) override
    {
        return next(dir, filter);
    }
    QString GetSaveFileName(const QString&, const QString& dir, const QString& filter) override
    {
        return next(dir, filter);
    }

private:
    QString next(const QString& dir, const QString& filter)
    {
        proposed << dir;
        filters << filter;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Installs scripted file dialogs for the holder's life.
class ScopedFileDialogs
{
public:
    ScopedFileDialogs()
    {
        auto owned = std::make_unique<ScriptedFileDialogs>();
        dialogs = owned.get();
        IFileDialogPrompt::Set(std::move(owned));
    }
    ~ScopedFileDialogs() { IFileDialogPrompt::Set(nullptr); }
    ScopedFileDialogs(const ScopedFileDialogs&) = delete;
    ScopedFileDialogs& operator=(const ScopedFileDialogs&) = delete;

    ScriptedFileDialogs* operator->() const { return dialogs; }

private:
    ScriptedFileDialogs* dialogs = nullptr;
};

} // namespace tstest
