/*
 * Describes the libraries the program uses and words each as a one-line notice. The versions come
 * from calls into the libraries, so they need no upkeep here.
 */
#include "ui/settings/programlibraries.h"

#include "base/http/httpserver.h"

#include <hpdf.h>

QString ProgramLibrary::notice() const
{
    // This form of arg() fills all the markers in one pass, so a "%1" inside a value would stay as
    // plain text.
    return QStringLiteral("%1 %2 under the terms of the %3, %4.")
        .arg(name, version, licence, copyright);
}

QList<ProgramLibrary> ProgramLibraries::list()
{
    return {
        { QStringLiteral("Qt Framework"), QString::fromLatin1(qVersion()),
            QStringLiteral("GNU LGPL license version 3.0"),
            QStringLiteral("Copyright (C) 2017 The Qt Company Ltd.") },
        { QStringLiteral("LibHaru"), QString::fromUtf8(HPDF_GetVersion()),
            QStringLiteral("ZLIB/LIBPNG license"),
            QStringLiteral("Copyright (C) 1999-2006 Takeshi Kanno, "
                           "Copyright (C) 2007-2009 Antony Dovgal") },
        // The HTTP server library, by the version it reports.
        { QStringLiteral("QtWebApp"), HttpServer::Version(),
            QStringLiteral("GNU LGPL license version 3.0"),
            QStringLiteral("Copyright (C) 2017 Stefan Frings") },
    };
}
