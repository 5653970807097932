#pragma once

#include <array>
#include <functional>

class DatiSelezionaPeriodo;
class QWidget;
class ResocontoIvaCh2011;
class ResocontoIvaChASaldo2011;
class ResocontoIvaChASaldoParam;

// The doors through which the Swiss VAT returns open their settings dialogs,
// which live with the windows: the windows register them at start-up. A
// dialog that is not registered answers Cancel. GUI thread only.
class ResocontoIvaChDialoghi
{
public:
    // The period dialog over `periodo`, which it fills on Ok; `intero` is
    // the file's whole period.
    using DialogoPeriodo = std::function<bool(ResocontoIvaCh2011* report,
        DatiSelezionaPeriodo& periodo, const DatiSelezionaPeriodo& intero, QWidget* parent)>;
    // The rates and period dialog over `record`; the rates whose flag is set
    // (321, 331, 320, 330) are shown read-only.
    using DialogoASaldo = std::function<bool(ResocontoIvaChASaldo2011* report,
        ResocontoIvaChASaldoParam& record, const DatiSelezionaPeriodo& intero,
        const std::array<bool, 4>& disabilitate, QWidget* parent)>;

    static void Registra(DialogoPeriodo periodo, DialogoASaldo aSaldo);

    static bool ApriDialogoPeriodo(ResocontoIvaCh2011* report, DatiSelezionaPeriodo& periodo,
        const DatiSelezionaPeriodo& intero, QWidget* parent);
    static bool ApriDialogoASaldo(ResocontoIvaChASaldo2011* report,
        ResocontoIvaChASaldoParam& record, const DatiSelezionaPeriodo& intero,
        const std::array<bool, 4>& disabilitate, QWidget* parent);
};
