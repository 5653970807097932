#include "cloud/google/gcontacts_xmlparser.h"

#include "base/document/kivcartella.h"
#include "base/services/apptext.h"
#include "base/services/waittoolaccess.h"
#include "base/tables/kdtabdati.h"
#include "base/tables/tiporiga.h"
#include "cloud/google/gcontacts_rigaconverter.h"
#include "cloud/google/gcontactstext.h"

#include <QCoreApplication>
#include <QSet>
#include <QXmlStreamReader>

using Conv = GContacts_RigaConverter;

namespace {

const QString keySection = QStringLiteral("GOOGLE");
const QString keyGroup = QStringLiteral("GCONTACTS");

QString tr(const char* text)
{
    return QCoreApplication::translate("GContacts_XmlParser", text);
}

QList<QDomElement> entries(const QDomElement& root)
{
    QList<QDomElement> out;
    for (QDomElement e = root.firstChildElement(QStringLiteral("entry")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("entry")))
        out.append(e);
    return out;
}

// A feed started from its template: the root with its namespaces in order.
QDomDocument feedTemplate(const QList<QPair<QString, QString>>& namespaces)
{
    QDomDocument doc;
    QDomElement feed = doc.createElement(QStringLiteral("feed"));
    for (const auto& ns : namespaces)
        feed.setAttribute(ns.first, ns.second);
    doc.appendChild(feed);
    return doc;
}

QDomDocument contactsTemplate()
{
    return feedTemplate({ { QStringLiteral("xmlns:gd"), Conv::NsGd() },
        { QStringLiteral("xmlns:batch"), Conv::NsBatch() }, { QStringLiteral("xmlns"), Conv::NsAtom() },
        { QStringLiteral("xmlns:gContact"), Conv::NsContacts() },
        { QStringLiteral("xmlns:openSearch"), Conv::NsOpenSearch() } });
}

QDomDocument groupsTemplate()
{
    return feedTemplate({ { QStringLiteral("xmlns"), Conv::NsAtom() },
        { QStringLiteral("xmlns:gContact"), Conv::NsContacts() },
        { QStringLiteral("xmlns:gd"), Conv::NsGd() }, { QStringLiteral("xmlns:batch"), Conv::NsBatch() } });
}

void appendBatch(QDomElement entry, const QString& id, const char* type)
{
    QDomDocument doc = entry.ownerDocument();
    QDomElement bid = doc.createElement(QStringLiteral("batch:id"));
    bid.appendChild(doc.createTextNode(id));
    entry.appendChild(bid);
    QDomElement op = doc.createElement(QStringLiteral("batch:operation"));
    op.setAttribute(QStringLiteral("type"), QLatin1String(type));
    entry.appendChild(op);
}

} // namespace

GContacts_XmlParser::GContacts_XmlParser(KDTabDati* contacts, KDTabDati* groups, const QString& email)
    : emailUsed(email)
    , tabContacts(contacts)
    , tabGroups(groups)
    , idIndex(*contacts->GetRigheMap(RigaList::ListaBase), Conv::NcdGoogleId, 0)
{
    sortKeys.nrCampo[0] = Conv::NcdFamilyName;
    sortKeys.nrCampo[1] = Conv::NcdFirstName;
    sortKeys.nrCampo[2] = Conv::NcdMiddleName;
    idIndex.Aggiorna();
    QString stored;
    if (KivCartella* c = tabContacts->GetCartella())
        c->SysKey_GetValue(stored, keySection, keyGroup, QStringLiteral("RegisteredIds"));
    QDomDocument doc;
    if (!stored.isEmpty() && doc.setContent(stored, false)) {
        for (const QDomElement& e : entries(doc.documentElement()))
            registeredIds.insert(e.firstChildElement(QStringLiteral("id")).text(), Conv::ElementToString(e));
    }
}

RigaList& GContacts_XmlParser::contactRows() const
{
    return *tabContacts->GetRigheMap(RigaList::ListaBase);
}

