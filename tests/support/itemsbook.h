#pragma once

#include "base/commands/ccmdexecute.h"
#include "base/document/kivcartellareader.h"
#include "base/tables/tipocolonna.h"
#include "base/tables/tipodefcampo.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

// The book the batch-command tests run on.
namespace itemsbook {

enum : int { NcdAccount = 10, NcdDate = 11, IdItems = 9001 };

// A double-entry file with a user table "Items" (Account, Date) holding
// `rows` rows, account 1000 + i dated 2026-01-(i+1); protected by the
// password when one is given, and asking for at least the program version
// given.
inline bool writeItemsBook(const QString& path, int rows, const QString& password = QString(),
    const QString& requiredVersion = QString())
{
    DocumentBuilder builder;
    builder.programEngine().table(IdItems, QStringLiteral("Items"));
    for (int i = 0; i < rows; ++i)
        builder.row({ { NcdAccount, QString::number(1000 + i) },
            { NcdDate, QStringLiteral("202601%1").arg(i + 1, 2, 10, QLatin1Char('0')) } });
    std::unique_ptr<KivCartella> libro = builder.build();
    if (!libro)
        return false;
    KDTabDati* tabella = libro->GetTabDati(IdItems);
    TipoColonna conto(QStringLiteral("Account"), NcdAccount, TipoDefCampo(TVC_TESTO), 300);
    conto.SetIntestazione1(QStringLiteral("Account number"));
    tabella->AppendColonna(conto);
    tabella->AppendColonna(
        TipoColonna(QStringLiteral("Date"), NcdDate, TipoDefCampo(TVC_DATA), 300));
    tabella->SetVisibile(true);
    if (!password.isEmpty()) {
        DatiBaseCartella dati = libro->GetDatiBase();
        dati.password = password;
        libro->SetDatiBase(dati, nullptr);
    }
    if (!requiredVersion.isEmpty())
        KivCartellaReader(*libro).SetVersioneCompatibilita(requiredVersion);
    return writeDocumentFile(*libro, path);
}

// The rows of the Items table as the program reads the file now, through a
// batch query in this process; -1 when the file cannot be read.
inline int itemRows(const QString& book, const QString& password = QString())
{
    CmdExecute_param p;
    p.ExtractParameters_FromRunArg({ "-cmd=get_tableinfo", "-cmd_file=" + book, "-cmd_table=Items",
        "-cmd_pw=" + password, "-cmd_exit=1" });
    p.startedFromCommandLine = true;
    CCmdExecute().Execute(p);
    if (p.errorCode != 0)
        return -1;
    return p.answer.section(QLatin1String("\r\n"), 0, 0).section(QLatin1Char('\t'), 1).toInt();
}

} // namespace itemsbook
