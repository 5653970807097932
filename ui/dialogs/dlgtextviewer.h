#pragma once

#include "ui/dialogs/dlgbase.h"

#include <QString>
#include <QUrl>

class QDialogButtonBox;
class QTextBrowser;
class QTextCodec;

// Shows a finished document, HTML or plain text, and lets the user print it,
// copy it and save it as PDF, HTML, OpenDocument text or plain text. Links
// open in the system browser, never inside the viewer, and nothing is
// fetched for the page. Remembers its window in "TextViewerWindow". Made for
// one modal use.
class DlgTextViewer : public DlgBase
{
    Q_OBJECT

public:
    explicit DlgTextViewer(QWidget* parent);
    DlgTextViewer(const QString& title, const QString& text, QWidget* parent);

    // An HTML title becomes the window title.
    void SetText(const QString& text);
    void SetOutputDir(const QString& dir) { outputDir = dir; }
    // Only the file-name part is used.
    void SetOutputFileName(const QString& name) { outputFileName = name; }
    void SetOutputCodecName(const QString& name) { outputCodecName = name; }

    // The proposed file for every format: the output folder and the file name.
    QString getFilePath() const;
    // The named codec, else UTF-8.
    QTextCodec* getTextCodec() const;

    static void ShowText(const QString& text);
    static void ShowText(const QString& title, const QString& text);
    // With the folder, file name and codec proposed for saving; an empty
    // title, name or codec keeps the viewer's own.
    static void ShowText(const QString& title, const QString& text, const QString& outputDir,
        const QString& outputFileName, const QString& codecName);

    void ResizeOnCurrentText();

protected slots:
    void CmPrint();
    void CmSavePdf();
    void CmSaveHtml();
    void CmSaveOdf();
    void CmSaveTxt();
    void CmCopyToClipboard();
    void CmAnchorClicked(const QUrl& link);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void InitDialog();
    void SaveWindowSettings();
    void RestoreWindowSettings();
    // The chosen file name, empty when cancelled.
    QString askFileName(const QString& description, const QString& extension);
    bool writeDocument(const QString& fileName, const QByteArray& format, QTextCodec* codec);
    void reportWriteError(const QString& fileName, const QString& reason);

    QTextBrowser* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    QString outputDir;
    QString outputCodecName;
    QString outputFileName;
};
