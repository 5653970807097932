#pragma once

#include <QSharedPointer>
#include <QString>

#include <functional>

class DatiSelezionaPeriodo;

namespace Report {
class CssStyleSheet;
class DocumentNode;
}

// The doors through which the fixed-asset register asks for a period and
// shows a report; the windows register them at start-up. Without a period
// dialog the question is cancelled, without a preview nothing is shown.
// GUI thread only.
class FAssetsDialoghi
{
public:
    // Edits `periodo` on Ok; `intero` is the span of the register's dates.
    using DialogoPeriodo = std::function<bool(
        DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero, const QString& titolo)>;
    // The folder is proposed for exports.
    using Anteprima = std::function<void(QSharedPointer<Report::DocumentNode> documento,
        QSharedPointer<Report::CssStyleSheet> stile, const QString& cartella)>;

    static void Registra(DialogoPeriodo periodo, Anteprima anteprima);

    static bool ApriDialogoPeriodo(
        DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero, const QString& titolo);
    // False when no preview is registered.
    static bool MostraAnteprima(QSharedPointer<Report::DocumentNode> documento,
        QSharedPointer<Report::CssStyleSheet> stile, const QString& cartella);
};
