/*
 * Builds a small document in memory, runs an export driver over it and hands the output back as
 * bytes. The constructor of Book fills the document through addTable and addRow; exportAll and
 * exportTable then make a driver, set its parameters, let the caller change them and end in run.
 * Tests may alter the tables between the two stages, before they ask for an export.
 */
#pragma once

#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/export/convertertobase.h"
#include "base/export/convertto_parametri.h"
#include "base/export/converttofilecompleto.h"
#include "base/export/converttosingolatabella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/colonnalist.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"

#include <QBuffer>
#include <QString>

#include <memory>

// A small book for the writers of the exports: a table of transactions
// with a date, a text, an amount and a note column and a hidden column,
// whose texts hold the markup characters, quotes and non-ASCII letters,
// plus a second table of accounts.
namespace exporttest {

constexpr int TransactionsId = 103;
constexpr int AccountsId = 101;
// These numbers serve both as column numbers of the views and as field numbers of the cells in a
// row, which ties a cell to its column.
constexpr int ColDate = 1011;
constexpr int ColDescription = 1012;
constexpr int ColAmount = 1013;
constexpr int ColNote = 1014;
constexpr int ColHidden = 1015;

// The local static is built once, so the returned reference stays valid for the whole run.
inline const QString& trickyText()
{
    static const QString text
        = QString::fromUtf8("Caf\xc3\xa9 & <Bar> \"Zur Post\" 'x' \xe2\x82\xac");
    return text;
}

inline OpzioniCreaCartella bookOptions()
{
    OpzioniCreaCartella o(CartellaAppDes(100, 100, 0));
    o.lingua = QLocale::c();
    return o;
}

inline TipoColonna column(int ncd, const QString& name, TipoValoreCampo type, int width = 100)
{
    TipoColonna colonna(name, ncd, TipoDefCampo(type), width);
    colonna.SetNomeCampoXML(name);
    colonna.SetIntestazione1(name);
    colonna.SetIntestazione2(QString());
    colonna.SetDescrizione(QString());
    return colonna;
}

// The tables are built with the address of cartella, and the two pointers lead to tables handed
// over to it. A copied Book would still point at the first one's tables, so pass it by reference.
struct Book
{
    Book()
        : cartella(bookOptions())
    {
        cartella.SetKivAction(new KivAction(&cartella, bookOptions()));
        cartella.SysKey_CreateUnit();
        transactions = addTable(TransactionsId, QStringLiteral("Transactions"));
        transactions->SetHeader(QStringLiteral("Journal & <Co>"));
        ColonnaList view;
        view.SetNrVista(1);
        view.append(column(ColDate, QStringLiteral("Date"), TVC_DATA));
        view.append(column(ColDescription, QStringLiteral("Description"), TVC_TESTO, 300));
        TipoColonna amount = column(ColAmount, QStringLiteral("Amount"), TVC_IMPORTO);
        amount.SetAllineamento(1);
        view.append(amount);
        view.append(column(ColNote, QStringLiteral("Note"), TVC_TESTO));
        TipoColonna hidden = column(ColHidden, QStringLiteral("Hidden"), TVC_TESTO);
        // Hidden in the view, yet the Excel export still writes its cell: the test finds "secret"
        // in column 10.
        hidden.SetVisible(false);
        view.append(hidden);
        transactions->GetVisteList().SetVista(view);
        addRow(transactions,
            { { ColDate, QStringLiteral("20240131") }, { ColDescription, trickyText() },
                { ColAmount, QStringLiteral("-1234.50") },
                { ColNote, QString::fromUtf8("\xc3\x9f") },
                { ColHidden, QStringLiteral("secret") } });
        // Sets neither note nor hidden text, so the tests can tell a missing cell from an empty
        // one.
        addRow(transactions,
            { { ColDate, QStringLiteral("20240201") }, { ColDescription, QStringLiteral("Rent") },
                { ColAmount, QStringLiteral("99") } });

        accounts = addTable(AccountsId, QStringLiteral("Accounts"));
        ColonnaList accountsView;
        accountsView.SetNrVista(1);
        accountsView.append(column(ColDescription, QStringLiteral("Account"), TVC_TESTO));
        accountsView.append(column(ColAmount, QStringLiteral("Balance"), TVC_IMPORTO));
        accounts->GetVisteList().SetVista(accountsView);
        addRow(accounts,
            { { ColDescription, QStringLiteral("1000") }, { ColAmount, QStringLiteral("5") } });
    }

    KDTabDati* addTable(int id, const QString& name)
    {
        auto* table = new KDTabDati(&cartella, id);
        table->SetName(name);
        table->SetNameXML(name);
        table->SetSalvaConRighe(true);
        cartella.AddKivDataUnit(table);
        return table;
    }

    // The table's rows replaced by `count` rows numbered in the field.
    static void fillNumberedRows(KDTabDati* table, int field, int count)
    {
        // Fills the list directly, without AddRiga: old rows are cleared first, and a count of 3
        // leaves the texts 0, 1 and 2.
        RigaList* rows = table->GetRigheMap(KDTabDati::ListaBase);
        rows->listaRighe.clear();
        for (int i = 0; i < count; ++i) {
            auto row = std::make_unique<TipoRiga>();
            row->CampoDatiSet(field, QString::number(i));
            rows->listaRighe.push_back(std::move(row));
        }
    }

    static void addRow(KDTabDati* table, const QList<QPair<int, QString>>& cells)
    {
        TipoRiga row;
        for (const auto& cell : cells)
            row.CampoDatiSet(cell.first, cell.second);
        table->GetRigheMap(KDTabDati::ListaBase)->AddRiga(row, true);
    }

    // The output of one export of the whole book, or "<failed>".
    QByteArray exportAll(int tipo, void (*adjust)(ConvertTo_Parametri&) = nullptr)
    {
        ConvertToFileCompleto driver(&cartella, tipo);
        // InitValues comes before the caller's changes, or it could overwrite them. The adjust
        // argument is a plain function pointer, so a lambda passed here cannot capture anything.
        driver.GetParametri()->InitValues();
        driver.GetParametri()->ricalcolaTutto = false;
        if (adjust)
            adjust(*driver.GetParametri());
        return run(driver);
    }

    QByteArray exportTable(
        KDTabDati* table, int tipo, void (*adjust)(ConvertTo_Parametri&) = nullptr)
    {
        // Unlike exportAll this does not call InitValues. A caller that does so in adjust has to
        // switch ricalcolaTutto off again afterwards, as it was set before.
        ConvertToSingolaTabella driver(table, tipo);
        driver.GetParametri()->ricalcolaTutto = false;
        if (adjust)
            adjust(*driver.GetParametri());
        return run(driver);
    }

    // The returned array keeps the bytes after the local buffer is gone. A failed export gives a
    // text that is no complete XML, so it also shows up as an error in tests that parse the
    // output.
    static QByteArray run(ConvertToBase& driver)
    {
        QBuffer device;
        device.open(QIODevice::WriteOnly);
        if (!driver.Archivia(&device))
            return QByteArrayLiteral("<failed>");
        return device.data();
    }

    KivCartella cartella;
    KDTabDati* transactions = nullptr;
    KDTabDati* accounts = nullptr;
};

} // namespace exporttest
