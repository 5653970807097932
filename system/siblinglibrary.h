// Where the libraries that the program loads only when first needed lie:
// beside the program's own library, in the build folder as where the
// program is installed. Any thread.
#pragma once

#include <QString>

namespace SiblingLibrary {

// `fileName` in the folder of the program's library; the bare name, for
// the system's search, when that folder cannot be told.
QString path(const QString& fileName);

} // namespace SiblingLibrary
