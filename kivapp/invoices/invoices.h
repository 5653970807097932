#pragma once

#include "kivapp/flex/flex.h"

#include <QString>

class KDTabDati;
class TipoRiga;

// The invoices document: Contacts, Products and Invoices, each invoice kept
// as JSON in its InvoiceData cell with number, description, date, customer
// and total mirrored in cells of its row. A row whose JSON does not read
// keeps its cells; the error is reported on the row. GUI thread only.
class Invoices : public Flex
{
    Q_OBJECT

public:
    static constexpr int IdContacts = 100;
    static constexpr int IdProducts = 101;
    static constexpr int IdInvoices = 106;

    Invoices(KivCartella* cartella, const OpzioniCreaCartella& opzioni);

    bool CreateAllDataUnits(const OpzioniCreaCartella& opzioni) override;
    bool ChangeNotifyCampoAfter(const TabDatiPosition& posizione) override;
    bool EseguiMacro(StruEseguiMacro& macro) override;
    bool EseguiMacroEnabled(StruEseguiMacro& macro) override;
    // False, so that reading fails, for a file without one of the tables.
    bool VerifyLettoTuttoDaFile() override;
    void CreateAutocompleteList() override;

    // Empty for a row the table does not have.
    QString Invoice_Get(int row) const;
    // A negative row or one past the end appends, as one undo step "Add
    // invoice"; the row used.
    int Invoice_Set(int row, const QString& json);
    // The invoice computed, as compact JSON; the error report for a text
    // that is no invoice. The document is not touched.
    static QString Invoice_Calcola(const QString& json);
    QString Invoice_NuovoId() const;
    int Invoice_FindRow(const QString& number) const;
    // True when a cell changed. A row whose JSON does not read is left as it
    // is, and `errore` gets the report.
    static bool Invoice_RicalcolaRiga(TipoRiga& row, QString* errore = nullptr);

    KDTabDati* tabInvoices = nullptr;
    KDTabDati* tabContacts = nullptr;
    KDTabDati* tabProducts = nullptr;

private:
    KDTabDati* creaContacts();
    KDTabDati* creaProducts();
    KDTabDati* creaInvoices();
    void salvaRigaDiretta(KDTabDati* tabella, int riga, const TipoRiga& nuova);
    void segnalaErrore(KDTabDati* tabella, int riga, const QString& errore);
};
