#pragma once

#include "base/values/listacontcampo.h"
#include "ui/dialogs/tabwidgetbase.h"

#include <QStringList>

class KivPairModel;
class QLabel;
class QLineEdit;
class QListView;

// The "Sort column" page: one entry picked from a list of choices (field 1
// the key, field 3 the text). The page does not know the dialog's record:
// it keeps the key it was given until OK reads the current row, and a key
// that is not in the list stays picked. Never refuses OK. GUI thread only.
class TabSelezionaDaLista : public TabWidgetBase
{
    Q_OBJECT

public:
    TabSelezionaDaLista(ListaContCampo lista, QString chiave, QWidget* parent);

    QString ChiaveScelta() const { return chiave; }
    QStringList GetSelezione() const;

protected slots:
    void MettiTestiInListBox();
    void AggiornaDatiDialog() override;
    bool LeggiDatiDialog() override;

private:
    ListaContCampo lista;
    QString chiave;
    KivPairModel* model = nullptr;
    QListView* fieldsList = nullptr;
    QLabel* valueLabel = nullptr;
    QLineEdit* valueLineEdit = nullptr;
};
