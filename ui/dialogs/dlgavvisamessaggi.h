#pragma once

#include "base/services/tipomessaggio.h"
#include "ui/dialogs/dlgbase.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;

// The modal alert that shows one new message and lets the user stop such
// alerts.
class DlgAvvisaMessaggi : public DlgBase
{
    Q_OBJECT

public:
    DlgAvvisaMessaggi(const TipoMessaggio& m, QWidget* parent);

    // True when the user ticked "Don't warn".
    bool NonAvvisare() const;
    // Shows another message in place of the one shown.
    void SetMessaggio(const TipoMessaggio& m);

public slots:
    // Runs the dialog modally while the progress of a long operation pauses.
    int exec() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

protected slots:
    // The message's own help topic in place of the dialog's.
    void helpRequested() override;

private:
    TipoMessaggio m_messaggio;
    QLabel* m_label = nullptr;
    QCheckBox* m_nonAvvisare = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