RigaList& GContacts_XmlParser::groupRows() const
{
    return *tabGroups->GetRigheMap(RigaList::ListaBase);
}

void GContacts_XmlParser::storeKey(const QString& name, const QString& value)
{
    if (KivCartella* c = tabContacts->GetCartella())
        c->SysKey_SetValue(value, keySection, keyGroup, name);
}

int GContacts_XmlParser::rowOfId(const QString& id)
{
    int row = -1;
    if (id.isEmpty() || !contactRows().GetNrRiga(Conv::NcdGoogleId, id, row))
        return -1;
    return row;
}

void GContacts_XmlParser::clear()
{
    lastUpdateTime.clear();
    registeredIds.clear();
    storeKey(QStringLiteral("RegisteredIds"), QString());
    idIndex.Aggiorna();
}

bool GContacts_XmlParser::parseFeed(const QString& text, QDomDocument& doc)
{
    if (text.size() > MaxFeedBytes) {
        emit sigParseError(tr("The answer of the service is too large."), -1, -1);
        return false;
    }
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::DTD) {
            emit sigParseError(tr("The answer of the service declares a document type."), -1, -1);
            return false;
        }
        if (reader.tokenType() == QXmlStreamReader::StartElement)
            break;
    }
    QString message;
    int line = 0;
    int column = 0;
    if (!doc.setContent(text, false, &message, &line, &column)) {
        emit sigParseError(message, -1, -1);
        return false;
    }
    return true;
}

// Download ------------------------------------------------------------------

void GContacts_XmlParser::ParseGroupsXml(const QString& feed)
{
    if (feed.isEmpty())
        return;
    QDomDocument doc;
    // Parsed before the rows go, so a broken feed leaves the groups in place.
    if (!parseFeed(feed, doc))
        return;
    RigaList& rows = groupRows();
    rows.clear();
    KivCartella* cartella = tabGroups->GetCartella();
    for (const QDomElement& entry : entries(doc.documentElement())) {
        const QString id = entry.firstChildElement(QStringLiteral("id")).text();
        QString name = entry.firstChildElement(QStringLiteral("title")).text();
        const QDomElement system = entry.firstChildElement(QStringLiteral("gContact:systemGroup"));
        if (!system.isNull()) {
            name = system.attribute(QStringLiteral("id"));
            int textId = -1;
            if (name == QLatin1String("Contacts"))
                textId = GContactsText::GROUP_MYCONTACTS;
            else if (name == QLatin1String("Friends"))
                textId = GContactsText::GROUP_FRIENDS;
            else if (name == QLatin1String("Family"))
                textId = GContactsText::GROUP_FAMILY;
            else if (name == QLatin1String("Coworkers"))
                textId = GContactsText::GROUP_COWORKERS;
            if (textId >= 0) {
                const GContactsText text(textId, -1);
                name = cartella ? cartella->GetLocalizedString(text) : QString(text);
            }
        }
        const bool deleted = !entry.firstChildElement(QStringLiteral("gd:deleted")).isNull();
        int existing = -1;
        if (!id.isEmpty() && rows.GetNrRiga(Conv::NcdGoogleId, id, existing)) {
            if (deleted) {
                rows.DeleteRiga(existing);
            } else {
                rows.CampoDatiSet(existing, Conv::NcdRowId, name);
                rows.CampoDatiSet(existing, Conv::NcdGoogleXml, Conv::ElementToString(entry));
            }
            continue;
        }
        if (deleted)
            continue;
        TipoRiga row;
        row.CampoDatiSet(Conv::NcdRowId, name);
        row.CampoDatiSet(Conv::NcdGoogleId, id);
        row.CampoDatiSet(Conv::NcdGoogleXml, Conv::ElementToString(entry));
        rows.AddRiga(row, true);
    }
    tabGroups->SetModified(true);
}

