/*
 * Maintains the file lists, whose entries each hold one path. The static methods work on a list
 * handed to them and emit nothing; the overloads taking an id check it, pass on the matching
 * member of listaFiles and, when they may have changed it, emit ListaUltimiFilesChanged. Names go
 * through the same normalisation when stored and when removed, so a name finds its own entry
 * again.
 */
#include "base/services/impostazionibase.h"

#include <QFileInfo>

namespace {

QString normalisedPath(const QString& name)
{
    // filePath() does not make a relative path absolute, so the two spellings of one file remain
    // different entries.
    return name.isEmpty() ? QString() : QFileInfo(name).filePath();
}

// File systems here tell letter case apart, so "Books.ac2" and "books.ac2"
// are two files.
bool isSameFile(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseSensitive) == 0;
}

ContCampo entryFor(const QString& path)
{
    ContCampo entry;
    entry.CampoDatiSet(ListaContCampo::NcdReturnValue, path);
    return entry;
}

// Guards the index into listaFiles; the overloads by id return before touching the array or
// signalling when it fails.
bool isValidId(int id)
{
    return id >= 0 && id < ImpostazioniBase::FileListCount;
}

} // namespace

bool ImpostazioniBase::ListaFileUltimiUsati_Prepend(ListaContCampo& lista, QString name)
{
    if (name.isEmpty())
        return false;
    name = normalisedPath(name);
    // Taking out an older entry first moves the file to the front instead of listing it twice: A,
    // B, C with C prepended becomes C, A, B.
    ListaFileUltimiUsati_Remove(lista, name);
    ListaContCampo rebuilt;
    rebuilt.AddContCampo(entryFor(name));
    ContCampo entry;
    // At most 15 old entries follow the new one, so a full list loses its last entry and stays at
    // 16.
    for (int i = 0; i < lista.count() && i < FileListMax - 1; ++i) {
        lista.GetContCampoAtIndex(i, entry);
        rebuilt.AddContCampo(entry);
    }
    lista = rebuilt;
    return true;
}

bool ImpostazioniBase::ListaFileUltimiUsati_Add(ListaContCampo& lista, QString name)
{
    // A full list refuses the name here, whereas Prepend makes room for it.
    if (name.isEmpty() || lista.count() >= FileListMax)
        return false;
    lista.AddContCampo(entryFor(normalisedPath(name)));
    return true;
}

void ImpostazioniBase::ListaFileUltimiUsati_Remove(ListaContCampo& lista, QString name)
{
    name = normalisedPath(name);
    int i = 0;
    while (lista.IsValidIndex(i)) {
        // After a removal the next entry stands at the same index, so i advances only when nothing
        // was removed. The loop runs to the end and takes out duplicates too.
        if (isSameFile(lista.GetReturnValueAtIndex(i), name))
            lista.EliminaContCampoAtIndex(i);
        else
            ++i;
    }
}

void ImpostazioniBase::ListaFileUltimiUsati_Clear(ListaContCampo& lista)
{
    lista = ListaContCampo();
}

QStringList ImpostazioniBase::ListaFileUltimiUsati_Get(const ListaContCampo& lista)
{
    QStringList paths;
    for (int i = 0; i < lista.count() && i < FileListMax; ++i) {
        const QString path = lista.GetReturnValueAtIndex(i);
        // An entry without a path ends the result, even when others follow it.
        if (path.isEmpty())
            break;
        paths.append(path);
    }
    return paths;
}

QString ImpostazioniBase::ListaFileUltimiUsati_Get(const ListaContCampo& lista, int pos)
{
    return lista.GetReturnValueAtIndex(pos);
}

void ImpostazioniBase::ListaFileUltimiUsati_Set(ListaContCampo& lista, QStringList names)
{
    ListaFileUltimiUsati_Clear(lista);
    // Empty names count among the first 16 and are then dropped.
    for (int i = 0; i < names.size() && i < FileListMax; ++i)
        ListaFileUltimiUsati_Add(lista, names.at(i));
}

bool ImpostazioniBase::ListaFileUltimiUsati_Add(int id, QString name)
{
    if (!isValidId(id))
        return false;
    bool added = false;
    // The fourth list is never filled.
    if (id != 3)
        added = ListaFileUltimiUsati_Prepend(listaFiles[id], name);
    // Goes out even when nothing was added, as for an empty name or the fourth list; only the
    // return value tells the difference.
    notifyListaUltimiFilesChange();
    return added;
}

void ImpostazioniBase::ListaFileUltimiUsati_Remove(int id, QString name)
{
    if (!isValidId(id))
        return;
    ListaFileUltimiUsati_Remove(listaFiles[id], name);
    notifyListaUltimiFilesChange();
}

void ImpostazioniBase::ListaFileUltimiUsati_Clear(int id)
{
    if (!isValidId(id))
        return;
    ListaFileUltimiUsati_Clear(listaFiles[id]);
    notifyListaUltimiFilesChange();
}

QStringList ImpostazioniBase::ListaFileUltimiUsati_Get(int id) const
{
    // Reading announces nothing: listeners read the lists when told of a
    // change and must not be told again by their own reading.
    if (!isValidId(id))
        return {};
    return ListaFileUltimiUsati_Get(listaFiles[id]);
}

void ImpostazioniBase::ListaFileUltimiUsati_Set(int id, QStringList names)
{
    if (!isValidId(id))
        return;
    // The order of the names is kept, so they must come newest first. Listeners hear one signal
    // for the whole list, not one for each name.
    ListaFileUltimiUsati_Set(listaFiles[id], names);
    notifyListaUltimiFilesChange();
}
