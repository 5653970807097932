/*
 * Builds an English address book in memory and fills it for tests. newAddressBook hands over a
 * complete document or null, contactsOf gives its typed engine, and setRows swaps the content of
 * one table for rows written as field numbers and texts.
 */
#pragma once

#include "base/document/gruppiapplicazioni.h"
#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/fcontacts.h"

#include <QLocale>
#include <QMap>

#include <memory>

// A new address book as the document-type catalogue makes it, in English.
inline std::unique_ptr<KivCartella> newAddressBook()
{
    OpzioniCreaCartella o(CartellaAppDes(400, 120, 100));
    o.lingua = QLocale(QLocale::English);
    auto cartella = std::make_unique<KivCartella>(o);
    cartella->SetKivAction(GruppiApplicazioni::CreaKivAction(cartella.get(), o));
    // The data units are created only once an action is in place; if either step fails, the
    // unique_ptr drops the half-built document.
    if (!cartella->GetKivAction() || !cartella->CreateAllDataUnits(o))
        return nullptr;
    return cartella;
}

inline FContacts* contactsOf(KivCartella* cartella)
{
    return cartella ? qobject_cast<FContacts*>(cartella->GetKivAction()) : nullptr;
}

// Replaces the table's main rows by these, field number to text.
inline void setRows(KDTabDati* table, const QList<QMap<int, QString>>& rows)
{
    // The table must not be null, as it is dereferenced at once.
    RigaList* list = table->GetRigheMap(RigaList::ListaBase);
    list->clear();
    for (const auto& values : rows) {
        TipoRiga row;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            row.CampoDatiSet(it.key(), it.value());
        list->AddRiga(row, true);
    }
}
