#pragma once

#include "base/document/kivcartella.h"
#include "base/files/strufileheader.h"
#include "base/files/tipofileparsec.h"
#include "base/prompt/iuserprompt.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/prompt/scripteduserprompt.h"
#include "base/services/impostazionibase.h"
#include "base/services/msgmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/storagetype.h"
#include "base/tables/kdtabdati.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"
#include "tests/support/scopedmanagers.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace cartmgrtest {

inline const CartellaAppDes& systemType()
{
    static const CartellaAppDes tipo(600, 100, 100);
    return tipo;
}

inline OpzioniCreaCartella options(const CartellaAppDes& tipo)
{
    return DocumentBuilder(tipo).options();
}

// Writes a system document with one marked row into a file in the current
// format; false when it cannot be written.
inline bool writeDocument(const QString& path, const QString& mark = QString())
{
    const std::unique_ptr<KivCartella> cartella
        = DocumentBuilder(systemType()).programEngine().build();
    if (!cartella)
        return false;
    cartella->GetDatiBase().intestazione1 = mark;
    // The system document's own tables are not stored; a file that reads
    // back whole needs them.
    for (KDTabDati* tabella : cartella->GetTabDatiList(false, true))
        tabella->SetSalvaConRighe(true);
    return writeDocumentFile(*cartella, path);
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Gives the file's header another document type, with a valid checksum.
inline bool setHeaderType(const QString& path, int gruppo, int numero)
{
    QByteArray bytes = readBytes(path);
    if (bytes.size() < StruFileHeader::Size)
        return false;
    StruFileHeader header;
    header.FromBytes(reinterpret_cast<const uchar*>(bytes.constData()));
    header.gruppo = quint32(gruppo);
    header.numero = quint32(numero);
    header.checksum = quint32(header.CalcolaThisCRC());
    header.ToBytes(reinterpret_cast<uchar*>(bytes.data()));
    return writeBytes(path, bytes);
}

// The program services a manager test needs, set for one test function and
// restored after it: a message list in test mode, settings, the manager and
// a scripted user. Documents are made in `docs`, a folder outside the
// system's temporary folder (which is moved to `tmp` for the test), so that
// files there open as ordinary named files.
class ManagerFixture
{
public:
    ManagerFixture()
        : tempoPrima(qgetenv("TMPDIR"))
    {
        QDir(root.path()).mkdir(QStringLiteral("docs"));
        QDir(root.path()).mkdir(QStringLiteral("tmp"));
        docs = QDir(root.path()).filePath(QStringLiteral("docs"));
        tmp = QDir(root.path()).filePath(QStringLiteral("tmp"));
        qputenv("TMPDIR", tmp.toLocal8Bit());
        messages.SetTestMode(true);
        services.set(&messages).set(&settings);
        mgr = std::make_unique<KivCartMgr>();
        managerSlot.set(mgr.get());
        auto scripted = std::make_unique<ScriptedUserPrompt>();
        prompt = scripted.get();
        IUserPrompt::Set(std::move(scripted));
    }

    ~ManagerFixture()
    {
        managerSlot.restore();
        mgr.reset();
        IUserPrompt::Set(nullptr);
        services.restore();
        if (tempoPrima.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tempoPrima);
    }

    ManagerFixture(const ManagerFixture&) = delete;
    ManagerFixture& operator=(const ManagerFixture&) = delete;

    QString doc(const QString& name) const { return QDir(docs).filePath(name); }

    QStringList messageTexts() const
    {
        QStringList testi;
        for (const TipoMessaggio& m : messages.GetListaMessaggi())
            testi.append(m.testo);
        return testi;
    }

    QTemporaryDir root;
    QString docs;
    QString tmp;
    MsgMgr messages;
    ImpostazioniBase settings;
    std::unique_ptr<KivCartMgr> mgr;
    ScriptedUserPrompt* prompt = nullptr;

private:
    QByteArray tempoPrima;
    ScopedManagers services;
    // Restored apart: the manager goes while the other services are still there.
    ScopedManagers managerSlot;
};

} // namespace cartmgrtest
