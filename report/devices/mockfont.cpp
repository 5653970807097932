/*
 * Matches a stored font against a request, so that MockDevice can reuse it.
 */
#include "report/devices/mockfont.h"

namespace Report {

bool MockFont::Compare(const QString& family, double size, bool bold, bool italic) const
{
    return this->size == size && this->bold == bold && this->italic == italic
        && this->family == family;
}

} // namespace Report
