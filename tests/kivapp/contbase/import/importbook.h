#pragma once

#include "base/prompt/scriptedimportamovprompt.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "base/undo/storiaundo.h"
#include "base/values/contcampo.h"
#include "tests/kivapp/contbase/librocontabile.h"
#include "tests/support/documentfile.h"

#include <QFile>
#include <QStringList>

#include <functional>
#include <memory>

// The books of the import tests: a new accounting file of the program's
// engine with an undo history and a document manager that opens the source
// files, its tables emptied of the first row a new file has; sources are
// books of the same kind saved in the real format. Main thread.
struct ImportBook : LibroContabile
{
    explicit ImportBook(const CartellaAppDes& tipo, bool emptyTables = true)
        : LibroContabile(options(tipo))
    {
        gestori.set(&manager);
        if (!motore)
            return;
        cartella->GetStoriaUndo().SetNrMaxUndo(20);
        if (!emptyTables)
            return;
        for (const int id : { 100, 101, 103, 105, 110 }) {
            if (KDTabDati* t = cartella->GetTabDati(id))
                svuota(t);
        }
    }

    static OpzioniCreaCartella options(const CartellaAppDes& tipo)
    {
        OpzioniCreaCartella o(tipo);
        o.lingua = QLocale::c();
        o.tipoArrotondamento = CArrotonda::ARROT_HALF_UP;
        o.conCentriDiCosto = true;
        return o;
    }

    KDTabDati* table(int id) const { return cartella->GetTabDati(id); }

    void add(int id, const Riga& fields) { aggiungi(table(id), fields); }

    // Saved as a document file; false when it could not be written.
    bool save(const QString& path) { return writeDocumentFile(*cartella, path); }

    // One field of every row.
    QStringList column(int id, int ncd) const
    {
        QStringList out;
        KDTabDati* t = table(id);
        for (int r = 0; t && r < t->GetNrRighe(); ++r)
            out << cella(t, r, ncd);
        return out;
    }

    // Every row, every field, as text.
    QStringList dump(int id) const
    {
        QStringList out;
        KDTabDati* t = table(id);
        for (int r = 0; t && r < t->GetNrRighe(); ++r) {
            TipoRiga row;
            t->RigaGet(r, row);
            QStringList fields;
            for (const ContCampo::Voce c : row.contDati)
                fields << QStringLiteral("%1=%2").arg(c.ncd).arg(c.valore);
            out << fields.join(QLatin1Char(' '));
        }
        return out;
    }

    // The texts of the messages, each "text=value".
    QStringList messageTexts() const
    {
        QStringList out;
        for (const TipoMessaggio& m : messaggi.GetListaMessaggi())
            out << m.testo + QLatin1Char('=') + m.valore;
        return out;
    }

    int undoCount() const { return cartella->GetStoriaUndo().GetUndoCount(); }

    KivCartMgr manager;
};

// A scripted answerer of the import dialogs for one test: each answer is
// accepted after `choice` changed the record, or cancelled.
struct ImportPrompt
{
    ImportPrompt()
    {
        auto owned = std::make_unique<ScriptedImportaMovPrompt>();
        prompt = owned.get();
        IImportaMovPrompt::Set(std::move(owned));
    }
    ~ImportPrompt() { IImportaMovPrompt::Set(nullptr); }

    template <typename Record> void accept(std::function<void(Record&)> choice = nullptr)
    {
        prompt->AggiungiAccetta([choice](ParametriDlgCC& params) {
            if (choice)
                choice(dynamic_cast<Record&>(params));
        });
    }
    void cancel() { prompt->AggiungiAnnulla(); }
    int asked() const { return prompt->RichiesteOpzioni().size() + prompt->Richieste().size(); }

    ScriptedImportaMovPrompt* prompt;
};

inline bool writeText(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}
