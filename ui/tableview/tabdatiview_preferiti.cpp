/*
 * Keeps the favourites menu and buttons in step with the current table, and turns button clicks
 * into signals. The table's class id decides whether favourites apply at all, and its parameter id
 * names the one in use. Both are read from the table at each call, so the two update methods have
 * to run again when the table or its ids change. The click handlers do no work on the favourite
 * themselves: they set the system keys, then emit a request for others to carry out.
 */
#include "ui/tableview/tabdatiview.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/tables/kdtabdati.h"
#include "base/values/kivpairmodel.h"
#include "ui/dialogs/menupreferiti.h"

#include <QPushButton>

void TabDatiView::preferitiAggiornaMenu()
{
    if (!menuPreferiti)
        return;
    KDTabDati* table = GetTabDati();
    // Both ids are needed; otherwise the menu is emptied by passing no engine.
    if (table && !table->GetPreferitiClassId().isEmpty() && !table->GetPreferitiParamId().isEmpty())
        menuPreferiti->SetPreferiti(table->GetKivAction(), table->GetPreferitiClassId());
    else
        menuPreferiti->SetPreferiti(nullptr, QString());
}

void TabDatiView::preferitiAggiornaWidgets()
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    const QString classId = table->GetPreferitiClassId();
    if (classId.isEmpty() || !table->GetKivAction()) {
        selectFavoriteButton->hide();
        editFavoriteButton->hide();
        refreshReportButton->hide();
        return;
    }
    const IPreferiti preferiti = table->GetKivAction()->PreferitiGetParam(classId);
    KivPairModel entries;
    preferiti.GetListaPreferiti(entries, true, false);
    const QString paramId = table->GetPreferitiParamId();
    // With a single entry there is nothing to choose from, so the button is hidden.
    if (!paramId.isEmpty() && entries.rowCount() > 1) {
        // The default favourite shows its description; others show their id.
        selectFavoriteButton->setText(paramId == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
                ? preferiti.GetDescrPreferitoDefault()
                : paramId);
        selectFavoriteButton->show();
    } else {
        selectFavoriteButton->hide();
    }
    editFavoriteButton->setVisible(table->GetPreferitiHasEditor());
    refreshReportButton->show();
}

void TabDatiView::preferitiAggiornaClicked()
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    // Runs before the signal, so directly connected slots find it done.
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoAggiornaRequested(table->GetPreferitiClassId(), table->GetPreferitiParamId());
}

void TabDatiView::preferitoModificaClicked()
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoModificaRequested(table->GetPreferitiClassId(), table->GetPreferitiParamId());
}

void TabDatiView::preferitoClicked(QString, QString nomePreferito)
{
    KDTabDati* table = GetTabDati();
    if (!table)
        return;
    SysKey_SetSysKeyConValoriVariabili();
    if (!table->GetPreferitiClassId().isEmpty())
        emit PreferitoVisualizzaRequested(table->GetPreferitiClassId(), nomePreferito);
}
