/*
 * Keeps the field list and the stored views of one table in step. Changes to the set of columns or
 * to a column's data run on listaCampi and then on each element of listaViste, while display
 * changes for one view number touch listaViste alone. SetVista and RemoveVista also put a
 * different view in the place of the field list. FromXml only adds to what is held, so
 * RipristinaDaXml, which replaces, must note the old value definitions, clear, read and put the
 * definitions back in that order.
 */
#include "base/tables/colonnevistecontainer.h"

#include "system/xmldepthcheck.h"
#include "system/xmlserialiser.h"

#include <QDomDocument>
#include <QHash>

namespace {

// An empty name counts as taken, so it is refused like a duplicate. The view numbered nr is left
// out of the comparison and can keep its own name: if view 1000 is called Prices, then prices is
// taken for 1001 but free for 1000. nameOf selects the display name or the XML name.
bool nameTaken(const QVector<ColonnaList>& viste, const QString& nome, int nr,
    const QString& (ColonnaList::*nameOf)() const)
{
    if (nome.isEmpty())
        return true;
    for (const ColonnaList& vista : viste) {
        if (vista.GetNrVista() != nr && (vista.*nameOf)().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

QString ColonneVisteContainer::GetTestoRiservato(int i) const
{
    return i >= 0 && i < NUM_TESTI_RISERVATI ? testiRiservati[i] : QString();
}

void ColonneVisteContainer::SetTestoRiservato(int i, const QString& testo)
{
    if (i >= 0 && i < NUM_TESTI_RISERVATI)
        testiRiservati[i] = testo;
}

// The first view with the number wins. AppendVista, InsertVista and FromXml do not compare
// numbers, so two views can share one, and lookups through this index then reach the earlier.
int ColonneVisteContainer::indexOfView(int nr) const
{
    for (int i = 0; i < listaViste.size(); ++i) {
        if (listaViste.at(i).GetNrVista() == nr)
            return i;
    }
    return -1;
}

void ColonneVisteContainer::AppendVista(const ColonnaList& vista)
{
    listaViste.append(vista);
}

void ColonneVisteContainer::InsertVista(int indice, const ColonnaList& vista)
{
    // The position is clamped: with three views, -1 inserts in front and 9 appends.
    listaViste.insert(qBound(0, indice, listaViste.size()), vista);
}

bool ColonneVisteContainer::SetVista(const ColonnaList& vista)
{
    listaCampi = vista;
    const int i = indexOfView(vista.GetNrVista());
    // A known number is overwritten in place, so the view keeps its position and its rank in
    // GetNrVistaInSequenza; a new number goes to the end.
    if (i >= 0)
        listaViste[i] = vista;
    else
        listaViste.append(vista);
    return true;
}

bool ColonneVisteContainer::RemoveVista(int nr)
{
    const int i = indexOfView(nr);
    if (i >= 0)
        listaViste.remove(i);
    // The field list may be a copy of the removed view, so it is taken anew from the first view
    // left. This also happens when nr was not found; without views it becomes empty.
    listaCampi = listaViste.isEmpty() ? ColonnaList() : listaViste.first();
    return i >= 0;
}

ColonnaList ColonneVisteContainer::GetVista(int nr) const
{
    // The fallback to position 0 below needs at least one view.
    if (listaViste.isEmpty())
        return listaCampi;
    const int i = indexOfView(nr == 0 ? defaultNrVista : nr);
    return listaViste.at(i >= 0 ? i : 0);
}

ColonnaList ColonneVisteContainer::GetVistaAt(int indice) const
{
    return isValidIndex(indice) ? listaViste.at(indice) : ColonnaList();
}

bool ColonneVisteContainer::VistaExist(int nr) const
{
    return indexOfView(nr) >= 0;
}

bool ColonneVisteContainer::GetNomeVista(int nr, QString& nome) const
{
    // Cleared first, so that a caller who ignores the result does not go on with an old name.
    nome.clear();
    const int i = indexOfView(nr);
    if (i < 0)
        return false;
    nome = listaViste.at(i).GetNomeVista();
    return true;
}

int ColonneVisteContainer::GetNrVista(int indice) const
{
    return isValidIndex(indice) ? listaViste.at(indice).GetNrVista() : 0;
}

// n counts from 0. With views 1000 visible, 1001 hidden and 1002 visible, n = 1 gives 1002 when
// soloVisibili is set and 1001 otherwise. Past the end the result is 0.
int ColonneVisteContainer::GetNrVistaInSequenza(int n, bool soloVisibili) const
{
    if (!soloVisibili)
        return GetNrVista(n);
    int conta = 0;
    for (const ColonnaList& vista : listaViste) {
        if (!vista.IsVisibile())
            continue;
        if (conta == n)
            return vista.GetNrVista();
        ++conta;
    }
    return 0;
}

int ColonneVisteContainer::CountVisteVisibili() const
{
    int conta = 0;
    for (const ColonnaList& vista : listaViste) {
        if (vista.IsVisibile())
            ++conta;
    }
    return conta;
}

// Takes the lowest unused number from 1000 up, so gaps are filled again: with 1000, 1001 and 1003
// present the result is 1002. Nothing is reserved; a second call gives the same number until a
// view with it is stored.
int ColonneVisteContainer::GetNuovoNrVista() const
{
    int nr = 1000;
    while (VistaExist(nr))
        ++nr;
    return nr;
}

bool ColonneVisteContainer::SetDefaultNrVista(int nr)
{
    // Checked only at this moment: RemoveVista leaves the default number as it is, and GetVista
    // then falls back to the first view.
    if (!VistaExist(nr))
        return false;
    defaultNrVista = nr;
    return true;
}

bool ColonneVisteContainer::NuovoNomeVistaValido(const QString& nome, int nr) const
{
    return !nameTaken(listaViste, nome, nr, &ColonnaList::GetNomeVista);
}

bool ColonneVisteContainer::NuovoNomeVistaXmlValido(const QString& nome, int nr) const
{
    return !nameTaken(listaViste, nome, nr, &ColonnaList::GetNomeVistaXML);
}

void ColonneVisteContainer::AppendColonne(const ColonnaList& colonne)
{
    // The += operator does not look for duplicates, so colonne should hold only field numbers that
    // the field list and the views lack.
    listaCampi += colonne;
    for (ColonnaList& vista : listaViste)
        vista += colonne;
}

bool ColonneVisteContainer::ColonnaInsertAfterNcd(const TipoColonna& colonna, int ncdDopo)
{
    listaCampi.ColonnaInsertAfterNcd(colonna, ncdDopo);
    for (ColonnaList& vista : listaViste)
        vista.ColonnaInsertAfterNcd(colonna, ncdDopo);
    return true;
}

bool ColonneVisteContainer::ColonnaReplace(const TipoColonna& colonna, bool teniVisibile)
{
    // teniVisibile applies to the views only; the field list is always replaced with false.
    listaCampi.ColonnaReplace(colonna, false);
    for (ColonnaList& vista : listaViste)
        vista.ColonnaReplace(colonna, teniVisibile);
    return true;
}

void ColonneVisteContainer::RemoveColonna(int ncd)
{
    listaCampi.RemoveColonna(ncd);
    for (ColonnaList& vista : listaViste)
        vista.RemoveColonna(ncd);
}

void ColonneVisteContainer::CambiaNcd(int ncdVecchio, int ncdNuovo)
{
    listaCampi.CambiaNcd(ncdVecchio, ncdNuovo);
    for (ColonnaList& vista : listaViste)
        vista.CambiaNcd(ncdVecchio, ncdNuovo);
}

void ColonneVisteContainer::SetColonnaParametro(
    int ncd, TipoColonna::colParam parametro, const QString& valore)
{
    listaCampi.SetColonnaParametro(ncd, parametro, valore);
    for (ColonnaList& vista : listaViste)
        vista.SetColonnaParametro(ncd, parametro, valore);
}

void ColonneVisteContainer::SetColonnaIntestazione2(int ncd, const QString& testo)
{
    SetColonnaParametro(ncd, TipoColonna::COL_INTESTAZIONE2, testo);
}

void ColonneVisteContainer::SetTestoProgr(const QString& testo1, const QString& testo2)
{
    const auto imposta = [&](ColonnaList& vista) {
        // The getter gives a const reference, so a copy is changed and stored back; the other
        // print settings survive.
        DefStruTabStampa stampa = vista.GetDefStruTabStampa();
        stampa.csTestoProgr1 = testo1;
        stampa.csTestoProgr2 = testo2;
        vista.SetDefStruTabStampa(stampa);
    };
    imposta(listaCampi);
    for (ColonnaList& vista : listaViste)
        imposta(vista);
}

void ColonneVisteContainer::NotifyDatiCampoChange(ColonnaList& modificate)
{
    for (int pos = 0; pos < modificate.length(); ++pos) {
        const TipoColonna colonna = modificate.GetColonnaAtPosition(pos);
        // A column marked as cancelled disappears from the field list and the views. Any other
        // passes on its names and value definition, and a list that lacks it gets it appended, so
        // this call can also add columns.
        if (colonna.IsCancellata()) {
            RemoveColonna(colonna.GetNrCampoDati());
            continue;
        }
        listaCampi.ColonnaSetDatiCampo(colonna);
        for (ColonnaList& vista : listaViste)
            vista.ColonnaSetDatiCampo(colonna);
    }
}

void ColonneVisteContainer::SetColonnaParametro(
    int nrVista, int ncd, TipoColonna::colParam parametro, const QString& valore)
{
    // Names belong to the column as a whole and must stay equal in all lists; the overload without
    // a view number changes them everywhere.
    if (parametro == TipoColonna::COL_NOMECAMPO || parametro == TipoColonna::COL_NOMECAMPOXML)
        return;
    const int nr = nrVista == 0 ? defaultNrVista : nrVista;
    for (ColonnaList& vista : listaViste) {
        if (vista.GetNrVista() == nr)
            vista.SetColonnaParametro(ncd, parametro, valore);
    }
}

bool ColonneVisteContainer::SetColonnaVisibileInVista(int nrVista, int ncd, bool visibile)
{
    // The number is taken as it stands; 0 is not translated to the default view here.
    const int i = indexOfView(nrVista);
    return i >= 0 && listaViste[i].SetColonnaVisibile(ncd, visibile);
}

void ColonneVisteContainer::NotifyAttributiChange(ColonnaList& vista, bool conVisibile)
{
    for (int pos = 0; pos < vista.length(); ++pos) {
        const TipoColonna colonna = vista.GetColonnaAtPosition(pos);
        // Only stored views with the same number take the display values; the field list is left
        // alone. A column that such a view lacks is appended to it.
        for (ColonnaList& stored : listaViste) {
            if (stored.GetNrVista() == vista.GetNrVista())
                stored.ColonnaSetValoriVisualizzazione(colonna, conVisibile);
        }
    }
}

int ColonneVisteContainer::FindNcd(const QString& nome, bool perXml, bool caseSensitive) const
{
    if (nome.isEmpty())
        return -1;
    int ncd = 0;
    const bool found = perXml ? listaCampi.NomeCampoXMLGetNcd(nome, ncd, caseSensitive)
                              : listaCampi.NomeCampoGetNcd(nome, ncd, caseSensitive);
    // ncd means something only after a hit, so a miss is reported as -1, like an empty name.
    return found ? ncd : -1;
}

void ColonneVisteContainer::ClearColonneEViste()
{
    // Only the columns go; the field list keeps its own name, number and print settings.
    listaCampi.clearColonne();
    listaViste.clear();
}

QDomElement ColonneVisteContainer::ToXml() const
{
    // A free element must keep a live owner document until it is inserted.
    static QDomDocument owner;
    QDomElement e = owner.createElement(QStringLiteral("tipoVisteList"));
    XmlSerialiser::liToXml(QStringLiteral("defaultNrVista"), defaultNrVista, e);
    QDomElement campi = owner.createElement(QStringLiteral("listaCampi"));
    // Columns are written by position and FromXml appends them in document order, so the order
    // survives a round trip.
    for (int pos = 0; pos < listaCampi.length(); ++pos)
        campi.appendChild(listaCampi.GetColonnaAtPosition(pos).ToXml());
    e.appendChild(campi);
    QDomElement viste = owner.createElement(QStringLiteral("listaViste"));
    for (const ColonnaList& vista : listaViste)
        viste.appendChild(vista.ToXml());
    e.appendChild(viste);
    e.appendChild(attributi.ToXml());
    return e;
}

void ColonneVisteContainer::FromXml(QDomNode node)
{
    if (node.isNull())
        return;
    // Accepts either a parent of the element, such as the whole document, or the element itself. A
    // document without it converts to a null element and nothing is read.
    QDomElement root = node.firstChildElement(QStringLiteral("tipoVisteList"));
    if (root.isNull())
        root = node.toElement();
    if (root.isNull())
        return;

    int nrDefault = defaultNrVista;
    XmlSerialiser::XmlToi(root, QStringLiteral("defaultNrVista"), nrDefault);
    defaultNrVista = nrDefault;

    const QDomElement campi = root.firstChildElement(QStringLiteral("listaCampi"));
    for (QDomElement child = campi.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        // An element without content would otherwise add a column holding nothing but defaults.
        if (!child.hasChildNodes())
            continue;
        TipoColonna colonna(true);
        colonna.FromXml(child);
        // append refuses a field number already present, so on a clash the column held before
        // stays.
        listaCampi.append(colonna);
    }

    const QDomElement viste = root.firstChildElement(QStringLiteral("listaViste"));
    for (QDomElement child = viste.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (!child.hasChildNodes())
            continue;
        ColonnaList vista;
        vista.FromXml(child);
        // Views are added without comparing numbers; a caller that wants to replace them clears
        // first, as RipristinaDaXml does.
        listaViste.append(vista);
    }

    attributi.FromXml(root.firstChildElement(QStringLiteral("ContCampo")));
}

bool ColonneVisteContainer::FromXmlText(const QString& testo, QString* errore)
{
    QDomDocument doc;
    QString message;
    int line = 0;
    int column = 0;
    if (!XmlDepthCheck::SetContent(doc, testo, false, &message, &line, &column)) {
        if (errore) {
            *errore = QStringLiteral("Column model XML unreadable at line %1, column %2: %3")
                          .arg(line)
                          .arg(column)
                          .arg(message);
        }
        return false;
    }
    // The true below says that the text parsed, not that it held a column model; with another root
    // element nothing is added.
    FromXml(doc);
    return true;
}

void ColonneVisteContainer::RipristinaDaXml(QDomNode node)
{
    // Must be filled before the clearing below, which drops the only copies. insert overwrites, so
    // among views with the same field number the later one counts.
    QHash<int, TipoColonna> definizioni;
    for (const ColonnaList& vista : listaViste) {
        for (int pos = 0; pos < vista.length(); ++pos) {
            const TipoColonna colonna = vista.GetColonnaAtPosition(pos);
            definizioni.insert(colonna.GetNrCampoDati(), colonna);
        }
    }
    // The field list holds every column; it wins over the views.
    for (int pos = 0; pos < listaCampi.length(); ++pos) {
        const TipoColonna colonna = listaCampi.GetColonnaAtPosition(pos);
        definizioni.insert(colonna.GetNrCampoDati(), colonna);
    }

    ClearColonneEViste();
    FromXml(node);

    const auto keepDefinitions = [&definizioni](ColonnaList& lista) {
        for (int pos = 0; pos < lista.length(); ++pos) {
            // This is a copy, so the definitions set on it take effect only through
            // ColonnaReplace. Columns new to the table are skipped and keep what the XML gave
            // them.
            TipoColonna colonna = lista.GetColonnaAtPosition(pos);
            const auto it = definizioni.constFind(colonna.GetNrCampoDati());
            if (it == definizioni.constEnd())
                continue;
            colonna.SetDefCampo(it->GetDefCampo());
            colonna.SetDefCampoDecimali(it->GetDefCampoDecimali());
            lista.ColonnaReplace(colonna, false);
        }
    };
    keepDefinitions(listaCampi);
    for (ColonnaList& vista : listaViste)
        keepDefinitions(vista);
}
