/*
 * Edits one favourite at a time: id names it in the store, record holds its parameters, and
 * nomeMostrato is the name the field started from. The slots behind the buttons change the store
 * first, then move id and record to the favourite to show, and emit favoritoReimpostato so that
 * listeners refill the widgets through AggiornaDatiDialog. New and Duplicate first emit
 * leggiDatiDialogRequest and save, so that pending edits go to the favourite being left. A rename
 * is carried out in SalvaParametriPreferito, not while the user types.
 */
#include "ui/dialogs/tabpreferito.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/files/tipofile.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"
#include "base/services/impostazionibase.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/values/kivpairmodel.h"
#include "ui/dialogs/dlginputboxlista.h"
#include "ui/dialogs/kivmessagebox.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// This id marks the default composition. It is compared with id wherever the default needs other
// treatment, because the user sees an empty name or a description in its place.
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
    setAsDefaultButton = new QPushButton(tr("&Set as default"), this);
    setAsDefaultButton->setObjectName(QStringLiteral("setAsDefaultButton"));
    grid->addWidget(setAsDefaultButton, 3, 1, Qt::AlignRight);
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto button = [this, buttons](const QString& testo, const char* nome) {
        auto* pulsante = new QPushButton(testo, this);
        pulsante->setObjectName(QLatin1String(nome));
        buttons->addWidget(pulsante);
        return pulsante;
    };
    newButton = button(tr("&New"), "newButton");
    deleteButton = button(tr("&Delete"), "deleteButton");
    duplicateButton = button(tr("D&uplicate"), "duplicateButton");
    importButton = button(tr("&Import..."), "importButton");
    layout->addLayout(buttons);
    layout->addStretch();
    QWidget* ordine[] = { nameLineEdit, descriptionLineEdit, setAsDefaultButton, openDialogCheckBox,
        showInMenuCheckBox, addToFavoritesCheckBox, readOnlyCheckBox, newButton, deleteButton,
        duplicateButton, importButton };
    for (size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    id = id_;
    // The default composition has no name of its own to edit, so its field starts empty. The three
    // members set here must be ready before AggiornaDatiDialog, which shows nomeMostrato and runs
    // the validator on it.
    nomeMostrato = id == idDefault() ? QString() : id;
    validator = PreferitiNameValidator(store.GetNomiPreferiti(), nomeMostrato);
    AggiornaDatiDialog();
    // textEdited fires for typing but not for setText, which is why AggiornaDatiDialog checks the
    // name itself after filling the field.
    connect(nameLineEdit, &QLineEdit::textEdited, this, &TabPreferito::VerificaNome);
    connect(deleteButton, &QPushButton::clicked, this, &TabPreferito::EliminaFavorito);
    connect(newButton, &QPushButton::clicked, this, &TabPreferito::NuovoFavorito);
    connect(duplicateButton, &QPushButton::clicked, this, &TabPreferito::CopiaFavorito);
    connect(setAsDefaultButton, &QPushButton::clicked, this, &TabPreferito::ImpostaComeDefault);
    connect(importButton, &QPushButton::clicked, this, &TabPreferito::ImportaPreferiti);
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
    // Ends the busy state begun by startBusy. Nothing else clears it, so a slot that calls
    // startBusy depends on its final signal leading back here; otherwise the buttons stay
    // disabled.
    busy = false;
    AggiornaEnabledWidgets();
    VerificaNome(nomeMostrato);
}

// A name that fails validation stops the read before record is touched. The name itself is not
// copied, since record has no part in it here; SalvaParametriPreferito takes it from the field.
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

// Compares with record, so a changed description stops counting once LeggiDatiDialog has copied
// it. The check boxes are not considered.
bool TabPreferito::ValuesChanged()
{
    return nameLineEdit->text() != nomeMostrato
        || descriptionLineEdit->text() != record.csDescrizioneParametri;
}

// Goes through VerificaNome, so asking also refreshes the red message. ValuesErrors runs the same
// validator without touching the label.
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
    // Read only locks the name, the description, two options and Delete. The read-only box itself
    // stays enabled so the lock can be lifted, and New and Duplicate depend on busy alone because
    // they leave the current favourite in place.
    const bool modificabile = !readOnlyCheckBox->isChecked() && !busy;
    nameLineEdit->setEnabled(modificabile);
    descriptionLineEdit->setEnabled(modificabile);
    openDialogCheckBox->setEnabled(modificabile);
    showInMenuCheckBox->setEnabled(modificabile);
    deleteButton->setEnabled(modificabile);
    newButton->setEnabled(!busy);
    duplicateButton->setEnabled(!busy);
    // Depends on the id, not on the other two conditions: the current system default has nothing
    // to gain from being set again.
    setAsDefaultButton->setEnabled(id != store.GetPreferitoDiSistema());
}

