#pragma once

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fassets.h"
#include "system/carrotonda.h"

#include <QLocale>
#include <QMap>

#include <memory>

// A new fixed-asset register as the document-type catalogue makes it, in
// English, with two amount decimals rounded half up.
inline std::unique_ptr<KivCartella> newAssetsRegister()
{
    OpzioniCreaCartella o(CartellaAppDes(400, 150, 100));
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    if (!cartella->GetKivAction() || !cartella->CreateAllDataUnits(o))
        return nullptr;
    cartella->GetDatiBase().SetArrotondaImporto(CArrotonda(2, CArrotonda::ARROT_HALF_UP));
    return cartella;
}

inline FAssets* assetsOf(KivCartella* cartella)
{
    return cartella ? qobject_cast<FAssets*>(cartella->GetKivAction()) : nullptr;
}

using AssetRow = QMap<int, QString>;

// Appends the rows through the table, so the engine hears each of them.
inline void appendRows(KDTabDati* table, const QList<AssetRow>& rows)
{
    RigaList list;
    for (const AssetRow& values : rows) {
        TipoRiga row;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.CampoDatiSet(it.key(), it.value());
        list.AddRiga(row, true);
    }
    table->RigheInsert(-1, list);
}

// A cell typed through the checked write, as the grid does.
inline bool setCell(KDTabDati* table, int row, int ncd, const QString& text)
{
    QString value = text;
    return table->CampoDatiSet(row, ncd, value);
}

inline QString cell(KDTabDati* table, int row, int ncd)
{
    QString value;
    table->CampoDatiGet(row, ncd, value);
    return value;
}

// The eight balance fields of an asset row: the four variations, then the
// purchase, historical, book and fiscal values.
inline QStringList balancesOf(KDTabDati* items, int row)
{
    QStringList out;
    for (int ncd : { 1501, 1505, 1509, 1513, 1504, 1508, 1512, 1516 })
        out.append(cell(items, row, ncd));
    return out;
}
