#pragma once

#include "ui/dialogs/dlgbase.h"

class QDialogButtonBox;
class QTextEdit;

// One HTML help page with a Print button. Its caller may keep one and fill
// it again while it is shown. Nothing is fetched for the page.
class DlgHelpPageViewer : public DlgBase
{
    Q_OBJECT

public:
    explicit DlgHelpPageViewer(QWidget* parent);

    void SetHtml(const QString& html);

protected slots:
    void CmPrint();

private:
    QTextEdit* textEdit = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
};
