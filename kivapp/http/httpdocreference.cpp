#include "kivapp/http/httpdocreference.h"

#include "base/document/kivcartella.h"
#include "base/files/tipofile.h"
#include "base/prompt/unattendedscope.h"
#include "base/services/toolmgr.h"
#include "base/storage/kivcartmgr.h"
#include "kivapp/contbase/contbase.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The one open document with that file name, else the manager's looser
// match; null for none, or for several of that file name.
KivCartella* findOpen(const QString& name, bool& ambiguous)
{
    ambiguous = false;
    KivCartMgr* manager = ToolMgr::cartMgr;
    if (!manager || name.isEmpty())
        return nullptr;
    KivCartella* found = nullptr;
    for (KivCartella* document : manager->GetListaCartelle()) {
        if (!document || document->GetNomeFile().isEmpty())
            continue;
        if (TipoFile::EstraiFileName(document->GetNomeFile(), false) != name)
            continue;
        if (found) {
            ambiguous = true;
            return nullptr;
        }
        found = document;
    }
    if (found) {
        found->ReferenceAdd();
        return found;
    }
    // The manager's looser pass: a name without its extension, for one.
    return manager->TrovaCartellaDaNomeFile(name, true);
}

// The file the engine reads as its previous year, found as the engine
// finds it; empty for none.
QString previousYearFile(ContBase* engine)
{
    KivCartella* document = engine->GetCartella();
    const QString& name = engine->datiBaseConta.NomeFileAnnoPrecedente;
    if (!document || name.isEmpty())
        return QString();
    QString path = document->absoluteFilePath(name);
    if (!QFileInfo::exists(path))
        path = document->PathCartella_Cambia(path);
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

QString HttpDocReference::CanonicalPath(KivCartella* document)
{
    const QString name = document ? document->GetNomeFile() : QString();
    if (name.isEmpty())
        return QString();
    const QString canonical = QFileInfo(name).canonicalFilePath();
    return canonical.isEmpty() ? QFileInfo(name).absoluteFilePath() : canonical;
}

KivCartella* HttpDocReference::PreviousYear(KivCartella* current, QSet<QString>& seen, bool& locked)
{
    locked = false;
    auto* engine = current ? dynamic_cast<ContBase*>(current->GetKivAction()) : nullptr;
    if (!engine)
        return nullptr;
    // A chain that comes back to a year already walked has ended: its file
    // is not read again.
    const QString file = previousYearFile(engine);
    if (file.isEmpty() || seen.contains(file))
        return nullptr;
    seen.insert(file);
    const UnattendedScope nobodyToAsk;
    // The engine keeps the year open in its list of previous years; the
    // caller gets a reference of its own besides.
    KivCartella* previous = engine->GetCartAnnoPrec(false, true);
    locked = !previous && nobodyToAsk.questionRefused();
    if (previous)
        previous->ReferenceAdd();
    return previous;
}

HttpDocReference::HttpDocReference(const QString& name)
    : m_requested(name)
{
    m_document = findOpen(name, m_ambiguous);
    if (m_document || m_ambiguous)
        return;
    static const QRegularExpression years(QStringLiteral("^(.+)_(?:p([0-9]{1,2})|previous)$"));
    const QRegularExpressionMatch match = years.match(name);
    if (!match.hasMatch())
        return;
    const int back = match.captured(2).isEmpty() ? 1 : match.captured(2).toInt();
    if (back < 1)
        return;
    KivCartella* current = findOpen(match.captured(1), m_ambiguous);
    QSet<QString> seen { CanonicalPath(current) };
    for (int i = 0; current && i < back; ++i) {
        KivCartella* previous = PreviousYear(current, seen, m_locked);
        KivCartMgr::RilasciaRiferimento(current);
        current = previous;
    }
    m_document = current;
}

HttpDocReference::~HttpDocReference()
{
    if (m_document)
        KivCartMgr::RilasciaRiferimento(m_document);
}

QString HttpDocReference::fileName() const
{
    if (!m_document)
        return m_requested;
    return TipoFile::EstraiFileName(m_document->GetNomeFile(), false);
}
