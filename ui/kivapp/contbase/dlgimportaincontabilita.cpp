/*
 * Lets the user pick what to import from one list that mixes fixed kinds with installed import
 * apps. The caller constructs the dialog, adds kinds with AggiungiTipo, then may call
 * AggiungiApps, which also brings up the app manager. Each entry stores its kind number; app
 * entries share the number App and are told apart by a path in a second role. The app entries are
 * rebuilt after each visit to the manager, while the kinds stay in place.
 */
#include "ui/kivapp/contbase/dlgimportaincontabilita.h"

#include "base/document/kivcartella.h"
#include "kivapp/filtri/addons/addonslibrary.h"
#include "kivapp/filtri/addons/filteraddonslibrary.h"
#include "ui/kivapp/filtri/dlggestiscifiltri.h"
#include "ui/kivapp/filtri/imenuaddons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Where an entry of an app keeps the app's path.
constexpr int RolePath = Qt::UserRole + 1;

} // namespace

DlgImportaInContabilita::DlgImportaInContabilita(
    int scelto, bool daClipboard, bool conUtf8, QWidget* parent)
    : QDialog(parent)
    , scelto(scelto)
{
    setObjectName(QStringLiteral("DlgImportaInContabilita"));
    setWindowTitle(tr("Import"));
    auto* form = new QFormLayout(this);
    tipo = new QComboBox(this);
    tipo->setObjectName(QStringLiteral("tipo"));
    manageAppsButton = new QPushButton(tr("&Manage apps..."), this);
    manageAppsButton->setObjectName(QStringLiteral("manageAppsButton"));
    manageAppsButton->hide();
    auto* riga = new QHBoxLayout;
    riga->addWidget(tipo, 1);
    riga->addWidget(manageAppsButton);
    // A label with a buddy: its ampersand marks the shortcut to the list.
    auto* etichetta = new QLabel(tr("&Import"), this);
    etichetta->setObjectName(QStringLiteral("tipoLabel"));
    etichetta->setBuddy(tipo);
    form->addRow(etichetta, riga);
    missingAppsLabel = new QLabel(this);
    missingAppsLabel->setObjectName(QStringLiteral("missingAppsLabel"));
    missingAppsLabel->setWordWrap(true);
    missingAppsLabel->hide();
    form->addRow(missingAppsLabel);
    clipboard = new QCheckBox(tr("From &clipboard"), this);
    clipboard->setObjectName(QStringLiteral("clipboard"));
    clipboard->setChecked(daClipboard);
    form->addRow(clipboard);
    utf8 = new QCheckBox(tr("Unicode (Utf-8)"), this);
    utf8->setObjectName(QStringLiteral("utf8"));
    utf8->setChecked(conUtf8);
    form->addRow(utf8);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    connect(manageAppsButton, &QPushButton::clicked, this, &DlgImportaInContabilita::gestisciApps);
    // Connected before any entry exists, so that the first one added, which Qt makes current,
    // already sets the two check boxes.
    connect(tipo, qOverload<int>(&QComboBox::currentIndexChanged), this,
        &DlgImportaInContabilita::aggiornaControlli);
}

void DlgImportaInContabilita::AggiungiTipo(int valore, const QString& testo)
{
    tipo->addItem(testo, valore);
    // findData returns the first entry of a value, so a later entry of the same kind does not take
    // the selection: with kind 3 at indexes 2 and 3, the second call compares 2 with 3 and leaves
    // the choice alone.
    if (valore == scelto && tipo->findData(valore) == tipo->count() - 1)
        tipo->setCurrentIndex(tipo->count() - 1);
}

void DlgImportaInContabilita::AggiungiApps(
    IFilter::Tasks compiti, KivCartella* cartella, const QString& scelta)
{
    tasks = compiti;
    document = cartella;
    manageAppsButton->show();
    riempiApps(scelto == App ? scelta : QString());
}

