#pragma once

#include "base/document/kivcartella.h"
#include "base/files/tipofileparsec.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/storagetype.h"
#include "devtools/testsuite.h"
#include "tests/support/documentbuilder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Writes the document through the storage layer alone: none of the
// document's own save steps (backup copy, lock, recent list, modified flag)
// run, so a test can make a file without changing the document. The folder
// is created when missing.
inline bool writeDocumentFile(KivCartella& cartella, const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    TipoFileParsec file(path);
    if (!file.Open(TipoFile::OpenWrite))
        return false;
    StorageType storage(file, &cartella);
    if (!storage.StartWrite()) {
        file.CancelWrite();
        return false;
    }
    return file.Close();
}

// Reads a document file through the storage layer into `cartella`, a
// document with its engine and no tables; false when the file cannot be
// opened or read, with the reason in `errore` when given.
inline bool readDocumentFile(KivCartella& cartella, const QString& path, QString* errore = nullptr)
{
    TipoFileParsec file(path);
    const bool letto = file.Open(TipoFile::OpenRead) && StorageType(file, &cartella).StartRead();
    if (errore)
        *errore = file.GetErrorText();
    return letto;
}

// Writes the document into the file and reads the file back into the empty
// document that `vuoto` makes; null when either step fails, with the reason
// in `errore` when given.
inline std::unique_ptr<KivCartella> saveAndReload(KivCartella& cartella, const QString& path,
    const DocumentBuilder& vuoto, QString* errore = nullptr)
{
    if (!writeDocumentFile(cartella, path)) {
        if (errore)
            *errore = QStringLiteral("cannot write %1").arg(path);
        return nullptr;
    }
    std::unique_ptr<KivCartella> letta = vuoto.build();
    if (!letta || !readDocumentFile(*letta, path, errore))
        return nullptr;
    return letta;
}

// The rows of a test that checks a self-test's document: "stored" is the
// committed document under `folder`, "written now" (an empty path) one the
// test writes afresh. With KIVARA_WRITE_FIXTURES=1 the committed document is
// rewritten first by `write`.
inline void addTestDocumentRows(const QString& name, bool (*write)(const QString&),
    const QString& folder = QStringLiteral("unittest/"))
{
    QTest::addColumn<QString>("path");
    const QString stored = TestSuite::getInstance()->getTestBaseDir() + folder + name;
    if (qEnvironmentVariableIntValue("KIVARA_WRITE_FIXTURES") == 1)
        QVERIFY(write(stored));
    QTest::newRow("stored") << stored;
    QTest::newRow("written now") << QString();
}

// The document of one of those rows, opened through a document manager of
// its own; for "written now" it is first written by `write` into a temporary
// folder. Null when it cannot be written or read. Released with this object.
class OpenedTestDocument
{
public:
    OpenedTestDocument(QString path, const QString& name, bool (*write)(const QString&))
    {
        if (path.isEmpty()) {
            path = dir.filePath(name);
            if (!write(path))
                return;
        }
        cartella = mgr.LeggiDaFile(path, QString(), false);
    }
    ~OpenedTestDocument() { mgr.RilasciaKivCartella(cartella, false); }
    OpenedTestDocument(const OpenedTestDocument&) = delete;
    OpenedTestDocument& operator=(const OpenedTestDocument&) = delete;

    KivCartella* get() const { return cartella; }

private:
    QTemporaryDir dir;
    KivCartMgr mgr;
    KivCartella* cartella = nullptr;
};
