#pragma once

#include "base/document/kivcartella.h"
#include "base/prompt/opzionicreacartella.h"
#include "base/tables/kdtabdati.h"
#include "tests/support/documentbuilder.h"
#include "tests/support/documentfile.h"

#include <QFile>
#include <QLocale>
#include <QString>

#include <memory>

// A plain document of the save tests: its system keys and a transactions
// table whose rows hold one text each, so a file's content can be told by
// its first row.
namespace savedbook {

inline OpzioniCreaCartella options()
{
    OpzioniCreaCartella opzioni(CartellaAppDes(100, 110, 130));
    opzioni.lingua = QLocale::c();
    return opzioni;
}

inline std::unique_ptr<KivCartella> newDocument(int rows, const QString& text)
{
    DocumentBuilder builder(options());
    builder.systemKeys().table(103, QStringLiteral("Transactions"));
    for (int i = 0; i < rows; ++i)
        builder.row({ { 1011, QStringLiteral("%1 %2").arg(text).arg(i) } });
    auto cartella = builder.build();
    cartella->GetDatiBase().SetTipo(options().tipo);
    cartella->SetModified(true);
    return cartella;
}

inline void setFirstRow(KivCartella& cartella, const QString& text)
{
    cartella.GetTabDati(103)
        ->GetRigheMap(KDTabDati::ListaBase)
        ->listaRighe[0]
        ->CampoDatiSet(1011, text);
}

// The first row's text of a document file, or a null string when the file
// cannot be read as a document.
inline QString firstRowOf(const QString& name)
{
    const std::unique_ptr<KivCartella> cartella = DocumentBuilder(options()).build();
    if (!readDocumentFile(*cartella, name))
        return QString();
    KDTabDati* tabella = cartella->GetTabDati(103);
    if (!tabella || tabella->GetRigheMap(KDTabDati::ListaBase)->count() == 0)
        return QStringLiteral("");
    return tabella->GetRigheMap(KDTabDati::ListaBase)->at(0)->CampoDatiGetString(1011);
}

inline QByteArray readFile(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeFile(const QString& name, const QByteArray& bytes)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

} // namespace savedbook
