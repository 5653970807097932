/*
 * Builds the options form over the dialog's own copy of the record and writes the widgets back
 * into that copy on OK, so after Cancel GetParametri still returns what was passed in. The two
 * column boxes stay empty after construction: they are filled from the four public lists when the
 * caller runs AggiornaListaColonneAlias, and again whenever the person switches between source and
 * destination. That refill takes its selection from the stored record, not from the boxes.
 */
#include "ui/kivapp/contbase/dlgimportatuttoconverti.h"

#include "kivapp/contbase/contbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The parent given owns the box, so callers can keep a bare pointer; adding it to a layout later
// just places it.
QCheckBox* checkBox(const QString& text, bool checked, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setChecked(checked);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Mouse selection is switched on so that the text shown, such as a long path, can be copied.
QLabel* fileLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

// A null contBase is treated like a file without a categories table: conCategorie is false and the
// category choice stays hidden.
DlgImportaTuttoConverti::DlgImportaTuttoConverti(ContBase* contBase,
    const Param_ImportaTutto& record, const QString& source, const QString& destination,
    QWidget* parent)
    : QDialog(parent)
    , parametri(record)
    , conCategorie(contBase && contBase->tabCategorie)
{
    setObjectName(QStringLiteral("DlgImportaTuttoConverti"));
    setWindowTitle(tr("Import ac2 file"));
    auto* layout = new QVBoxLayout(this);
    auto* files = new QFormLayout;
    files->addRow(tr("Source"), fileLabel(source, "source", this));
    files->addRow(tr("Destination"), fileLabel(destination, "destination", this));
    layout->addLayout(files);

    // From here on `parametri` is the member copy, while `record` is the caller's; the boxes must
    // start from the copy because accept writes into it.
    movimenti
        = checkBox(tr("Import &transactions"), parametri.importa_tabMov, "importa_tabMov", this);
    ricorrenti = checkBox(tr("Import &recurring transactions"), parametri.importa_movRicorrenti,
        "importa_movRicorrenti", this);
    budget = checkBox(
        tr("Import &budget transactions"), parametri.importa_tabBudget, "importa_tabBudget", this);
    importi = checkBox(tr("replace amounts in &account table"), parametri.rimpiazza_importiTabConti,
        "rimpiazza_importiTabConti", this);
    datiBase = checkBox(tr("replace accounting &properties"), parametri.rimpiazza_datiBase,
        "rimpiazza_datiBase", this);
    for (QCheckBox* box : { movimenti, ricorrenti, budget, importi, datiBase })
        layout->addWidget(box);
    // The properties go only with the amounts.
    datiBase->setEnabled(importi->isChecked());
    // toggled carries the new state, so it can drive setEnabled directly; the line before sets the
    // state for the opening, which no signal announces.
    connect(importi, &QCheckBox::toggled, datiBase, &QWidget::setEnabled);

    converti = new QGroupBox(tr("&Convert account numbers"), this);
    converti->setObjectName(QStringLiteral("convertAccountNumber"));
    // A checkable group box disables its children while it is unticked, so the radio buttons and
    // column boxes need no enabling code. Their values stay readable, and accept stores them
    // either way.
    converti->setCheckable(true);
    converti->setChecked(parametri.convertAccountNumber);
    auto* group = new QVBoxLayout(converti);
    inDestinazione
        = new QRadioButton(tr("the account matches are in the &destination file"), converti);
    inDestinazione->setObjectName(QStringLiteral("inDestinazione"));
    inSorgente = new QRadioButton(tr("The account matches are in the &source file"), converti);
    inSorgente->setObjectName(QStringLiteral("inSorgente"));
    // Any value other than InSorgente selects the destination. Both buttons share the parent
    // `converti`, which makes them exclude each other.
    if (parametri.conversionType == Param_ImportaTutto::InSorgente)
        inSorgente->setChecked(true);
    else
        inDestinazione->setChecked(true);
    group->addWidget(inDestinazione);
    group->addWidget(inSorgente);
    auto* columns = new QFormLayout;
    colonnaConti = new QComboBox(converti);
    colonnaConti->setObjectName(QStringLiteral("columnAccountsConversion"));
    colonnaCategorie = new QComboBox(converti);
    colonnaCategorie->setObjectName(QStringLiteral("columnCategoriesConversion"));
    columns->addRow(
        new QLabel(tr("column containing the account matches (Accounts Table)"), converti));
    columns->addRow(colonnaConti);
    auto* categoriesLabel
        = new QLabel(tr("column containing the account matches (Categories Table)"), converti);
    columns->addRow(categoriesLabel);
    columns->addRow(colonnaCategorie);
    // Hidden rather than left out, so AggiornaListaColonneAlias can fill the box without testing
    // for null.
    categoriesLabel->setVisible(conCategorie);
    colonnaCategorie->setVisible(conCategorie);
    group->addLayout(columns);
    layout->addWidget(converti);
    // Connected after the first choice is set, so construction triggers no refill from lists the
    // caller has yet to supply. Watching one button is enough: the two are exclusive, so each
    // switch toggles inSorgente exactly once.
    connect(inSorgente, &QRadioButton::toggled, this,
        &DlgImportaTuttoConverti::AggiornaListaColonneAlias);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DlgImportaTuttoConverti::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// The value is the text shown and the key goes in as item data, which is what accept stores. A key
// found at row 2 selects row 2; an unknown key makes findData return -1, which qMax raises to 0,
// the first row; an empty list gives -1, no selection.
void DlgImportaTuttoConverti::fill(
    QComboBox* combo, const KivPairModel& list, const QString& selected)
{
    combo->clear();
    for (int i = 0; i < list.rowCount(); ++i)
        combo->addItem(list.kivGetValue(i), list.kivGetKey(i));
    combo->setCurrentIndex(combo->count() > 0 ? qMax(0, combo->findData(selected)) : -1);
}

// The selection comes from the record, which changes on OK. A column picked but not yet accepted
// is therefore replaced by the stored one when the side is switched and switched back.
void DlgImportaTuttoConverti::AggiornaListaColonneAlias()
{
    const bool source = inSorgente->isChecked();
    fill(colonnaConti, source ? contiSorgente : contiDestinazione,
        parametri.columnAccountsConversion);
    fill(colonnaCategorie, source ? categorieSorgente : categorieDestinazione,
        parametri.columnCategoriesConversion);
}

// The record is completed before QDialog::accept, so whoever reacts to the acceptance reads the
// final options.
void DlgImportaTuttoConverti::accept()
{
    parametri.importa_tabMov = movimenti->isChecked();
    parametri.importa_movRicorrenti = ricorrenti->isChecked();
    parametri.importa_tabBudget = budget->isChecked();
    parametri.rimpiazza_importiTabConti = importi->isChecked();
    parametri.rimpiazza_datiBase = datiBase->isChecked();
    parametri.convertAccountNumber = converti->isChecked();
    parametri.conversionType = inSorgente->isChecked() ? Param_ImportaTutto::InSorgente
                                                       : Param_ImportaTutto::InDestinazione;
    // With an empty list currentData is an invalid variant, and an empty string is stored.
    parametri.columnAccountsConversion = colonnaConti->currentData().toString();
    // Without a categories table the stored category column is left as it came, instead of being
    // overwritten from a box the person could not see.
    if (conCategorie)
        parametri.columnCategoriesConversion = colonnaCategorie->currentData().toString();
    QDialog::accept();
}