// Called before a slot changes the store, so that a second click cannot start another change
// before the page has been refilled.
void TabPreferito::startBusy()
{
    busy = true;
    AggiornaEnabledWidgets();
}

// For the default composition an untouched, empty field gives the default id; typing "Sales" gives
// "Sales", even though nothing is stored under it yet. The typed text is returned without
// validation.
QString TabPreferito::IdPreferitoCorrente() const
{
    return nameLineEdit->text() == nomeMostrato ? id : nameLineEdit->text();
}

QString TabPreferito::NomePreferitoCorrente() const
{
    if (nameLineEdit->text() != nomeMostrato)
        return nameLineEdit->text();
    if (id == idDefault())
        return store.GetDescrPreferitoDefault();
    return id;
}

QString TabPreferito::NomePreferitoDefault() const
{
    return store.GetDescrPreferitoDefault();
}

// Leaves the widgets and record alone, so callers load or reset record themselves. It must run
// after names are added to or removed from the store, because the validator is rebuilt from the
// store's names at this moment.
void TabPreferito::setId(const QString& nuovoId)
{
    id = nuovoId;
    nomeMostrato = id == idDefault() ? QString() : id;
    validator = PreferitiNameValidator(store.GetNomiPreferiti(), nomeMostrato);
}

// Does not save the favourite being left; a caller that wants its edits kept calls
// SalvaParametriPreferito first. Initial values used for an unknown id are not stored here. The
// result is true in either case.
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
    // An empty or invalid name is no rename: the record is then stored under the old id. Passing
    // nullptr asks for the verdict without the message.
    const bool rinominato
        = digitato != nomeMostrato && !digitato.isEmpty() && validator.Validate(digitato, nullptr);
    bool eraDefault = false;
    if (rinominato) {
        // A rename is a delete followed by a store under the new id. Whether the old id was the
        // system default must be read before the delete, and the mark is set again once the new
        // entry exists.
        eraDefault = id == store.GetPreferitoDiSistema();
        store.EliminaPreferito(id);
        id = digitato;
        nomeMostrato = digitato;
    }
    store.SetParametriPreferito(id, record);
    store.SetPreferitoInUso(id);
    if (eraDefault)
        store.SetPreferitoDiSistema(id);
    // The store's names have changed and the typed name is now the favourite's own, so the old
    // validator would judge the next edit against a stale list.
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

void TabPreferito::NuovoFavorito()
{
    startBusy();
    // The pages must have written their edits into record by the time this returns, since the save
    // follows at once. That holds for direct connections; a queued one would save old values.
    emit leggiDatiDialogRequest();
    SalvaParametriPreferito();
    // The name is chosen after the save, because the save may itself rename a favourite. Resetting
    // record also has to wait, as the same object carried the values just saved.
    const QString nuovo = store.GetNomeNuovoPreferito(QString());
    record.InitValues();
    store.SetParametriPreferito(nuovo, record);
    setId(nuovo);
    emit favoritoReimpostato();
}

void TabPreferito::CopiaFavorito()
{
    startBusy();
    emit leggiDatiDialogRequest();
    SalvaParametriPreferito();
    QString copia;
    // The default id is not a name to build on, so its copy gets a fresh name, as in
    // NuovoFavorito. Record is not reset, so the copy starts with the values just saved.
    if (id == idDefault()) {
        copia = store.GetNomeNuovoPreferito(QString());
    } else {
        const QString parola = tr("copy");
        // A copy of a copy is numbered, not called "copy copy".
        const QRegularExpression fine(
            QStringLiteral(" +") + QRegularExpression::escape(parola) + QStringLiteral(" *\\d*$"));
        // With the English word, "Sales copy 2" matches from position 5, leaving "Sales", and
        // "Sales copy" is offered as the new name. A space must come before the word, so
        // "Photocopy" stays whole and becomes "Photocopy copy".
        const QRegularExpressionMatch trovato = fine.match(id);
        const QString base = trovato.hasMatch() ? id.left(trovato.capturedStart()) : id;
        copia = store.GetNomeNuovoPreferito(base + QLatin1Char(' ') + parola);
    }
    store.SetParametriPreferito(copia, record);
    setId(copia);
    emit favoritoReimpostato();
}

