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
        // A bank statement in MT940 or ISO 20022 camt.052, camt.053, camt.054.
        EstrattoBancario = 3,
    };

    DlgImportaInContabilita(int tipo, bool daClipboard, bool utf8, QWidget* parent);

    int GetTipo() const;
    bool GetDaClipboard() const;
    bool GetUtf8() const;

private:
    QComboBox* tipo = nullptr;
    QCheckBox* clipboard = nullptr;
    QCheckBox* utf8 = nullptr;
};