void GContacts_XmlParser::ParseContactsXml(const QString& feed)
{
    if (feed.isEmpty())
        return;
    idIndex.Aggiorna();
    QDomDocument doc;
    if (!parseFeed(feed, doc))
        return;
    const QDomElement root = doc.documentElement();
    const QString feedId = root.firstChildElement(QStringLiteral("id")).text();
    if (emailUsed.isEmpty()) {
        emailUsed = feedId;
    } else if (emailUsed != feedId) {
        emit sigParseError(tr("Those contacts do not belong to the chosen user!"), -1, -1);
        return;
    }
    bool ok = false;
    totalResults = root.firstChildElement(QStringLiteral("openSearch:totalResults")).text().toInt(&ok);
    if (!ok)
        totalResults = 0;
    const bool complete = lastUpdateTime.isEmpty() ? ContactsAllNew(root) : ContactsDoMerge(root);
    // After a cancel the entries not read must come again next time.
    if (complete)
        lastUpdateTime = root.firstChildElement(QStringLiteral("updated")).text();
    SaveRegisteredIds();
}

bool GContacts_XmlParser::ContactsAllNew(const QDomElement& root)
{
    idIndex.Aggiorna();
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), totalResults);
    if (totalResults < 1)
        return true;
    bool complete = true;
    RigaList list;
    QList<TipoRiga> updates;
    QList<TipoRiga> conflicts;
    const RigaList& groups = groupRows();
    for (const QDomElement& entry : entries(root)) {
        // Entries without an id or marked deleted have nothing to link to.
        if (entry.firstChildElement(QStringLiteral("id")).text().isEmpty()
            || !entry.firstChildElement(QStringLiteral("gd:deleted")).isNull()) {
            if (!wait.Step()) {
                complete = false;
                break;
            }
            continue;
        }
        const TipoRiga row = Conv::XmlToRiga(entry, groups);
        const QString id = row.CampoDatiGetString(Conv::NcdGoogleId);
        registeredIds.insert(id, row.CampoDatiGetString(Conv::NcdGoogleXml));
        // A contact already in the book (read before a cancelled download, or
        // kept when the register was cleared) is not added twice: it is
        // merged as in a later download, where its local changes meet the
        // service's.
        int existing = -1;
        if (idIndex.GetNrRiga(Conv::NcdGoogleId, id, existing)) {
            QList<TipoRiga> none;
            QStringList deletedOnServer;
            ContactsProcessEntry(entry, {}, none, updates, conflicts, deletedOnServer);
        } else {
            list.AddRiga(row, true);
        }
        if (!wait.Step()) {
            complete = false;
            break;
        }
    }
    list.RigheSort(sortKeys);
    if (!updates.isEmpty() || !conflicts.isEmpty()) {
        tabContacts->NotifyViewBeginAllDataChange();
        for (const TipoRiga& r : updates)
            ImportUpdates(r);
        for (const TipoRiga& r : conflicts)
            ImportConflicts(r);
        tabContacts->NotifyViewEndAllDataChange(false);
    }
    if (list.count() > 0) {
        tabContacts->NotifyViewBeginAllDataChange();
        RigaList& rows = contactRows();
        rows.AddRighe(list, true);
        for (int i = rows.count() - 1; i >= 0; --i) {
            if (rows.at(i)->IsRigaVuota())
                rows.DeleteRiga(i);
        }
        tabContacts->SetModified(true);
        tabContacts->NotifyViewEndAllDataChange(false);
    }
    idIndex.Aggiorna();
    return complete;
}

