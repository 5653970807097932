/*
 * Shows which balances are carried forward and how a profit or loss is shared among up to three
 * accounts. The constructor copies the record into the widgets and accept copies them back, so
 * between the two the user's changes live in the widgets alone. Both sides reach the numbered
 * accounts and amounts through small pointer arrays that must keep the same order.
 */
#include "ui/kivapp/doppiaba/dlgriportasaldi.h"

#include "kivapp/doppiaba/cd_riportasaldi_parametri.h"
#include "system/cdecimal.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// The record is held by reference and must outlive the dialog.
DlgRiportaSaldi::DlgRiportaSaldi(
    CD_RiportaSaldi_Parametri& opzioni, const QString& titolo, QWidget* parent)
    : QDialog(parent)
    , opzioni(opzioni)
{
    setWindowTitle(titolo);
    auto* layout = new QVBoxLayout(this);
    auto* riporto = new QGroupBox(tr("Carry forward the balances of"), this);
    auto* riportoLayout = new QVBoxLayout(riporto);
    // Creates a box with its initial state and returns it, so that the member keeps the pointer
    // accept reads later.
    const auto check = [riporto, riportoLayout](const QString& testo, bool valore) {
        auto* box = new QCheckBox(testo, riporto);
        box->setChecked(valore);
        riportoLayout->addWidget(box);
        return box;
    };
    bilancio = check(tr("&Balance sheet accounts (classes 1 and 2)"), opzioni.riportaBilancio);
    contoEconomico
        = check(tr("&Income statement accounts (classes 3 and 4)"), opzioni.riportaContoEconomico);
    fuoriBilancio
        = check(tr("&Off-balance accounts (classes 5 to 9)"), opzioni.riportaFuoriBilancio);
    cc1 = check(tr("Cost centers CC&1"), opzioni.riportaCC1);
    cc2 = check(tr("Cost centers CC&2"), opzioni.riportaCC2);
    cc3 = check(tr("Cost centers CC&3"), opzioni.riportaCC3);
    layout->addWidget(riporto);

    ripartisci = new QGroupBox(tr("&Allocate profit or loss"), this);
    // Unchecking the group disables the fields inside but does not empty them; accept still stores
    // accounts and amounts, beside ripartisciUtile set to false.
    ripartisci->setCheckable(true);
    ripartisci->setChecked(opzioni.ripartisciUtile);
    auto* griglia = new QGridLayout(ripartisci);
    griglia->addWidget(new QLabel(tr("To allocate"), ripartisci), 0, 0);
    // Passing through CDecimal gives the total the same text form as the amounts accept writes.
    // The field is for reading only and never goes back to the record.
    auto* totale = new QLineEdit(CDecimal(opzioni.totaleDaRipartire).GetAsQString(), ripartisci);
    totale->setObjectName(QStringLiteral("totaleLineEdit"));
    totale->setReadOnly(true);
    griglia->addWidget(totale, 0, 1);
    // Index i stands for the field numbered i + 1: i = 0 links conto1 and importo1 to grid row 1,
    // since row 0 holds the total.
    const QString* contiOra[] = { &opzioni.conto1, &opzioni.conto2, &opzioni.conto3 };
    const QString* importiOra[] = { &opzioni.importo1, &opzioni.importo2, &opzioni.importo3 };
    for (int i = 0; i < 3; ++i) {
        griglia->addWidget(new QLabel(tr("Account %1").arg(i + 1), ripartisci), i + 1, 0);
        conti[i] = new QLineEdit(*contiOra[i], ripartisci);
        conti[i]->setObjectName(QStringLiteral("conto%1LineEdit").arg(i + 1));
        griglia->addWidget(conti[i], i + 1, 1);
        importi[i] = new QLineEdit(*importiOra[i], ripartisci);
        importi[i]->setObjectName(QStringLiteral("importo%1LineEdit").arg(i + 1));
        griglia->addWidget(importi[i], i + 1, 2);
    }
    // A single account takes the whole profit or loss unless told otherwise.
    if (importi[0]->text().isEmpty())
        importi[0]->setText(totale->text());
    layout->addWidget(ripartisci);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(pulsanti);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &DlgRiportaSaldi::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void DlgRiportaSaldi::accept()
{
    opzioni.riportaBilancio = bilancio->isChecked();
    opzioni.riportaContoEconomico = contoEconomico->isChecked();
    opzioni.riportaFuoriBilancio = fuoriBilancio->isChecked();
    opzioni.riportaCC1 = cc1->isChecked();
    opzioni.riportaCC2 = cc2->isChecked();
    opzioni.riportaCC3 = cc3->isChecked();
    opzioni.ripartisciUtile = ripartisci->isChecked();
    QString* contiNuovi[] = { &opzioni.conto1, &opzioni.conto2, &opzioni.conto3 };
    QString* importiNuovi[] = { &opzioni.importo1, &opzioni.importo2, &opzioni.importo3 };
    for (int i = 0; i < 3; ++i) {
        *contiNuovi[i] = conti[i]->text().trimmed();
        // An empty amount stays empty instead of becoming a number. For the first account this
        // matters at the next opening, where an empty text is replaced by the whole total.
        const QString importo = importi[i]->text().trimmed();
        *importiNuovi[i] = importo.isEmpty() ? QString() : CDecimal(importo).GetAsQString();
    }
    // Closes the dialog last, when the record is already complete for the caller.
    QDialog::accept();
}
