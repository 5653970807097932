#pragma once

#include "base/prompt/iuserprompt.h"
#include "base/prompt/scripteduserprompt.h"
#include "kivapp/cassa/contcassa.h"
#include "kivapp/contbase/statements/reportsemplice.h"
#include "kivapp/contbase/statements/reportsempliceopzioni.h"
#include "report/document/inode.h"
#include "report/document/nodetestvisitor.h"
#include "report/document/tablenode.h"
#include "report/document/virtualnode.h"
#include "tests/kivapp/contbase/journal/journalbooks.h"

#include <memory>

// An income-and-expense file with the report's options and a scripted
// answerer for the mismatch question. Transactions are written as a user
// types them: date, account, category, income or expenses. Main thread.
class ReportSempliceBooks : public JournalBooks
{
public:
    ReportSempliceBooks()
        : JournalBooks(opzioniEntrateUscite())
        , opzioni(cartella.get())
    {
        auto scripted = std::make_unique<ScriptedUserPrompt>();
        prompt = scripted.get();
        IUserPrompt::Set(std::move(scripted));
    }
    ~ReportSempliceBooks() { IUserPrompt::Set(nullptr); }

    ContCassa* cassa() const { return qobject_cast<ContCassa*>(motore); }

    void entrata(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1351, importo } });
    }
    void uscita(const char* data, const char* conto, const char* categoria, const char* importo)
    {
        mov({ { 1010, data }, { 1357, conto }, { 1350, categoria }, { 1352, importo } });
    }

    void rispondi(IUserPrompt::Risposta pulsante)
    {
        ScriptedUserPrompt::Risposta r;
        r.pulsante = pulsante;
        prompt->Aggiungi(r);
    }

    // The computed report; recalculates the file first.
    std::unique_ptr<ReportSemplice> calcolato(bool* riuscito = nullptr)
    {
        motore->RicalcolaTutto();
        auto report = std::make_unique<ReportSemplice>(cassa(), opzioni);
        const bool ok = report->Calcola();
        if (riuscito)
            *riuscito = ok;
        return report;
    }

    ReportSempliceOpzioni opzioni;
    ScriptedUserPrompt* prompt = nullptr;
};

// The report row of an account or category id, or of a total key.
inline const TipoRiga* rigaDi(const ReportSemplice& r, int tabella, const QString& id)
{
    const RigaList& righe = r.GetRighe();
    for (int i = 0; i < righe.count(); ++i) {
        const TipoRiga* riga = righe.at(i);
        if (riga->CampoDatiGetInt(ReportSemplice::NCD_TABELLA) == tabella
            && (riga->CampoDatiGetString(ReportSemplice::NCD_ID) == id
                || riga->CampoDatiGetString(ReportSemplice::NCD_CHIAVE) == id))
            return riga;
    }
    return nullptr;
}

// Fields 6 to 12 of a row joined by "|"; "-" when the row is absent.
inline QString campiDi(const ReportSemplice& r, int tabella, const QString& id)
{
    const TipoRiga* riga = rigaDi(r, tabella, id);
    if (!riga)
        return QStringLiteral("-");
    QStringList out;
    for (int f = 6; f <= 12; ++f)
        out << riga->CampoDatiGetString(f);
    return out.join(QLatin1Char('|'));
}

// The node with that test section, searched through table heads too.
inline const Report::INode* nodoSezione(const Report::INode* nodo, const QString& sezione)
{
    if (!nodo)
        return nullptr;
    const QString* attributo = nodo->GetAttribute(Report::INode::ATTR_TEST_SECTION());
    if (attributo && *attributo == sezione)
        return nodo;
    QList<Report::INode*> figli = nodo->GetChilds();
    if (const auto* tabella = dynamic_cast<const Report::TableNode*>(nodo))
        figli = tabella->GetHeader()->GetChilds() + figli;
    for (const Report::INode* figlio : figli)
        if (const Report::INode* trovato = nodoSezione(figlio, sezione))
            return trovato;
    return nullptr;
}

inline QString testData(const Report::INode& nodo)
{
    Report::NodeTestVisitor visitor;
    nodo.Accept(visitor);
    return visitor.GetTestData();
}
