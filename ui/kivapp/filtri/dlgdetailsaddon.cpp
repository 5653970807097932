/*
 * Builds a form in code and fills it from one add-on. The constructor lays out the widgets through
 * setupUi, connects the button box and calls AggiornaDatiDialog, which hides the rows and brings
 * back the ones the add-on has something for. On Ok, LeggiDatiDialog turns the check box into the
 * library's enabled flag, keyed by the add-on's path. Both pointers may be null: without an add-on
 * the form stays blank and its switch disabled, and without a library nothing is written.
 */
#include "ui/kivapp/filtri/dlgdetailsaddon.h"

#include "kivapp/filtri/addons/addonslibrary.h"
#include "kivapp/filtri/scriptobjects/scriptfilter.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Ui {

namespace {

// Values wrap, as paths and property lists can be longer than the dialog is wide; nameLabel leaves
// its short captions on one line.
QLabel* valueLabel(QDialog* dialog, const char* name)
{
    auto* label = new QLabel(dialog);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QLabel* nameLabel(QDialog* dialog, const char* name)
{
    auto* label = new QLabel(dialog);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

// Creates the widgets from top to bottom and sets the texts last, since retranslateUi dereferences
// the labels and the check box made here.
void DlgDetailsAddon::setupUi(QDialog* dialog)
{
    dialog->setObjectName(QStringLiteral("DlgDetailsAddon"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->resize(319, 337);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    addonLabel = new QLabel(dialog);
    addonLabel->setObjectName(QStringLiteral("addonLabel"));
    QFont font = addonLabel->font();
    font.setPointSize(12);
    addonLabel->setFont(font);
    verticalLayout->addWidget(addonLabel);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    formLayout = new QFormLayout();
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Takes the label members by reference, so that one call creates the pair, stores both
    // pointers and adds the row.
    const auto row = [&](QLabel*& name, const char* nameId, QLabel*& value, const char* valueId) {
        name = nameLabel(dialog, nameId);
        value = valueLabel(dialog, valueId);
        formLayout->addRow(name, value);
    };
    row(descriptionLabel, "descriptionLabel", descriptionValueLabel, "descriptionValueLabel");
    row(doctypeLabel, "doctypeLabel", doctypeValueLabel, "doctypeValueLabel");
    row(docpropertiesLabel, "docpropertiesLabel", docpropertiesValueLabel,
        "docpropertiesValueLabel");
    row(taskLabel, "taskLabel", taskValueLabel, "taskValueLabel");
    row(pathLabel, "pathLabel", pathValueLabel, "pathValueLabel");
    row(uriLabel, "uriLabel", uriValueLabel, "uriValueLabel");
    row(publisherLabel, "publisherLabel", publisherValueLabel, "publisherValueLabel");
    row(dateLabel, "dateLabel", dateValueLabel, "dateValueLabel");
    disableLabel = nameLabel(dialog, "disableLabel");
    disableCheckBox = new QCheckBox(dialog);
    disableCheckBox->setObjectName(QStringLiteral("disableCheckBox"));
    // The buddy gives the mnemonic in the label's text to the check box, which has no text of its
    // own.
    disableLabel->setBuddy(disableCheckBox);
    formLayout->addRow(disableLabel, disableCheckBox);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setStandardButtons(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help);
    verticalLayout->addWidget(buttonBox);
    retranslateUi(dialog);
}

void DlgDetailsAddon::retranslateUi(QDialog* dialog)
{
    // This class has no tr of its own, so the lambda looks the texts up under the fixed context
    // "DlgDetailsAddon". The value texts set below are placeholders that AggiornaDatiDialog hides
    // or replaces.
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("DlgDetailsAddon", text);
    };
    dialog->setWindowTitle(tr("App Details"));
    addonLabel->setText(tr("addonUriLabel"));
    descriptionLabel->setText(tr("Description"));
    descriptionValueLabel->setText(tr("Description Value"));
    doctypeLabel->setText(tr("Type"));
    doctypeValueLabel->setText(tr("Type Value"));
    docpropertiesLabel->setText(tr("Properties"));
    docpropertiesValueLabel->setText(tr("Properties Value"));
    taskLabel->setText(tr("Task"));
    taskValueLabel->setText(tr("Task Value"));
    pathLabel->setText(tr("Path"));
    pathValueLabel->setText(tr("Path Value"));
    uriLabel->setText(tr("Uri"));
    uriValueLabel->setText(tr("Uri Value"));
    publisherLabel->setText(tr("Publisher"));
    publisherValueLabel->setText(tr("Publisher Value"));
    dateLabel->setText(tr("Publication date"));
    dateValueLabel->setText(tr("Date Value"));
    disableLabel->setText(tr("&Disable everywhere"));
    disableCheckBox->setText(QString());
}

} // namespace Ui

DlgDetailsAddon::DlgDetailsAddon(AddonsLibrary* library, IFilter* addon, QWidget* parent)
    : DlgBase(parent)
    , m_addon(addon)
    , m_library(library)
{
    setupUi(this);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Slots run in the order they were connected: accept comes first, then the writing. The signal
    // drops the returned bool, so LeggiDatiDialog has no say in whether the dialog closes.
    connect(buttonBox, &QDialogButtonBox::accepted, this, &DlgDetailsAddon::LeggiDatiDialog);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttonBox, &QDialogButtonBox::helpRequested, this, &DlgBase::helpRequested);
    // A virtual call made in a constructor runs this class's version, not an override in a derived
    // class.
    AggiornaDatiDialog();
}

DlgDetailsAddon::~DlgDetailsAddon() = default;

// Starts from a blank form and then adds to it, so it can be called again without leaving rows of
// an earlier state. The order of the pairs in rows matters: the calls to show below address them
// by index.
void DlgDetailsAddon::AggiornaDatiDialog()
{
    addonLabel->clear();
    const QList<QPair<QLabel*, QLabel*>> rows { { descriptionLabel, descriptionValueLabel },
        { doctypeLabel, doctypeValueLabel }, { docpropertiesLabel, docpropertiesValueLabel },
        { taskLabel, taskValueLabel }, { pathLabel, pathValueLabel }, { uriLabel, uriValueLabel },
        { publisherLabel, publisherValueLabel }, { dateLabel, dateValueLabel } };
    for (const auto& row : rows) {
        row.first->hide();
        row.second->hide();
    }
    // The switch stays disabled until an add-on is found; LeggiDatiDialog reads that state as
    // having nothing to write.
    disableLabel->setEnabled(false);
    disableCheckBox->setEnabled(false);
    disableCheckBox->setChecked(false);
    if (!m_addon)
        return;
    addonLabel->setText(m_addon->GetId());
    // A row that is not to be shown needs no action, since the loop above has already hidden it.
    const auto show = [&](int row, bool shown, const QString& value) {
        if (!shown)
            return;
        rows.at(row).first->show();
        rows.at(row).second->show();
        rows.at(row).second->setText(value);
    };
    const QString description = m_addon->GetDescrizione();
    show(0, !description.isEmpty(), description);
    // The row number is also the index of the parameter name: row 2 reads "docproperties" into the
    // properties pair. Entry 0 is null because row 0, the description, has its own getter. These
    // three rows appear when the parameter exists, even with an empty value, while publisher and
    // date need a value.
    for (int row = 1; row <= 3; ++row) {
        static const char* const names[] = { nullptr, "doctype", "docproperties", "task" };
        const QString name = QString::fromLatin1(names[row]);
        show(row, m_addon->ExistsParam(name), m_addon->GetParamValue(name));
    }
    show(4, true, m_addon->GetFilterPath());
    // The uri is read from script filters alone; for another kind of add-on it stays empty and its
    // row hidden.
    const auto* script = dynamic_cast<const ScriptFilter*>(m_addon);
    const QString uri = script ? script->GetUri() : QString();
    show(5, !uri.isEmpty(), uri);
    const QString publisher = m_addon->GetParamValue(QStringLiteral("publisher"));
    show(6, !publisher.isEmpty(), publisher);
    const QString date = m_addon->GetParamValue(QStringLiteral("pubdate"));
    show(7, !date.isEmpty(), date);
    disableLabel->setEnabled(true);
    disableCheckBox->setEnabled(true);
    if (m_library && !m_library->IsAddonEnabled(m_addon->GetFilterPath()))
        disableCheckBox->setChecked(true);
}

bool DlgDetailsAddon::LeggiDatiDialog()
{
    if (!m_library || !m_addon || !disableCheckBox->isEnabled())
        return true;
    // The box says "disable" and the library stores "enabled", hence the negation: a checked box
    // passes false.
    m_library->EnableAddon(m_addon->GetFilterPath(), !disableCheckBox->isChecked());
    m_library->SaveAddons();
    return true;
}
