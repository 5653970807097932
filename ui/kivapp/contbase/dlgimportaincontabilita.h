#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;

// The first question of the accounting window's import: what the text
// holds, whether it comes from the clipboard instead of a file, and whether
// a file without byte-order mark is UTF-8. GUI thread only.
class DlgImportaInContabilita : public QDialog
{
    Q_OBJECT

public:
    enum Tipo : int {
        // A header line of column names of the transactions table.
        MovimentiConIntestazione = 1,
        // Income/expense lines, with or without a header line.
        EntrateUscite = 2,
        // Offered by the window as its book allows: accounts, categories,
        // exchange rates and VAT codes from another accounting file or a
        // text with column names, and the transactions of another book.
        ContiAC2 = 3,
        ContiTxt = 4,
        CategorieAC2 = 5,
        CategorieTxt = 6,
        CambiAC2 = 7,
        CambiTxt = 8,
        CodIvaAC2 = 9,
        CodIvaTxt = 10,
        MovDoppiaAC2 = 11,
        MovSempliceAC2 = 12,
        MovCassaAC2 = 13,
        // A bank statement in MT940 or ISO 20022 camt.052, camt.053, camt.054.
        EstrattoBancario = 14,
        // Another whole accounting file of the same type merged in.
        TuttoAC2 = 15,
    };

    DlgImportaInContabilita(int tipo, bool daClipboard, bool utf8, QWidget* parent);

    // A further kind; chosen when it is the one the dialog was opened with.
    void AggiungiTipo(int tipo, const QString& testo);
    int GetTipo() const;
    bool GetDaClipboard() const;
    bool GetUtf8() const;

private:
    int scelto;
    QComboBox* tipo = nullptr;
    QCheckBox* clipboard = nullptr;
    QCheckBox* utf8 = nullptr;
};
