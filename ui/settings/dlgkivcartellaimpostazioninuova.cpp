/*
 * Edits a private copy of the creation options. The constructor builds the widgets, attaches the
 * models and calls AggiornaDatiDialog, which moves the options into the widgets and hides what
 * does not suit the document type; Ok runs LeggiDatiDialog, which moves them back. Both combo
 * boxes show a text but are matched with the options by key. The document type itself is only read
 * here.
 */
#include "ui/settings/dlgkivcartellaimpostazioninuova.h"

#include "base/document/gruppiapplicazioni.h"
#include "base/values/kivpairmodel.h"
#include "base/values/listacontcampo.h"
#include "system/carrotonda.h"
#include "ui/settings/dlgimpostazionibase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* etichetta = new QLabel(text, parent);
    etichetta->setObjectName(QLatin1String(name));
    // The & in a label's text makes a shortcut, which moves the focus to the buddy.
    etichetta->setBuddy(buddy);
    return etichetta;
}

template <typename W> W* widget(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& text)
{
    auto* box = widget<QCheckBox>(parent, name);
    box->setText(text);
    return box;
}

// Key of the entry that stands for the C locale, both when the options are shown and when they are
// read back.
const QString ChiaveLinguaPredefinita = QStringLiteral("0");

} // namespace

DlgKivCartellaImpostazioniNuova::DlgKivCartellaImpostazioniNuova(
    const OpzioniCreaCartella& opzioni, QWidget* parent)
    : DlgBase(parent)
    , opzioni(opzioni)
{
    setObjectName(QStringLiteral("DlgKivCartellaImpostazioniNuova"));
    setWindowTitle(tr("Outline to create new file"));
    languageComboBox = widget<QComboBox>(this, "languageComboBox");
    decimalsAmountsSpinBox = widget<QSpinBox>(this, "decimalsAmountsSpinBox");
    decimalsForeignCurrencySpinBox = widget<QSpinBox>(this, "decimalsForeignCurrencySpinBox");
    roundingTypeComboBox = widget<QComboBox>(this, "roundingTypeComboBox");
    addressFieldsCheckBox
        = checkBox(this, "addressFieldsCheckBox", tr("&Addresses columns in the accounts table"));
    creaTabBudgetCheckBox = checkBox(this, "creaTabBudgetCheckBox", tr("&Budget Table"));
    utenteModificaIvaImportoBaseIsCheckBox = checkBox(
        this, "utenteModificaIvaImportoBaseIsCheckBox", tr("&Modify Vat Type in transactions"));
    buttonBox = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    // The two decimals labels are kept as members because they are hidden together with their spin
    // boxes.
    decimalsAmountsLabel = label(
        this, "decimalsAmountsLabel", tr("&Decimal points for amounts"), decimalsAmountsSpinBox);
    decimalsForeignCurrencyLabel = label(this, "decimalsForeignCurrencyLabel",
        tr("Decimal points for amounts in &foreign currency"), decimalsForeignCurrencySpinBox);

    auto* layout = new QFormLayout(this);
    layout->addRow(label(this, "languageLabel", tr("&Language"), languageComboBox),
        languageComboBox);
    layout->addRow(decimalsAmountsLabel, decimalsAmountsSpinBox);
    layout->addRow(decimalsForeignCurrencyLabel, decimalsForeignCurrencySpinBox);
    layout->addRow(label(this, "roundingTypeLabel", tr("&Rounding Type"), roundingTypeComboBox),
        roundingTypeComboBox);
    layout->addRow(addressFieldsCheckBox);
    layout->addRow(creaTabBudgetCheckBox);
    layout->addRow(utenteModificaIvaImportoBaseIsCheckBox);
    layout->addRow(buttonBox);
    setTabOrder(languageComboBox, decimalsAmountsSpinBox);
    setTabOrder(decimalsAmountsSpinBox, decimalsForeignCurrencySpinBox);
    setTabOrder(decimalsForeignCurrencySpinBox, roundingTypeComboBox);
    setTabOrder(roundingTypeComboBox, addressFieldsCheckBox);
    setTabOrder(addressFieldsCheckBox, buttonBox);

    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgKivCartellaImpostazioniNuova::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &DlgKivCartellaImpostazioniNuova::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this,
        &DlgKivCartellaImpostazioniNuova::helpRequested);
    // Slots run in the order of connection, so this one follows accept(); the options are still
    // filled before exec() returns to the caller.
    connect(buttonBox, &QDialogButtonBox::accepted, this,
        &DlgKivCartellaImpostazioniNuova::LeggiDatiDialog);

    modelloLingue = new KivPairModel(this);
    modelloArrotondamento = new KivPairModel(this);
    languageComboBox->setModel(modelloLingue);
    languageComboBox->setModelColumn(1);
    roundingTypeComboBox->setModel(modelloArrotondamento);
    roundingTypeComboBox->setModelColumn(1);
    // The ranges must be set before the values. A spin box clamps what it is given: 15 decimals in
    // the options would be shown, and read back on Ok, as 12.
    decimalsAmountsSpinBox->setRange(0, 12);
    decimalsForeignCurrencySpinBox->setRange(0, 12);
    AggiornaDatiDialog();
}

void DlgKivCartellaImpostazioniNuova::SetSoloLingua(bool soloLingua)
{
    // The list needs one element type, hence the casts to the common base QWidget.
    for (QWidget* w : { static_cast<QWidget*>(decimalsAmountsLabel),
             static_cast<QWidget*>(decimalsAmountsSpinBox),
             static_cast<QWidget*>(decimalsForeignCurrencyLabel),
             static_cast<QWidget*>(decimalsForeignCurrencySpinBox) })
        w->setVisible(!soloLingua);
}

