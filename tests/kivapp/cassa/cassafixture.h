#pragma once

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "kivapp/cassa/contcassa.h"
#include "tests/support/documentbuilder.h"

#include <QTest>

#include <memory>

// Income-and-expense files and cash books built by the program's engine and
// written cell by cell as a user types them, so that every write goes
// through the engine.

inline std::unique_ptr<KivCartella> newIncomeExpense(int gruppo, int numero, bool budget = false)
{
    OpzioniCreaCartella o;
    o.tipo = CartellaAppDes(gruppo, numero, 100);
    o.lingua = QLocale::c();
    o.conTabBudget = budget;
    return DocumentBuilder(o).programEngine().build();
}

inline ContCassa* cassaOf(const std::unique_ptr<KivCartella>& cartella)
{
    return cartella ? qobject_cast<ContCassa*>(cartella->GetKivAction()) : nullptr;
}

inline void putCell(KDTabDati* tabella, int riga, int ncd, const QString& testo)
{
    while (tabella->GetNrRighe() < riga + 1)
        tabella->RigaAppend();
    QString valore = testo;
    QVERIFY2(tabella->CampoDatiSet(riga, ncd, valore),
        qPrintable(
            QStringLiteral("table %1 row %2 field %3").arg(tabella->GetId()).arg(riga).arg(ncd)));
}

inline QString cellOf(KDTabDati* tabella, int riga, int ncd)
{
    QString valore;
    tabella->CampoDatiGet(riga, ncd, valore);
    return valore;
}
