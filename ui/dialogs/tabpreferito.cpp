#include "ui/dialogs/tabpreferito.h"

#include "base/document/ipreferiti.h"
#include "base/document/parametridlgxml.h"
#include "base/models/kivpairmodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QString idDefault()
{
    return QString::fromLatin1(IPreferiti::ID_PREFERITO_DEFAULT);
}

} // namespace

TabPreferito::TabPreferito(
    IPreferiti& store_, const QString& id_, ParametriDlgXML& record_, QWidget* parent)
    : TabWidgetBase(parent)
    , store(store_)
    , record(record_)
{
    setWindowTitle(tr("Composition"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    nameErrorLabel = new QLabel(this);
    nameErrorLabel->setObjectName(QStringLiteral("nameErrorLabel"));
    QPalette rosso = nameErrorLabel->palette();
    rosso.setColor(QPalette::Active, QPalette::WindowText, QColor(255, 0, 0));
    rosso.setColor(QPalette::Inactive, QPalette::WindowText, QColor(255, 0, 0));
    rosso.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    nameErrorLabel->setPalette(rosso);
    nameLineEdit = new QLineEdit(this);
    nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    descriptionLineEdit = new QLineEdit(this);
    descriptionLineEdit->setObjectName(QStringLiteral("descriptionLineEdit"));
    auto* nameLabel = new QLabel(tr("Name"), this);
    nameLabel->setBuddy(nameLineEdit);
    auto* descriptionLabel = new QLabel(tr("Description"), this);
    descriptionLabel->setBuddy(descriptionLineEdit);
    grid->addWidget(nameErrorLabel, 0, 1);
    grid->addWidget(nameLabel, 1, 0);
    grid->addWidget(nameLineEdit, 1, 1);
    grid->addWidget(descriptionLabel, 2, 0);
    grid->addWidget(descriptionLineEdit, 2, 1);
    layout->addLayout(grid);
    optionsGroupBox = new QGroupBox(tr("Options"), this);
    optionsGroupBox->setObjectName(QStringLiteral("optionsGroupBox"));
    auto* options = new QVBoxLayout(optionsGroupBox);
    openDialogCheckBox = new QCheckBox(tr("&Show this window every time"), optionsGroupBox);
    openDialogCheckBox->setObjectName(QStringLiteral("openDialogCheckBox"));
    showInMenuCheckBox = new QCheckBox(tr("Show in &menu"), optionsGroupBox);
    showInMenuCheckBox->setObjectName(QStringLiteral("showInMenuCheckBox"));
    addToFavoritesCheckBox = new QCheckBox(tr("Show in '&Favorites' menu"), optionsGroupBox);
    addToFavoritesCheckBox->setObjectName(QStringLiteral("addToFavoritesCheckBox"));
    readOnlyCheckBox = new QCheckBox(tr("&Read only"), optionsGroupBox);
    readOnlyCheckBox->setObjectName(QStringLiteral("readOnlyCheckBox"));
    for (QCheckBox* box :
        { openDialogCheckBox, showInMenuCheckBox, addToFavoritesCheckBox, readOnlyCheckBox })
        options->addWidget(box);
    layout->addWidget(optionsGroupBox);
    layout->addStretch();

    id = id_;
    nomeMostrato = id == idDefault() ? QString() : id;
    validator = PreferitiNameValidator(store.GetNomiPreferiti(), nomeMostrato);
    AggiornaDatiDialog();
    connect(nameLineEdit, &QLineEdit::textEdited, this, &TabPreferito::VerificaNome);
    connect(readOnlyCheckBox, &QCheckBox::toggled, this, &TabPreferito::AggiornaEnabledWidgets);
}

void TabPreferito::AggiornaDatiDialog()
{
    nameLineEdit->setText(nomeMostrato);
    descriptionLineEdit->setText(record.csDescrizioneParametri);
    openDialogCheckBox->setChecked(record.apriDialogoImpostazioni);
    showInMenuCheckBox->setChecked(record.visualizzaNelMenu);
    addToFavoritesCheckBox->setChecked(record.aggiungiAiPreferiti);
    readOnlyCheckBox->setChecked(record.soloLettura);
    AggiornaEnabledWidgets();
    VerificaNome(nomeMostrato);
}

bool TabPreferito::LeggiDatiDialog()
{
    if (!ValuesValid())
        return false;
    record.csDescrizioneParametri = descriptionLineEdit->text();
    record.apriDialogoImpostazioni = openDialogCheckBox->isChecked();
    record.visualizzaNelMenu = showInMenuCheckBox->isChecked();
    record.aggiungiAiPreferiti = addToFavoritesCheckBox->isChecked();
    record.soloLettura = readOnlyCheckBox->isChecked();
    return true;
}

bool TabPreferito::ValuesChanged()
{
    return nameLineEdit->text() != nomeMostrato
        || descriptionLineEdit->text() != record.csDescrizioneParametri;
}

bool TabPreferito::ValuesValid()
{
    return VerificaNome(nameLineEdit->text());
}

QList<ValueError> TabPreferito::ValuesErrors()
{
    TextDef errore;
    if (validator.Validate(nameLineEdit->text(), &errore))
        return {};
    return { ValueError { errore, nameLineEdit->text() } };
}

bool TabPreferito::VerificaNome(const QString& name)
{
    TextDef errore;
    if (validator.Validate(name, &errore)) {
        nameErrorLabel->clear();
        nameErrorLabel->hide();
        return true;
    }
    nameErrorLabel->setText(errore.translate(nullptr));
    nameErrorLabel->show();
    return false;
}

void TabPreferito::AggiornaEnabledWidgets()
{
    const bool modificabile = !readOnlyCheckBox->isChecked();
    nameLineEdit->setEnabled(modificabile);
    descriptionLineEdit->setEnabled(modificabile);
    openDialogCheckBox->setEnabled(modificabile);
    showInMenuCheckBox->setEnabled(modificabile);
}

QString TabPreferito::IdPreferitoCorrente() const
{
    return nameLineEdit->text() == nomeMostrato ? id : nameLineEdit->text();
}

QString TabPreferito::NomePreferitoDefault() const
{
    return store.GetDescrPreferitoDefault();
}

void TabPreferito::setId(const QString& nuovoId)
{
    id = nuovoId;
    nomeMostrato = id == idDefault() ? QString() : id;
    validator = PreferitiNameValidator(store.GetNomiPreferiti(), nomeMostrato);
}

bool TabPreferito::CaricaPreferito(const QString& nuovoId)
{
    if (!store.GetParametriPreferito(nuovoId, record))
        record.InitValues();
    setId(nuovoId);
    store.SetPreferitoInUso(nuovoId);
    emit favoritoReimpostato();
    return true;
}

void TabPreferito::SalvaParametriPreferito()
{
    const QString digitato = nameLineEdit->text();
    const bool rinominato = digitato != nomeMostrato && !digitato.isEmpty()
        && validator.Validate(digitato, nullptr);
    bool eraDefault = false;
    if (rinominato) {
        eraDefault = id == store.GetPreferitoDiSistema();
        store.EliminaPreferito(id);
        id = digitato;
        nomeMostrato = digitato;
    }
    store.SetParametriPreferito(id, record);
    store.SetPreferitoInUso(id);
    if (eraDefault)
        store.SetPreferitoDiSistema(id);
    if (rinominato)
        validator = PreferitiNameValidator(store.GetNomiPreferiti(), nomeMostrato);
}

void TabPreferito::SalvaPreferiti()
{
    store.Salva(store.ParametriModificati());
}

void TabPreferito::GetListaPreferiti(KivPairModel& model) const
{
    model.clear();
    store.GetListaPreferiti(model, true, false);
}

bool TabPreferito::SoloLettura() const
{
    return readOnlyCheckBox->isChecked();
}

int TabPreferito::GetLastTabIndex() const
{
    return store.GetLastPageIndex();
}

void TabPreferito::SetLastTabIndex(int index)
{
    store.SetLastPageIndex(index);
}

void TabPreferito::NascondiGroupBoxOpzioni()
{
    optionsGroupBox->hide();
}
