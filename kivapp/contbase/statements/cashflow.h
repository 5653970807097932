#pragma once

#include "base/tables/rigalist.h"
#include "kivapp/contbase/contbase.h"
#include "kivapp/contbase/periodseries/parametricalcoloserie.h"
#include "system/carrotonda.h"

#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QString>

class JournalTransactions;
class KDTabDati;

// The money that came in and went out through the cash accounts during the
// year, per account, with the opening and closing balances of the cash
// accounts; cash accounts under group "1", the other accounts under "2".
// The result is the document's table 151. GUI thread.
class CashFlow
{
public:
    static constexpr int TABLE_ID = 151;

    explicit CashFlow(ContBase* contBase);

    // False when nothing was built.
    bool Esegui();
    // Null before Esegui; the document owns it.
    KDTabDati* GetTabCashFlow() const { return tabella; }

    bool CreaTabella();
    int AggiungiSerie(ParametriCalcoloSerie serie);
    void CreaRaggruppamentoConti();
    void CreaListaConti(const RigaList& lista);
    void CalcolaSerieValori();
    void CalcolaSerieValori_AggiungiColonna(const ParametriCalcoloSerie& serie);
    void CalcolaSerieValori_PassaMovimenti(const ParametriCalcoloSerie& serie);
    void CalcolaSerieValori_PassaMovimenti_RegistraMov(int n, bool cassa, bool inverti,
        const QString& conto, const QString& importo, ContBase::TipoRegistra tipo);
    void CopiaContiCashFlow();
    void CalcolaTotali();
    void CreaVisteBase();

private:
    ContBase* contBase;
    KDTabDati* tabella = nullptr;
    RigaList righeLavoro;
    RigaList righeOutput;
    QMap<int, CArrotonda> colonneTotali;
    const QString gruppoCassa = QStringLiteral("1");
    const QString gruppoAltri = QStringLiteral("2");
    QSharedPointer<JournalTransactions> journal;
    int prossimaColonna = 25000;
    QMap<int, ParametriCalcoloSerie> serie;
    QSet<QString> contiCassa;
};