void DlgKivCartellaImpostazioniNuova::AggiornaDatiDialog()
{
    const CartellaAppDes& tipo = opzioni.tipo;
    const bool multiDivisa = GruppiApplicazioni::IsCartellaMultiDivisa(tipo);
    decimalsForeignCurrencyLabel->setVisible(multiDivisa);
    decimalsForeignCurrencySpinBox->setVisible(multiDivisa);
    const bool conIndirizzi = GruppiApplicazioni::IsCartellaTipoConIndirizziInTabConti(tipo);
    addressFieldsCheckBox->setVisible(conIndirizzi);
    creaTabBudgetCheckBox->setVisible(conIndirizzi);
    utenteModificaIvaImportoBaseIsCheckBox->setVisible(GruppiApplicazioni::IsCartellaConIva(tipo));

    decimalsAmountsSpinBox->setValue(opzioni.decimaliImporto);
    decimalsForeignCurrencySpinBox->setValue(opzioni.decimaliDivisa);
    addressFieldsCheckBox->setChecked(opzioni.conIndirizziInTabConti);
    creaTabBudgetCheckBox->setChecked(opzioni.conTabBudget);
    utenteModificaIvaImportoBaseIsCheckBox->setChecked(opzioni.utenteModificaIvaImportoBaseIs);

    ListaContCampo lingue;
    DlgImpostazioniBase::RiempiLingua(lingue, QLocale().name(), QString(), true);
    modelloLingue->kivFill(lingue);
    // Sorting moves the rows, so it has to come before the row numbers are looked up.
    modelloLingue->sort(1);
    const QString nome = opzioni.lingua.name();
    // The C locale (no language set, as with LANG=C) is the default entry.
    int riga = opzioni.lingua.language() == QLocale::C
        ? modelloLingue->kivFindRowFromKey(ChiaveLinguaPredefinita)
        : modelloLingue->kivFindRowFromKey(nome);
    // Without an entry for the full name, the first one in sorted order with the same two leading
    // letters is taken: "de_AT" can end up on "de_DE".
    if (riga < 0) {
        for (int r = 0; r < modelloLingue->rowCount() && riga < 0; ++r) {
            if (modelloLingue->kivGetKey(r).startsWith(nome.left(2), Qt::CaseInsensitive))
                riga = r;
        }
    }
    // As a last resort the first entry is used; -1 remains only for an empty list and leaves the
    // combo box without a current row.
    if (riga < 0 && modelloLingue->rowCount() > 0)
        riga = 0;
    languageComboBox->setCurrentIndex(riga);

    modelloArrotondamento->clear();
    // Types 0 and 1 are offered only when the options already hold one of them, so that such a
    // value can be shown and kept; otherwise the choice is between 3 and 2.
    const QList<int> tipi = opzioni.tipoArrotondamento == 0 || opzioni.tipoArrotondamento == 1
        ? QList<int> { 3, 2, 1, 0 }
        : QList<int> { 3, 2 };
    for (const int t : tipi)
        modelloArrotondamento->kivAddPair(QString::number(t), CArrotonda::GetDescription(t));
    const int arrotondamento
        = modelloArrotondamento->kivFindRowFromKey(QString::number(opzioni.tipoArrotondamento));
    // Type 1 is found in 3, 2, 1, 0 at row 2. A type outside the list, such as 7, falls back to
    // row 0, and Ok then stores 3.
    roundingTypeComboBox->setCurrentIndex(arrotondamento >= 0 ? arrotondamento : 0);
}

// The reverse of AggiornaDatiDialog. The widgets already limit what can be entered, so nothing is
// refused and the result is true in every case.
bool DlgKivCartellaImpostazioniNuova::LeggiDatiDialog()
{
    const int riga = languageComboBox->currentIndex();
    const QString chiave = riga >= 0 ? modelloLingue->kivGetKey(riga) : QString();
    // Without a current row the key is empty, and QLocale falls back to the C locale for a name it
    // cannot interpret.
    opzioni.lingua = chiave == ChiaveLinguaPredefinita ? QLocale::c() : QLocale(chiave);
    opzioni.decimaliImporto = decimalsAmountsSpinBox->value();
    // For a type without foreign currencies the hidden spin box is ignored and both counts are
    // kept equal: with 2 decimals for amounts, decimaliDivisa becomes 2 even if the box holds 4.
    opzioni.decimaliDivisa = GruppiApplicazioni::IsCartellaMultiDivisa(opzioni.tipo)
        ? decimalsForeignCurrencySpinBox->value()
        : opzioni.decimaliImporto;
    const int arrotondamento = roundingTypeComboBox->currentIndex();
    // With no row chosen, the rounding type in the options stays as it was.
    if (arrotondamento >= 0)
        opzioni.tipoArrotondamento = modelloArrotondamento->kivGetKey(arrotondamento).toInt();
    // A hidden check box still holds the value AggiornaDatiDialog gave it, so that option passes
    // through unchanged.
    opzioni.conIndirizziInTabConti = addressFieldsCheckBox->isChecked();
    opzioni.conTabBudget = creaTabBudgetCheckBox->isChecked();
    opzioni.utenteModificaIvaImportoBaseIs = utenteModificaIvaImportoBaseIsCheckBox->isChecked();
    return true;
}
