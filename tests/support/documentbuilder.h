#pragma once

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "tests/support/testengine.h"

#include <QList>
#include <QLocale>
#include <QPair>
#include <QString>

#include <functional>
#include <memory>

// Makes the documents of the tests in one place: a type and a language;
// the test engine, an engine of the test's own, or the program's engine of
// the type with every table it makes for a new file (or none, as a file
// being read); optionally the system keys; and tables of its own, stored
// with their rows. Main thread.
class DocumentBuilder
{
public:
    using Row = QList<QPair<int, QString>>;
    using EngineMaker = std::function<KivAction*(KivCartella*, const OpzioniCreaCartella&)>;

    // A double-entry file with VAT in the C locale, unless told otherwise.
    explicit DocumentBuilder(const CartellaAppDes& tipo = CartellaAppDes(100, 110, 130))
        : opzioni(tipo)
    {
        opzioni.lingua = QLocale::c();
    }

    // Made with these options, as they are.
    explicit DocumentBuilder(const OpzioniCreaCartella& opzioni)
        : opzioni(opzioni)
    {
    }

    DocumentBuilder& language(const QLocale& lingua)
    {
        opzioni.lingua = lingua;
        return *this;
    }
    DocumentBuilder& programEngine(bool withNewFileTables = true)
    {
        creaMotore = GruppiApplicazioni::CreaKivAction;
        conTabelleNuove = withNewFileTables;
        return *this;
    }
    DocumentBuilder& engine(EngineMaker make)
    {
        creaMotore = std::move(make);
        conTabelleNuove = false;
        return *this;
    }
    DocumentBuilder& systemKeys()
    {
        conChiaviSistema = true;
        return *this;
    }
    DocumentBuilder& table(int id, const QString& name)
    {
        tabelle.append(Tabella { id, name, {} });
        return *this;
    }
    // A row of the table added last: field numbers and texts.
    DocumentBuilder& row(const Row& campi)
    {
        tabelle.last().righe.append(campi);
        return *this;
    }

    const OpzioniCreaCartella& options() const { return opzioni; }

    // Null when the program has no engine for the type or it cannot make
    // the tables.
    std::unique_ptr<KivCartella> build() const
    {
        auto cartella = std::make_unique<KivCartella>(opzioni);
        KivAction* motore = creaMotore ? creaMotore(cartella.get(), opzioni)
                                       : new TestEngine(cartella.get(), opzioni);
        if (!motore)
            return nullptr;
        cartella->SetKivAction(motore);
        if (conTabelleNuove && !cartella->CreateAllDataUnits(opzioni))
            return nullptr;
        if (conChiaviSistema)
            cartella->SysKey_CreateUnit();
        for (const Tabella& t : tabelle) {
            auto* tabella = new KDTabDati(cartella.get(), t.id);
            tabella->SetName(t.nome);
            tabella->SetNameXML(t.nome);
            tabella->SetSalvaConRighe(true);
            RigaList* righe = tabella->GetRigheMap(KDTabDati::ListaBase);
            for (const Row& campi : t.righe) {
                auto riga = std::make_unique<TipoRiga>();
                for (const auto& campo : campi)
                    riga->CampoDatiSet(campo.first, campo.second);
                righe->listaRighe.push_back(std::move(riga));
            }
            cartella->AddKivDataUnit(tabella);
        }
        return cartella;
    }

private:
    struct Tabella
    {
        int id;
        QString nome;
        QList<Row> righe;
    };

    OpzioniCreaCartella opzioni;
    EngineMaker creaMotore;
    bool conTabelleNuove = false;
    bool conChiaviSistema = false;
    QList<Tabella> tabelle;
};