bool GContacts_XmlParser::ContactsDoMerge(const QDomElement& root)
{
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), totalResults);
    QHash<QString, int> deleted;
    const RigaList deletedRows = GetDeletedIds();
    for (int i = 0; i < deletedRows.count(); ++i)
        deleted.insert(deletedRows.at(i)->CampoDatiGetString(Conv::NcdGoogleId), i);
    QList<TipoRiga> news;
    QList<TipoRiga> updates;
    QList<TipoRiga> conflicts;
    QStringList deletedOnServer;
    bool complete = true;
    for (const QDomElement& entry : entries(root)) {
        ContactsProcessEntry(entry, deleted, news, updates, conflicts, deletedOnServer);
        if (!wait.Step()) {
            complete = false;
            break;
        }
    }
    tabContacts->NotifyViewBeginAllDataChange();
    for (const TipoRiga& r : updates)
        ImportUpdates(r);
    for (const TipoRiga& r : news)
        ImportNewFromServer(r);
    idIndex.Aggiorna();
    for (const QString& id : deletedOnServer)
        DeSyncronizeContact(id);
    for (const TipoRiga& r : conflicts)
        ImportConflicts(r);
    idIndex.Aggiorna();
    tabContacts->NotifyViewEndAllDataChange(false);
    return complete;
}

void GContacts_XmlParser::ContactsProcessEntry(const QDomElement& entry, const QHash<QString, int>& deleted,
    QList<TipoRiga>& news, QList<TipoRiga>& updates, QList<TipoRiga>& conflicts, QStringList& deletedOnServer)
{
    const QString id = entry.firstChildElement(QStringLiteral("id")).text();
    // An entry without an id cannot be matched to anything.
    if (id.isEmpty())
        return;
    if (!entry.firstChildElement(QStringLiteral("gd:deleted")).isNull()) {
        deletedOnServer.append(id);
        return;
    }
    if (deleted.contains(id))
        return;
    const RigaList& groups = groupRows();
    TipoRiga server = Conv::XmlToRiga(entry, groups);
    int index = -1;
    if (!idIndex.GetNrRiga(Conv::NcdGoogleId, id, index) || index < 0 || index >= contactRows().count()) {
        news.append(server);
        return;
    }
    const TipoRiga* local = contactRows().at(index);
    if (!local->CampoDatiGetString(Conv::NcdArchivedDate).isEmpty())
        return;
    if (!local->CampoDatiGetString(Conv::NcdGoogleNotSynchronized).isEmpty())
        return;
    if (server.CampoDatiGetString(Conv::NcdGoogleEtag) == local->CampoDatiGetString(Conv::NcdGoogleEtag))
        return;
    const QList<int> changed = Conv::GetDirtyNcd(*local, groups);
    if (changed.isEmpty() || AutoSolveConflicts(*local, server, changed))
        updates.append(server);
    else
        conflicts.append(server);
}

bool GContacts_XmlParser::AutoSolveConflicts(
    const TipoRiga& local, const TipoRiga& server, const QList<int>& changed)
{
    for (int ncd : changed) {
        const QString value = local.CampoDatiGetString(ncd);
        if (value.isEmpty())
            continue;
        if (value != server.CampoDatiGetString(ncd))
            return false;
    }
    return true;
}

void GContacts_XmlParser::ImportUpdates(const TipoRiga& server)
{
    const QString id = server.CampoDatiGetString(Conv::NcdGoogleId);
    const int index = rowOfId(id);
    if (index < 0)
        return;
    RigaList& rows = contactRows();
    for (int ncd : Conv::GetListNcd())
        rows.CampoDatiSet(index, ncd, server.CampoDatiGetString(ncd));
    for (int ncd : { int(Conv::NcdGoogleLastUpdate), int(Conv::NcdGoogleEtag), int(Conv::NcdGoogleXml) })
        rows.CampoDatiSet(index, ncd, server.CampoDatiGetString(ncd));
    tabContacts->SetModified(true);
    registeredIds.insert(id, server.CampoDatiGetString(Conv::NcdGoogleXml));
}

void GContacts_XmlParser::ImportNewFromServer(const TipoRiga& row)
{
    RigaList& rows = contactRows();
    int at = rows.count();
    for (int i = 0; i < rows.count(); ++i) {
        if (!sortKeys.IsLess(rows.at(i)->contDati, row.contDati)) {
            at = i;
            break;
        }
    }
    rows.InsertRigaAt(at, row, true);
    tabContacts->SetModified(true);
    registeredIds.insert(row.CampoDatiGetString(Conv::NcdGoogleId), row.CampoDatiGetString(Conv::NcdGoogleXml));
}