void DlgImportaInContabilita::riempiApps(const QString& scelta)
{
    // Read before the entries go, since removing the current one makes the combo box move to
    // another.
    const QString corrente = GetApp();
    for (int i = tipo->count() - 1; i >= 0; --i) {
        if (tipo->itemData(i).toInt() == App)
            tipo->removeItem(i);
    }
    const FilterAddonsLibrary library;
    QList<IFilter*> apps;
    for (IFilter* addon : library.GetAddonsByDocTypeAndProperties(document)) {
        // The app's whole task must lie within the requested tasks; the unknown task is excluded
        // by name because the mask test lets a value without bits through.
        const IFilter::Task compito = addon->GetTask();
        if (library.IsAddonEnabled(addon) && addon->IsValid() && (tasks & compito) == compito
            && compito != IFilter::TASK_UNKNOWN)
            apps << addon;
    }
    // The apps of these tasks that only the book's properties keep out.
    const QStringList proprieta = document
        ? AddonsLibrary::PropertyNames(document->GetDatiBase().proprietaAddons)
        : QStringList();
    QStringList mancanti;
    for (IFilter* addon : library.GetAddonsByDocType(document)) {
        const IFilter::Task compito = addon->GetTask();
        if (apps.contains(addon) || !library.IsAddonEnabled(addon) || !addon->IsValid()
            || (tasks & compito) != compito || compito == IFilter::TASK_UNKNOWN)
            continue;
        // Names the app asks for and the book lacks. When none is missing, something else kept the
        // app out and no message is given.
        QStringList richieste;
        for (const QString& nome :
            AddonsLibrary::PropertyNames(addon->GetParamValue(QStringLiteral("docproperties")))) {
            if (!proprieta.contains(nome))
                richieste << nome;
        }
        if (!richieste.isEmpty())
            mancanti << tr("%1 needs the app properties %2 of the book.")
                            .arg(addon->GetDescrizione().toHtmlEscaped(),
                                richieste.join(QStringLiteral("; ")).toHtmlEscaped());
    }
    if (!mancanti.isEmpty())
        mancanti << tr("They are set in the file properties, tab Other, \"Apps properties\".");
    // Joined as rich text with line breaks, which is why descriptions and property names are
    // escaped above.
    missingAppsLabel->setText(mancanti.join(QStringLiteral("<br>")));
    missingAppsLabel->setVisible(!mancanti.isEmpty());
    // An empty wish means keep the app chosen before the rebuild; if it is gone, no entry matches
    // and the selection stays where the combo box put it.
    const QString voluta = scelta.isEmpty() ? corrente : scelta;
    for (const auto& app : IMenuAddons::sortedByDescription(apps)) {
        tipo->addItem(app.second, int(App));
        tipo->setItemData(tipo->count() - 1, app.first, RolePath);
        if (app.first == voluta)
            tipo->setCurrentIndex(tipo->count() - 1);
    }
    // Needed even if the index did not change, as the signal is then not sent.
    aggiornaControlli();
}

void DlgImportaInContabilita::gestisciApps()
{
    const QString corrente = GetApp();
    DlgGestisciFiltri dialogo(tasks, document, this);
    if (!corrente.isEmpty())
        dialogo.SetSelectedFilter(corrente);
    // Apps installed, switched or removed there are offered here at once.
    dialogo.exec();
    riempiApps(QString());
}

void DlgImportaInContabilita::aggiornaControlli()
{
    // An app reads its file itself, in the encoding its header names.
    const bool app = GetTipo() == App;
    // The ticks survive disabling, so GetDaClipboard and GetUtf8 can return true while an app is
    // chosen; GetTipo must be looked at first.
    clipboard->setEnabled(!app);
    utf8->setEnabled(!app);
}

int DlgImportaInContabilita::GetTipo() const
{
    // Without a current entry the data is invalid and converts to 0, which is no member of Tipo.
    return tipo->currentData().toInt();
}

QString DlgImportaInContabilita::GetApp() const
{
    return GetTipo() == App ? tipo->currentData(RolePath).toString() : QString();
}

bool DlgImportaInContabilita::GetDaClipboard() const
{
    return clipboard->isChecked();
}

bool DlgImportaInContabilita::GetUtf8() const
{
    return utf8->isChecked();
}
