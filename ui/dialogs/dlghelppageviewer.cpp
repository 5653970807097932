/*
 * Shows HTML in a read-only text widget and prints the same document on request. SetHtml replaces
 * the whole page, so CmPrint prints whatever was set last.
 */
#include "ui/dialogs/dlghelppageviewer.h"

#include "base/export/exporttarget.h"
#include "base/services/appmsg.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "ui/desktop/appprinter.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

DlgHelpPageViewer::DlgHelpPageViewer(QWidget* parent)
    : DlgBase(parent)
{
    setObjectName(QStringLiteral("DlgHelpPageViewer"));
    resize(541, 528);
    setWindowTitle(tr("Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    textEdit = new QTextEdit(this);
    textEdit->setObjectName(QStringLiteral("textEdit"));
    textEdit->setReadOnly(true);
    textEdit->setUndoRedoEnabled(false);
    layout->addWidget(textEdit);
    buttonBox = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    layout->addWidget(buttonBox);

    QPushButton* print = buttonBox->addButton(tr("Print"), QDialogButtonBox::ActionRole);
    // Push buttons in a dialog become automatic defaults, so both flags are cleared here and Close
    // is made the default. Enter then closes the page instead of printing it.
    print->setDefault(false);
    print->setAutoDefault(false);
    buttonBox->button(QDialogButtonBox::Close)->setDefault(true);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(print, &QPushButton::clicked, this, &DlgHelpPageViewer::CmPrint);
}

void DlgHelpPageViewer::SetHtml(const QString& html)
{
    textEdit->setHtml(html);
}

void DlgHelpPageViewer::CmPrint()
{
    QPrinter printer(QPrinter::HighResolution);
    AppPrinter::RestoreAppPrinter(&printer);
    // Any format other than the native one is treated as having no printer installed. The message
    // needs a message manager, but printing stops with or without it.
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        if (ToolMgr::msgMgr) {
            ToolMgr::msgMgr->Aggiungi(
                AppMsg(AppMsg::STAMPANTE_NON_INSTALLATA, -1), static_cast<KivCartella*>(nullptr));
        }
        return;
    }
    QPrintDialog dialog(&printer, this);
    // The target is checked only after the print dialog is accepted, because the user may choose
    // an output file there. A refused target prints nothing.
    if (dialog.exec() == QDialog::Accepted
        && ExportTarget::Accepts(printer.outputFileName(), nullptr))
        textEdit->document()->print(&printer);
}