void GContacts_XmlParser::DeSyncronizeContact(const QString& id)
{
    registeredIds.remove(id);
    const int index = rowOfId(id);
    if (index < 0)
        return;
    RigaList& rows = contactRows();
    rows.CampoDatiSet(index, Conv::NcdGoogleNotSynchronized, QStringLiteral("1"));
    for (int ncd : { int(Conv::NcdGoogleId), int(Conv::NcdGoogleEtag), int(Conv::NcdGoogleXml) })
        rows.CampoDatiSet(index, ncd, QString());
    tabContacts->SetModified(true);
}

void GContacts_XmlParser::ImportConflicts(const TipoRiga& server)
{
    const QString id = server.CampoDatiGetString(Conv::NcdGoogleId);
    const int index = rowOfId(id);
    if (index < 0)
        return;
    DeSyncronizeContact(id);
    RigaList& rows = contactRows();
    rows.InsertRigaAt(index, server, true);
    rows.SetTipoErroreRiga(index + 1, TipoRiga::ErroreErrore);
    tabContacts->SetModified(true);
}

RigaList GContacts_XmlParser::GetDeletedIds() const
{
    RigaList out;
    const RigaList& rows = contactRows();
    const RigaList& groups = groupRows();
    for (auto it = registeredIds.cbegin(); it != registeredIds.cend(); ++it) {
        int index = -1;
        if (rows.GetNrRiga(Conv::NcdGoogleId, it.key(), index))
            continue;
        QDomDocument doc;
        if (!doc.setContent(it.value(), false))
            continue;
        out.AddRiga(Conv::XmlToRiga(doc.documentElement(), groups), true);
    }
    return out;
}

RigaList GContacts_XmlParser::RetrieveModifiedContacts()
{
    idIndex.Aggiorna();
    RigaList out;
    // Every id in the result, whatever its change: a modified row whose id
    // is already listed is not sent a second time.
    QSet<QString> listed;
    auto add = [&out, &listed](TipoRiga row, const char* type, int origin) {
        listed.insert(row.CampoDatiGetString(Conv::NcdGoogleId));
        row.ContNotesSet(Conv::NcdNotesChangeType, QLatin1String(type));
        row.ContNotesSet(Conv::NcdNotesSendMark, QStringLiteral("1"));
        TabDatiPosition p;
        p.nrRiga = origin;
        row.SetRigaOrigine(p);
        out.AddRiga(row, false);
    };
    const RigaList deleted = GetDeletedIds();
    for (int j = 0; j < deleted.count(); ++j)
        add(*deleted.at(j), "2", j);
    const RigaList& rows = contactRows();
    const RigaList& groups = groupRows();
    for (int i = 0; i < rows.count(); ++i) {
        const TipoRiga* row = rows.at(i);
        if (row->contDati.isEmpty())
            continue;
        // Results find their row by its unique number, which survives rows
        // moved or inserted before the answer comes.
        const int origin = row->nrUnico;
        const QString id = row->CampoDatiGetString(Conv::NcdGoogleId);
        if (!row->CampoDatiGetString(Conv::NcdGoogleNotSynchronized).isEmpty()) {
            if (!id.isEmpty() && registeredIds.contains(id))
                add(*row, "3", origin);
        } else if (id.isEmpty()) {
            add(*row, "0", origin);
        } else if (!Conv::GetDirtyNcd(*row, groups).isEmpty() && !listed.contains(id)) {
            add(*row, "1", origin);
        }
    }
    return out;
}

