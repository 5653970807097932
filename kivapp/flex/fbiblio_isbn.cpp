/*
 * Fills in an item's book data from its ISBN in two halves joined by a signal. The macro saves the
 * typed code, stores the row's unique number, the column and the code on the books client, and
 * starts the query. The callback reads them back, checks that the row still holds the same code,
 * and only then writes the answer or a message. Nothing waits in between, so the table may change
 * before the answer comes.
 */
#include "kivapp/flex/fbiblio.h"

#include "base/commands/strueseguimacro.h"
#include "base/document/kivcartella.h"
#include "base/services/msgmgr.h"
#include "base/services/toolmgr.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "kivapp/flex/booksanswer.h"
#include "kivapp/flex/flexmsg.h"
#include "kivapp/flex/ibookslookup.h"

#include <QCoreApplication>

namespace {

constexpr int IsbnColumn = 3335;

QString tr(const char* text)
{
    return QCoreApplication::translate("FBiblio", text);
}

} // namespace

bool FBiblio::EseguiMacro(StruEseguiMacro& macro)
{
    // The base engine goes first; the ISBN cell is tried only when it has not handled the macro.
    if (Flex::EseguiMacro(macro))
        return true;
    if (macro.position.nrTabella == IdItems && macro.position.nrColonna == IsbnColumn)
        return EseguiMacro_GetDataFromISBNCode(macro);
    return false;
}

bool FBiblio::EseguiMacro_GetDataFromISBNCode(StruEseguiMacro& macro)
{
    KivCartella* cartella = GetCartella();
    KDTabDati* tabella = cartella ? cartella->GetTabDati(macro.position.nrTabella) : nullptr;
    if (!tabella)
        return false;
    const TabDatiPosition& p = macro.position;
    TipoRiga riga;
    const bool esiste = tabella->RigaGet(p.nrRiga, riga);
    // The typed code is kept first, so the answer finds it in its row.
    if (esiste && riga.CampoDatiGetString(p.nrColonna) != macro.inputText) {
        riga.CampoDatiSet(p.nrColonna, macro.inputText);
        cartella->TabDatiSalvaRigaConUndoEConNotify(tabella, p.nrRiga, riga);
        // Read again after the save, so that the unique number given to the client below comes
        // from the stored row.
        tabella->RigaGet(p.nrRiga, riga);
    }
    // Only the query loses its hyphens: for "978-1-23" the cell keeps that text and the service is
    // asked for "978123".
    QString isbn = macro.inputText;
    isbn.remove(QLatin1Char('-'));
    // A missing row or an emptied code counts as handled, with no query sent.
    if (!esiste || isbn.isEmpty())
        return true;
    IBooksLookup* client = GetBooksLookup();
    const QString host = client ? client->ServiceHost() : QString();
    if (host.isEmpty()) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(
                tr("No books service is set up."), tabella, p.nrRiga, p.nrColonna);
        return true;
    }
    client->ClearQuery();
    client->AddQuery(IBooksLookup::Isbn, isbn);
    // These dynamic properties are the request's memory, so they have to be in place before
    // Execute.
    client->setProperty("nrRiga", p.nrRiga);
    client->setProperty("nrUnico", riga.nrUnico);
    client->setProperty("isbn", isbn);
    client->setProperty("ncd", p.nrColonna);
    client->Execute();
    return true;
}

void FBiblio::EseguiMacro_GetDataFromISBNCode_Callback(QString replayJson)
{
    IBooksLookup* client = books.data();
    KivCartella* cartella = GetCartella();
    KDTabDati* articoli = cartella ? cartella->GetTabDati(IdItems) : nullptr;
    if (!client || !articoli)
        return;
    // A property that was not set reads as 0 or as an empty text, so a missing "error" means no
    // error.
    const int errore = client->property("error").toInt();
    const int nrUnico = client->property("nrUnico").toInt();
    const int ncd = client->property("ncd").toInt();
    const QString isbn = client->property("isbn").toString();
    const QString url = client->property("url").toString();
    // The row is found by its unique number, so rows inserted or deleted
    // meanwhile do not matter; a row whose code changed meanwhile keeps
    // what it has.
    int nrRiga = -1;
    if (!articoli->GetRigheMap(RigaList::ListaBase)->GetNrRiga(nrUnico, nrRiga))
        return;
    TipoRiga riga;
    if (!articoli->RigaGet(nrRiga, riga))
        return;
    // The stored code was saved without hyphens, so the cell's text must lose them too before the
    // two are compared.
    QString attuale = riga.CampoDatiGetString(ncd);
    attuale.remove(QLatin1Char('-'));
    if (attuale != isbn)
        return;
    auto avvisa = [&](const TextDef& testo) {
        if (ToolMgr::msgMgr)
            ToolMgr::msgMgr->Aggiungi(testo, articoli, nrRiga, ncd);
    };
    // On a connection error the reply is not parsed at all; the message takes the error number
    // first, then the address.
    if (errore != 0) {
        avvisa(FlexMsg(FlexMsg::ERR_HTTP_CONNECTION_ERROR, -1).addArg(errore).addArg(url));
        return;
    }
    const BooksAnswer risposta = BooksAnswer::Read(replayJson.toUtf8());
    // An unreadable answer ends silently. When there is no entry, the form of the code decides the
    // message: not found for a well-formed ISBN, not valid otherwise.
    switch (risposta.kind) {
    case BooksAnswer::Invalid:
        return;
    case BooksAnswer::NoEntry:
        avvisa(FlexMsg(BooksAnswer::IsbnWellFormed(isbn) ? FlexMsg::ERR_ISBN_NONTROVATO
                                                         : FlexMsg::ERR_ISBN_NONVALIDO,
            -1)
                   .addArg(isbn));
        return;
    case BooksAnswer::Found:
        break;
    }
    // The pointers refer to members of risposta, which outlives the loop. All nine fields are
    // written as the answer gives them, empty ones included.
    const std::pair<int, const QString*> campi[]
        = { { 3305, &risposta.title }, { 3306, &risposta.subtitle }, { 3323, &risposta.publisher },
              { 3307, &risposta.authors }, { 3331, &risposta.categories },
              { 3326, &risposta.pageCount }, { 3324, &risposta.publicationYear },
              { 3052, &risposta.language }, { 3310, &risposta.summary } };
    for (const auto& c : campi)
        riga.CampoDatiSet(c.first, *c.second);
    // The fields are gathered in the copy first, so the table receives them in one save.
    cartella->TabDatiSalvaRigaConUndoEConNotify(articoli, nrRiga, riga);
    ChangeNotifyAfterCommand(true);
}
