// The place a message names: the document manager knows which documents and
// tables are still open, so the text is made beside it.
#include "base/services/tipomessaggio.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/kivdataunit.h"

#include <QCoreApplication>
#include <QThread>

QString TipoMessaggio::FormattaRigaColonna(bool conCartella) const
{
    // The open documents are known on the GUI thread only; elsewhere, and
    // without a document manager, nothing counts as open and only the row is
    // named.
    const QCoreApplication* app = QCoreApplication::instance();
    const KivCartMgr* mgr
        = app && QThread::currentThread() == app->thread() ? ToolMgr::cartMgr : nullptr;
    const bool tableOpen = mgr && dataUnit && mgr->isDataUnitValid(dataUnit);

    QString place;
    if (conCartella && mgr) {
        if (cartella && mgr->isCartellaValid(cartella))
            place = cartella->GetNomePerSalvataggio(false);
        else if (tableOpen && dataUnit->GetCartella())
            place = dataUnit->GetCartella()->GetNomePerSalvataggio(false);
    }
    const QString row = nrRiga >= 0 ? AppText(AppText::SEGNORIGA, -1).translate(nullptr)
            + QLatin1Char(' ') + QString::number(qint64(nrRiga) + 1)
                                    : QString();

    if (!tableOpen) {
        QString location
            = place.isEmpty() ? QString() : QLatin1Char('[') + place + QLatin1String("] ");
        if (!row.isEmpty())
            location += row + QLatin1Char(' ');
        return location;
    }

    QString column;
    const auto* table = qobject_cast<const KDTabDati*>(dataUnit);
    if (table && table->ExistColonna(nrColonna)) {
        column = AppText(AppText::SEGNOCOL, -1).translate(nullptr) + QLatin1Char(' ')
            + table->GetColonna(nrColonna).GetNomeCampo();
    }
    if (!place.isEmpty())
        place += QLatin1String(", ");
    place += dataUnit->GetHeader();
    if (!place.isEmpty() && (nrRiga >= 0 || nrColonna > 0))
        place += QLatin1String(": ");
    if (!row.isEmpty()) {
        place += row;
        if (!column.isEmpty())
            place += QLatin1String(", ");
    }
    place += column;
    return place.isEmpty() ? QString() : QLatin1Char('[') + place + QLatin1String("] ");
}
