// The text of the shared print preview's pages, through its command "Export"
// > "Create Pdf..." into the given file; empty without a preview.
#pragma once

#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QLineEdit>
#include <QString>

inline QString previewText(const QString& path)
{
    DlgPrintPreview2* preview = DlgPrintPreview2::getPreview();
    QAction* esporta = nullptr;
    for (QAction* a : preview ? preview->findChildren<QAction*>() : QList<QAction*>())
        if (a->text() == QLatin1String("Create P&df..."))
            esporta = a;
    if (!esporta)
        return QString();
    answerModal([path](QWidget* modal) {
        auto* salva = qobject_cast<DlgSaveAndDisplay*>(modal);
        if (!salva)
            return false;
        salva->fileNameLineEdit()->setText(path);
        salva->SetDisplayAfterSave(false);
        salva->accept();
        return true;
    });
    esporta->trigger();
    return PdfTest::pdfText(path);
}
