/*
 * Fills a menu with the marked favourites of one window's document and runs the chosen one in that
 * window. Each time the menu is about to show, it is rebuilt from a model of key and text pairs,
 * which GetListaCompPreferite gathers from the document's system key rows. That model is shared
 * state: it stays in `cache` until the document changes or another window is set. A click returns
 * through the signal mapper as the entry's key, which is cut back into list id and name.
 */
#include "ui/documentwindow/menucomposizionipreferite.h"

#include "base/document/ipreferiti.h"
#include "base/document/kivaction.h"
#include "base/document/kivcartella.h"
#include "base/document/parametridlgxml.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/rigalist.h"
#include "base/tables/tiporiga.h"
#include "base/values/kivpairmodel.h"
#include "ui/documentwindow/kivdatawindow.h"

#include <QSet>
#include <QSignalMapper>

namespace {

const QString Separatore = QStringLiteral("::");

} // namespace

MenuComposizioniPreferite::MenuComposizioniPreferite(QWidget* parent)
    : QMenu(parent)
    , mapper(new QSignalMapper(this))
{
    connect(
        mapper, &QSignalMapper::mappedString, this, &MenuComposizioniPreferite::onPreferitoClicked);
    connect(this, &QMenu::aboutToShow, this, &MenuComposizioniPreferite::RiempiMenu);
}

void MenuComposizioniPreferite::SetKivDataWindow(KivDataWindow* newWindow)
{
    if (newWindow == window)
        return;
    // The old link goes first, so that changes in the window left behind no longer drop the new
    // window's cache. On the first call the handle is still empty and this does nothing.
    disconnect(followed);
    cache.reset();
    window = newWindow;
    if (window) {
        followed = connect(window, &KivDataWindow::cartellaModified, this,
            &MenuComposizioniPreferite::onCartellaChanged);
    }
    RiempiMenu();
}

bool MenuComposizioniPreferite::HaPreferiti() const
{
    return GetListaCompPreferite()->rowCount() > 0;
}

void MenuComposizioniPreferite::onCartellaChanged()
{
    cache.reset();
}

QSharedPointer<KivPairModel> MenuComposizioniPreferite::GetListaCompPreferite() const
{
    if (cache)
        return cache;
    auto lista = QSharedPointer<KivPairModel>::create();
    KivCartella* cartella = window ? window->GetKivCartella() : nullptr;
    // This empty list is not cached, so a document that appears later is picked up by the next
    // call.
    if (!cartella)
        return lista;
    KivAction* engine = cartella->GetKivAction();
    KDTabDati* sysKeys = cartella->SysKey_GetUnit();
    const RigaList* righe = sysKeys ? sysKeys->GetRigheMap(RigaList::ListaBase) : nullptr;
    QSet<QString> visti;
    for (int i = 0; engine && righe && i < righe->count(); ++i) {
        const TipoRiga* riga = righe->at(i);
        if (!riga || riga->CampoDatiGetString(RigaList::NcdSysKey1) != QLatin1String("PREFERITI"))
            continue;
        const QString id = riga->CampoDatiGetString(RigaList::NcdSysKey2);
        // Several rows may carry the same list id; without this check its favourites would be
        // listed once per row.
        if (visti.contains(id))
            continue;
        visti.insert(id);
        // An id the engine does not know gives an empty store.
        const IPreferiti preferiti = engine->PreferitiGetParam(id);
        for (const QString& nome : preferiti.GetNomiPreferiti()) {
            ParametriDlgXML record;
            preferiti.GetParametriPreferito(nome, record);
            if (!record.aggiungiAiPreferiti)
                continue;
            // The default favourite is shown by its list's description, while its key below still
            // carries the fixed name.
            QString testo = nome == QLatin1String(IPreferiti::ID_PREFERITO_DEFAULT)
                ? preferiti.Descrizione()
                : nome;
            if (record.apriDialogoImpostazioni)
                testo += QStringLiteral("...");
            lista->kivAddPair(id + Separatore + nome, testo);
        }
    }
    lista->sort(1, Qt::AscendingOrder);
    cache = lista;
    return lista;
}

void MenuComposizioniPreferite::RiempiMenu()
{
    // Clearing deletes the entries that addAction made here, and the mapper forgets a mapping when
    // its sender is destroyed.
    clear();
    const QSharedPointer<KivPairModel> lista = GetListaCompPreferite();
    for (int i = 0; i < lista->rowCount(); ++i) {
        QAction* entry = addAction(lista->kivGetValue(i));
        connect(entry, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map));
        mapper->setMapping(entry, lista->kivGetKey(i));
    }
}

void MenuComposizioniPreferite::onPreferitoClicked(const QString& key)
{
    if (!window)
        return;
    // The first separator counts: "A::B::C" gives the id "A" and the name "B::C". A name may
    // therefore contain "::", but a list id must not.
    const int at = key.indexOf(Separatore);
    if (at < 0)
        return;
    window->PreferitiVisualizza(key.left(at), key.mid(at + Separatore.size()));
}