void GContacts_XmlParser::SaveRegisteredIds()
{
    QDomDocument doc;
    QDomElement feed = doc.createElement(QStringLiteral("feed"));
    doc.appendChild(feed);
    for (const QString& xml : registeredIds) {
        QDomDocument entry;
        if (entry.setContent(xml, false))
            feed.appendChild(doc.importNode(entry.documentElement(), true));
    }
    storeKey(QStringLiteral("RegisteredIds"), doc.toString(3));
}

// Send ----------------------------------------------------------------------

QStringList GContacts_XmlParser::GetContactsXmlsToSend(const RigaList& changes) const
{
    QStringList out;
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 3);
    QDomDocument feed;
    int k = 0;
    const RigaList& groups = groupRows();
    for (int i = 0; i < changes.count(); ++i) {
        const TipoRiga* row = changes.at(i);
        QString mark;
        row->ContNotesGet(Conv::NcdNotesSendMark, mark);
        if (mark != QLatin1String("1"))
            continue;
        if (k % maxEntriesPerFeed == 0) {
            if (!feed.isNull())
                out.append(feed.toString(-1));
            feed = contactsTemplate();
        }
        const QDomElement entry = Conv::RigaToXml(*row, groups, true);
        if (!entry.isNull())
            feed.documentElement().appendChild(feed.importNode(entry, true));
        if (!wait.Step())
            return {};
        ++k;
    }
    if (!feed.isNull())
        out.append(feed.toString(-1));
    return out;
}

QStringList GContacts_XmlParser::GetNewGroupsXmlsToSend(const RigaList& changes) const
{
    QStringList names;
    const RigaList& groups = groupRows();
    for (int i = 0; i < changes.count(); ++i) {
        for (const QString& part : changes.at(i)->CampoDatiGetString(Conv::NcdGroupsId).split(QLatin1Char(';'))) {
            if (part.isEmpty() || names.contains(part))
                continue;
            int index = -1;
            if (!groups.GetNrRiga(Conv::NcdRowId, part, index)
                || groups.at(index)->CampoDatiGetString(Conv::NcdGoogleId).isEmpty())
                names.append(part);
        }
    }
    QStringList out;
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 3);
    QDomDocument feed;
    for (int k = 0; k < names.size(); ++k) {
        if (k % maxEntriesPerFeed == 0) {
            if (!feed.isNull())
                out.append(feed.toString(-1));
            feed = groupsTemplate();
        }
        QDomElement entry = feed.createElement(QStringLiteral("entry"));
        feed.documentElement().appendChild(entry);
        appendBatch(entry, QString::number(k), "insert");
        QDomElement title = feed.createElement(QStringLiteral("title"));
        title.setAttribute(QStringLiteral("type"), QStringLiteral("text"));
        title.appendChild(feed.createTextNode(names.at(k)));
        entry.appendChild(title);
        if (!wait.Step())
            return {};
    }
    if (!feed.isNull())
        out.append(feed.toString(-1));
    return out;
}

QStringList GContacts_XmlParser::GetXmlToDeleteAllGroups() const
{
    QStringList out;
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 3);
    QDomDocument feed;
    const RigaList& groups = groupRows();
    int k = 0;
    for (int i = 0; i < groups.count(); ++i) {
        const QString xml = groups.at(i)->CampoDatiGetString(Conv::NcdGoogleXml);
        if (xml.isEmpty())
            continue;
        // An unreadable stored entry still takes its sequence number.
        QDomDocument stored;
        if (!stored.setContent(xml, false))
            stored = QDomDocument();
        if (k % maxEntriesPerFeed == 0) {
            if (!feed.isNull())
                out.append(feed.toString(-1));
            feed = groupsTemplate();
        }
        QDomElement entry = feed.importNode(stored.documentElement(), true).toElement();
        if (!entry.isNull()) {
            appendBatch(entry, QString::number(k), "delete");
            feed.documentElement().appendChild(entry);
        }
        ++k;
        if (!wait.Step())
            return {};
    }
    if (!feed.isNull())
        out.append(feed.toString(-1));
    return out;
}