void TabPreferito::EliminaFavorito()
{
    startBusy();
    KivPairModel lista;
    // The list, the row and the default mark are read before the delete, while the entry is still
    // there. Pending edits are not saved, as they belong to the favourite being removed.
    store.GetListaPreferiti(lista, true, false);
    const int riga = lista.kivFindRowFromKey(id);
    const bool eraDefault = id == store.GetPreferitoDiSistema();
    if (store.EsistePreferito(id))
        store.EliminaPreferito(id);
    QString prossimo = idDefault();
    // Of three rows, deleting row 1 moves to row 2, deleting row 2 moves back to row 1, and
    // deleting a sole row falls back to the default id. A row of -1 would select the first entry.
    if (riga + 1 < lista.rowCount())
        prossimo = lista.kivGetKey(riga + 1);
    else if (riga >= 1)
        prossimo = lista.kivGetKey(riga - 1);
    setId(prossimo);
    if (!store.GetParametriPreferito(id, record))
        record.InitValues();
    // The system default mark passes to the neighbour now shown, so it does not keep pointing at
    // the deleted id.
    if (eraDefault)
        store.SetPreferitoDiSistema(id);
    emit favoritoReimpostato();
}

void TabPreferito::ImpostaComeDefault()
{
    startBusy();
    store.SetPreferitoDiSistema(id);
    emit favoritoReimpostato();
}

void TabPreferito::ImportaPreferiti()
{
    ImpostazioniBase* impostazioni = ToolMgr::impostazioniBase;
    const QString filtro = AppCommonFileTypes(AppCommonFileTypes::Document).FileFilterString();
    const QString nomeFile = QFileDialog::getOpenFileName(
        this, QString(), impostazioni ? impostazioni->OpenFileLastDirectory : QString(), filtro);
    if (nomeFile.isEmpty())
        return;
    // Remembered before the file is opened, so the folder is kept even when the file turns out to
    // be unreadable.
    if (impostazioni)
        impostazioni->OpenFileLastDirectory = TipoFile::EstraiPath(nomeFile);
    KivCartMgr* manager = ToolMgr::cartMgr;
    // The manager tells the user why a file cannot be opened.
    KivCartella* sorgente = manager ? manager->LeggiDaFile(nomeFile, QString(), false) : nullptr;
    if (!sorgente)
        return;
    // Releases the source on every later return. Locals are destroyed in reverse order, so altri,
    // lista and the dialog are gone before the document they were filled from is released.
    const auto rilascia
        = qScopeGuard([manager, sorgente]() { manager->RilasciaKivCartella(sorgente, false); });
    KivAction* motore = sorgente->GetKivAction();
    if (!motore)
        return;
    IPreferiti altri = motore->PreferitiGetParam(store.Id());
    KivPairModel lista;
    altri.GetListaPreferiti(lista, true, false);
    DlgInputBoxLista dialogo(tr("Select compositions to import"), this);
    dialogo.SetHelpId(QStringLiteral("DlgImportaPreferiti"));
    dialogo.SetListaValori(&lista);
    dialogo.SetConTestoInput(false);
    dialogo.SetSelectionMode(QAbstractItemView::ExtendedSelection);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const QStringList chiavi = dialogo.ChiaviSelezionate();
    QString ultimo;
    for (const QString& chiave : chiavi) {
        // A key that is not taken is imported without a question. The default id is excluded, so
        // it goes to the question even when the store has no entry for it.
        if (!store.EsistePreferito(chiave) && chiave != idDefault()) {
            if (store.ImportaPreferito(altri, chiave, QString()))
                ultimo = chiave;
            continue;
        }
        const QString mostrato = chiave == idDefault() ? store.GetDescrPreferitoDefault() : chiave;
        QString domanda = AppText(AppText::IMPORTA_VALOREESISTENTE, -1);
        // Giving both texts to one arg call keeps a "%1" inside a name from being replaced in
        // turn.
        domanda = domanda.arg(store.GetDescrPreferitoDefault(), mostrato);
        const int scelta = KivMessageBox::Overwrite(domanda, this);
        // 0 ends the loop but keeps what was already imported, 2 replaces the existing entry, 3
        // imports under a new name, and another value skips this key.
        if (scelta == 0)
            break;
        if (scelta == 2) {
            if (store.ImportaPreferito(altri, chiave, QString()))
                ultimo = chiave;
        } else if (scelta == 3) {
            const QString nuovo = store.GetNomeNuovoPreferito(mostrato);
            if (store.ImportaPreferito(altri, chiave, nuovo))
                ultimo = nuovo;
        }
    }
    // The page moves to the last favourite that was really imported: if A and B succeed and C is
    // skipped, B is shown. With none, the id and record stay as they were.
    if (ultimo.isEmpty())
        return;
    setId(ultimo);
    store.GetParametriPreferito(id, record);
    emit favoritoReimpostato();
}
