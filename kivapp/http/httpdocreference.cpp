#include "kivapp/http/httpdocreference.h"

#include "base/app/toolmgr.h"
#include "base/document/kivcartella.h"
#include "base/storage/kivcartmgr.h"
#include "base/storage/tipofile.h"
#include "kivapp/contbase/contbase.h"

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

} // namespace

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
    for (int i = 0; current && i < back; ++i) {
        auto* engine = dynamic_cast<ContBase*>(current->GetKivAction());
        KivCartella* previous = engine ? engine->GetCartAnnoPrec(false, false) : nullptr;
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
