#pragma once

#include <QString>

#include <memory>

class KivAction;
class ParametriDlgCC;
class QWidget;

// How a transactions import asks for its options ("Import to accounting"):
// the user interface answers with its dialog, tests from a script. Only the
// GUI thread asks. While none is set the dialog counts as cancelled.
class IImportaMovPrompt
{
public:
    // What the dialog offers beside the options of the record.
    struct Offerta
    {
        // The destination account and the first document number.
        bool showDestination = false;
        // Some row has an invoice number.
        bool groupByInvoice = false;
        // Some row has an external reference and some row a date.
        bool excludeCopies = false;
        // A statement whose movements do not explain its change of balance:
        // the opening, closing, movements total and difference to show.
        bool unbalanced = false;
        QString opening;
        QString closing;
        QString movements;
        QString difference;
    };

    virtual ~IImportaMovPrompt() = default;

    // The record is the import's options (the transactions import's record);
    // true when accepted, with the record changed as the user chose.
    virtual bool ImportaMov(
        KivAction* engine, ParametriDlgCC& params, const Offerta& offerta, QWidget* parent)
        = 0;

    // Never null: without one set, the answerer that cancels.
    static IImportaMovPrompt* Get();
    // Takes ownership; null goes back to cancelling.
    static void Set(std::unique_ptr<IImportaMovPrompt> prompt);
};
