/*
 * Asks for a delimiter and for all or only the selected emails, working directly on two variables
 * of the caller. The constructor builds the widgets, then the list of delimiters, then shows the
 * incoming values; OK writes the choice back through LeggiDatiDialog before the dialog closes. The
 * incoming flag also decides whether the selection can be chosen at all.
 */
#include "ui/kivapp/flex/dlgcopiaemail.h"

#include "base/values/kivpairmodel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Both arguments are kept as references, so the caller's variables must outlive the dialog.
DlgCopiaEmail::DlgCopiaEmail(QString& delimiter, bool& selectedOnly, QWidget* parent)
    : DlgBase(parent)
    , delimitatore(delimiter)
    , soloSelezionati(selectedOnly)
{
    setWindowTitle(tr("Copy email list"));
    resize(299, 233);
    auto* layout = new QVBoxLayout(this);
    auto* gruppo = new QGroupBox(tr("Copy"), this);
    gruppo->setObjectName(QStringLiteral("copyGroupBox"));
    auto* gruppoLayout = new QVBoxLayout(gruppo);
    copyallRadioButton = new QRadioButton(tr("&All emails"), gruppo);
    copyallRadioButton->setObjectName(QStringLiteral("copyallRadioButton"));
    copyselectedRadioButton = new QRadioButton(tr("&Selected emails"), gruppo);
    copyselectedRadioButton->setObjectName(QStringLiteral("copyselectedRadioButton"));
    gruppoLayout->addWidget(copyallRadioButton);
    gruppoLayout->addWidget(copyselectedRadioButton);
    layout->addWidget(gruppo);
    auto* etichetta = new QLabel(tr("&Delimiter"), this);
    etichetta->setObjectName(QStringLiteral("delimiterLabel"));
    delimiterComboBox = new QComboBox(this);
    delimiterComboBox->setObjectName(QStringLiteral("delimiterComboBox"));
    etichetta->setBuddy(delimiterComboBox);
    layout->addWidget(etichetta);
    layout->addWidget(delimiterComboBox);
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->button(QDialogButtonBox::Ok)->setText(tr("Copy"));
    layout->addWidget(buttonBox);
    setTabOrder(copyallRadioButton, copyselectedRadioButton);
    setTabOrder(copyselectedRadioButton, delimiterComboBox);
    setTabOrder(delimiterComboBox, buttonBox);
    // Read before closing, so the values are the caller's once exec returns.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgCopiaEmail::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgCopiaEmail::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgCopiaEmail::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgCopiaEmail::helpRequested);
    // The list has to exist first: AggiornaDatiDialog fills the combo box from it and looks up the
    // current delimiter there.
    CaricaListaSeparatori();
    AggiornaDatiDialog();
}

void DlgCopiaEmail::CaricaListaSeparatori()
{
    // Starting from an empty list keeps a second call from doubling the entries.
    separatori = ListaContCampo();
    const std::pair<const char*, const char*> scelte[] = {
        { ";", QT_TR_NOOP("Semicolon") },
        { ",", QT_TR_NOOP("Comma") },
        { " ", QT_TR_NOOP("Space") },
        { "\n", QT_TR_NOOP("Carriage return") },
    };
    for (const auto& scelta : scelte) {
        ContCampo voce;
        // Field 1 holds the delimiter itself, field 3 the text for the person. QT_TR_NOOP only
        // marks the text for translation; tr() translates it here.
        voce.CampoDatiSet(1, QString::fromLatin1(scelta.first));
        voce.CampoDatiSet(3, tr(scelta.second));
        separatori.AddContCampo(voce);
    }
}

void DlgCopiaEmail::AggiornaDatiDialog()
{
    // Null on the first call. Later calls replace the model, which would otherwise pile up as
    // children of the dialog.
    delete modello;
    modello = new KivPairModel(this);
    modello->kivFill(separatori);
    delimiterComboBox->setModel(modello);
    delimiterComboBox->setModelColumn(1);
    // A delimiter that is not in the list, such as "|", gives a negative row and falls back to row
    // 0, so OK then replaces the caller's value with that row's key.
    const int riga = modello->kivFindRowFromKey(delimitatore);
    delimiterComboBox->setCurrentIndex(riga >= 0 ? riga : 0);
    // An incoming false also disables the second button, so the answer stays false; an incoming
    // true leaves both choices open.
    if (soloSelezionati) {
        copyselectedRadioButton->setChecked(true);
    } else {
        copyallRadioButton->setChecked(true);
        copyselectedRadioButton->setEnabled(false);
    }
}

bool DlgCopiaEmail::LeggiDatiDialog()
{
    // With no current row the caller's delimiter stays as it was.
    if (delimiterComboBox->currentIndex() >= 0)
        delimitatore = modello->kivGetKey(delimiterComboBox->currentIndex());
    soloSelezionati = copyselectedRadioButton->isChecked();
    return true;
}
