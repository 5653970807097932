#pragma once

#include "kivapp/filtri/ifilter.h"

#include <QDialog>

class KivCartella;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The first question of the accounting window's import: what the text
// holds, whether it comes from the clipboard instead of a file, and whether
// a file without byte-order mark is UTF-8; after the kinds the window
// offers, the import apps installed for the book, with their manager. GUI
// thread only.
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
        // An import app; which one GetApp tells. It reads its file itself.
        App = 16,
    };

    DlgImportaInContabilita(int tipo, bool daClipboard, bool utf8, QWidget* parent);

    // A further kind; chosen when it is the one the dialog was opened with
    // (the first of its entries, where a kind reads several formats).
    void AggiungiTipo(int tipo, const QString& testo);
    // The enabled import apps of these tasks that fit the document, after
    // the kinds, and the manager of the import apps; the app of `scelta`
    // is chosen when the dialog was opened with the kind App.
    void AggiungiApps(IFilter::Tasks tasks, KivCartella* document, const QString& scelta);
    int GetTipo() const;
    // The path of the chosen app; empty when a kind is chosen.
    QString GetApp() const;
    bool GetDaClipboard() const;
    bool GetUtf8() const;

    QPushButton* manageAppsButton = nullptr;
    // Says which installed import apps the list leaves out for the
    // properties the book lacks, and where those are set; hidden otherwise.
    QLabel* missingAppsLabel = nullptr;

private:
    void riempiApps(const QString& scelta);
    void gestisciApps();
    void aggiornaControlli();

    int scelto;
    IFilter::Tasks tasks;
    KivCartella* document = nullptr;
    QComboBox* tipo = nullptr;
    QCheckBox* clipboard = nullptr;
    QCheckBox* utf8 = nullptr;
};
