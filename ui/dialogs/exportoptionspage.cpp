/*
 * Builds the shared rows of an export page and moves the selection flag between its box and
 * parametri. A derived page calls selectionBox() while it builds its form, caricaSelezione() to
 * fill the box and leggiSelezione() to store it; the last two use the pointer set by the first, so
 * that order is required.
 */
#include "ui/dialogs/exportoptionspage.h"

#include "base/document/kivcartella.h"
#include "base/export/convertto_parametri.h"
#include "base/services/appcommonfiletypes.h"
#include "base/services/apptext.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

ExportOptionsPage::ExportOptionsPage(
    KivCartella* cartella, ConvertTo_Parametri& parametri, QWidget* parent)
    : TabWidgetBase(parent)
    , cartella(cartella)
    , parametri(parametri)
{
}

QLineEdit* ExportOptionsPage::fileRow(QFormLayout* form, const QString& label, const char* name,
    const QString& browse, std::function<void()> sfoglia)
{
    auto* riga = new QHBoxLayout;
    QLineEdit* campo = lineEdit(name);
    auto* bottone = new QPushButton(browse, this);
    // A field named "file" gets a button named "fileBrowse".
    bottone->setObjectName(QLatin1String(name) + QStringLiteral("Browse"));
    riga->addWidget(campo, 1);
    riga->addWidget(bottone);
    // A row of a layout gets no buddy from the form, which would show the "&".
    auto* etichetta = new QLabel(label, this);
    etichetta->setBuddy(campo);
    form->addRow(etichetta, riga);
    // With this as context the connection ends when the page is destroyed, so sfoglia may capture
    // the page.
    connect(bottone, &QPushButton::clicked, this, std::move(sfoglia));
    return campo;
}

void ExportOptionsPage::sfoglia(QLineEdit* campo, int captionId, const QString& filtro, bool apri)
{
    // Without a document the text is used as it stands, both here and when the chosen file goes
    // back.
    const QString inizio = cartella ? cartella->absoluteFilePath(campo->text()) : campo->text();
    const QString titolo = AppText(AppText::TextId(captionId), -1);
    const QString scelto = apri ? QFileDialog::getOpenFileName(this, titolo, inizio, filtro)
                                : QFileDialog::getSaveFileName(this, titolo, inizio, filtro);
    if (!scelto.isEmpty())
        campo->setText(cartella ? cartella->relativeFilePath(scelto) : scelto);
}

QString ExportOptionsPage::filtroFile(int tipo)
{
    return AppCommonFileTypes(AppCommonFileTypes::FileType(tipo))
        .FileFilterString(AppCommonFileTypes::AddAllFilesFilter);
}

QCheckBox* ExportOptionsPage::selectionBox()
{
    selezione = checkBox("soloSelezione", tr("&Export selection only"));
    return selezione;
}

void ExportOptionsPage::caricaSelezione()
{
    // True gives a ticked, enabled box, false an empty, disabled one. Once an unticked box has
    // been stored, loading again therefore locks it.
    selezione->setChecked(parametri.selectionOnly);
    selezione->setEnabled(parametri.selectionOnly);
}

void ExportOptionsPage::leggiSelezione()
{
    parametri.selectionOnly = selezione->isChecked();
}
