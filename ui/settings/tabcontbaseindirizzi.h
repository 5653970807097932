#pragma once

#include "ui/dialogs/tabwidgetbase.h"

#include <QList>

class DatiBaseIndirizzo;

// "Address": the owner's address of the document, one line per field,
// written back only on LeggiDatiDialog. GUI thread only.
class TabContBaseIndirizzi : public TabWidgetBase
{
    Q_OBJECT

public:
    TabContBaseIndirizzi(DatiBaseIndirizzo& indirizzo, QWidget* parent);

public slots:
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    DatiBaseIndirizzo& indirizzo;
    QList<QLineEdit*> campi;
};