void GContacts_XmlParser::ParseGroupsCommitXml(const QString& result)
{
    if (result.isEmpty())
        return;
    QDomDocument doc;
    if (!parseFeed(result, doc))
        return;
    RigaList& rows = groupRows();
    for (const QDomElement& entry : entries(doc.documentElement())) {
        if (entry.firstChildElement(QStringLiteral("batch:status")).attribute(QStringLiteral("code"))
            != QLatin1String("201"))
            continue;
        TipoRiga row;
        row.CampoDatiSet(Conv::NcdRowId, entry.firstChildElement(QStringLiteral("title")).text());
        row.CampoDatiSet(Conv::NcdGoogleId, entry.firstChildElement(QStringLiteral("id")).text());
        row.CampoDatiSet(Conv::NcdGoogleXml, Conv::ElementToString(entry));
        rows.AddRiga(row, true);
        tabGroups->SetModified(true);
    }
}

void GContacts_XmlParser::ParseContactsCommitXml(const QString& result)
{
    QDomDocument doc;
    if (!parseFeed(result, doc))
        return;
    const QDomElement root = doc.documentElement();
    const QString updated = root.firstChildElement(QStringLiteral("updated")).text();
    const QList<QDomElement> list = entries(root);
    WaitToolAccess wait(AppText(AppText::WAIT_OPERAZIONEINCORSO, -1), 1);
    for (const QDomElement& entry : list) {
        ContactsProcessCommit(entry, updated);
        wait.Step();
    }
    SaveRegisteredIds();
}

void GContacts_XmlParser::ContactsProcessCommit(QDomElement entry, const QString& updated)
{
    const QString id = entry.firstChildElement(QStringLiteral("id")).text();
    const QDomElement status = entry.firstChildElement(QStringLiteral("batch:status"));
    if (status.isNull())
        return;
    const QString batchId = entry.firstChildElement(QStringLiteral("batch:id")).text();
    if (batchId.startsWith(QLatin1String("Delete"))) {
        DeSyncronizeContact(id);
        return;
    }
    bool ok = false;
    const int number = batchId.toInt(&ok);
    if (!ok || number < 0 || batchId.startsWith(QLatin1Char('+')))
        return;
    // The batch id is the row's unique number: a row deleted meanwhile gets nothing.
    RigaList& rows = contactRows();
    int index = -1;
    if (!rows.GetNrRiga(long(number), index) || index < 0)
        return;
    const QString code = status.attribute(QStringLiteral("code"));
    if (code == QLatin1String("200") || code == QLatin1String("201")) {
        for (const char* name : { "batch:id", "batch:operation", "batch:status" }) {
            const QDomElement e = entry.firstChildElement(QLatin1String(name));
            if (!e.isNull())
                entry.removeChild(e);
        }
        const TipoRiga row = Conv::XmlToRiga(entry, groupRows());
        const QString newId = row.CampoDatiGetString(Conv::NcdGoogleId);
        // Without an id the row would lose its link and its old id, still
        // registered, would go out as a deletion with the next send.
        if (newId.isEmpty())
            return;
        registeredIds.insert(newId, row.CampoDatiGetString(Conv::NcdGoogleXml));
        rows.CampoDatiSet(index, Conv::NcdGoogleId, newId);
        rows.CampoDatiSet(index, Conv::NcdGoogleEtag, row.CampoDatiGetString(Conv::NcdGoogleEtag));
        rows.CampoDatiSet(index, Conv::NcdGoogleXml, row.CampoDatiGetString(Conv::NcdGoogleXml));
        rows.CampoDatiSet(index, Conv::NcdGoogleLastUpdate, updated);
        tabContacts->SetModified(true);
    } else if (code == QLatin1String("412") || code == QLatin1String("404")) {
        emit sigParseError(tr("It is not uptodate. Run a Download before any other operation."), index, -1);
    } else {
        emit sigParseError(tr("Response from server: ") + status.attribute(QStringLiteral("reason")), index, -1);
    }
}
