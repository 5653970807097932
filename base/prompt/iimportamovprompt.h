#pragma once

#include <QList>
#include <QPair>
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
    };

    virtual ~IImportaMovPrompt() = default;

    // The record is the import's options (the transactions import's record);
    // true when accepted, with the record changed as the user chose.
    virtual bool ImportaMov(
        KivAction* engine, ParametriDlgCC& params, const Offerta& offerta, QWidget* parent)
        = 0;

    // The options of the other imports into a book, each over its own record.
    enum class Opzioni : int {
        // ImportaConti_Parametri; `nascondiApertura` for a categories table.
        Conti,
        // ImportaCambi_Parametri; `voci` the dates (key, text) as shown.
        Cambi,
        // ImportaCodIva_Parametri.
        CodIva,
        // CD_RiprendiCassa_Parametri; `voci` the accounts, `documenti` the
        // document numbers (key, text).
        Cassa,
        // Param_ImportaTutto; `sorgente` and `destinazione` the two files,
        // the four lists the columns offered for the matches (key, text).
        Tutto,
    };
    struct Liste
    {
        bool nascondiApertura = false;
        QList<QPair<QString, QString>> voci;
        QList<QPair<QString, QString>> documenti;
        QString sorgente;
        QString destinazione;
        QList<QPair<QString, QString>> contiSorgente;
        QList<QPair<QString, QString>> categorieSorgente;
        QList<QPair<QString, QString>> contiDestinazione;
        QList<QPair<QString, QString>> categorieDestinazione;
    };
    // True when accepted, with the record changed as the user chose; a
    // prompt that knows none of these dialogs cancels.
    virtual bool ImportaOpzioni(Opzioni tipo, KivAction* engine, ParametriDlgCC& params,
        const Liste& liste, QWidget* parent)
    {
        Q_UNUSED(tipo)
        Q_UNUSED(engine)
        Q_UNUSED(params)
        Q_UNUSED(liste)
        Q_UNUSED(parent)
        return false;
    }

    // Never null: without one set, the answerer that cancels.
    static IImportaMovPrompt* Get();
    // Takes ownership; null goes back to cancelling.
    static void Set(std::unique_ptr<IImportaMovPrompt> prompt);
};
