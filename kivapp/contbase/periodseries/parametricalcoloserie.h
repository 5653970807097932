#pragma once

#include "base/tables/strurigheestrai.h"
#include "kivapp/contbase/parametri/datiselezionaperiodo.h"

#include <QString>
#include <QStringList>

// One value series: the figures of one period, one origin (transactions or
// budget) and one accounting year, optionally restricted to segments. Its
// first column number opens the block of ten result columns it owns. A plain
// value copied member by member.
struct ParametriCalcoloSerie
{
    // A JournalTransactions::OriginType: 1 transactions, 2 budget.
    int origin = 1;
    int numero = 0;
    QString testo1;
    QString testo2;
    QString testo3;
    // 0 values posted from the journal, 1 difference of two series.
    int tipo = 0;
    // 0 amounts in the base currency, 1 in the account's currency.
    int tipoImporto = 0;
    DatiSelezionaPeriodo periodo;
    // 0 no restriction; 1 to 10 the segment level the list applies to.
    int livelloSegmento = 0;
    QStringList listaSegmenti;
    QString descrizioneSegmento;
    QString intestazioneSegmento;
    // "C" the current file, else the code of a previous-year file.
    QString siglaFile;
    int primaColonna = 0;
    int numeroPeriodo = 0;
    QString abbrevPeriodo;
    StruRigheEstrai filtroRighe;
    int serieConfronto1 = 0;
    int serieConfronto2 = 0;
};
