// The shared print preview in window tests: its pages' text, and closing it.
#pragma once

#include "tests/report/devices/pdftestsupport.h"
#include "tests/support/modalanswer.h"
#include "ui/dialogs/dlgsaveanddisplay.h"
#include "ui/report/dlgprintpreview2.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QString>

// The text of the preview's pages, through its command "Export" > "Create
// Pdf..." into the given file; empty without a preview. The shared preview
// unless another one is given.
inline QString previewText(const QString& path, DlgPrintPreview2* preview = nullptr)
{
    if (!preview)
        preview = DlgPrintPreview2::getPreview();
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

// Closes the preview and lets it go before the test's books: the preview
// holds the report's favourites, and with them a reference on the document.
struct PreviewCloser
{
    ~PreviewCloser()
    {
        if (DlgPrintPreview2::getPreview())
            DlgPrintPreview2::closePreview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
