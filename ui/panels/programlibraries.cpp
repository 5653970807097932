#include "ui/panels/programlibraries.h"

#include <hpdf.h>
#include <sodium.h>
#include <zlib.h>

QString ProgramLibrary::notice() const
{
    // The four-argument arg fills all places in one pass, so a percent sign inside a value is not
    // taken for a place. The decimal library gives "... 2.0 Update 2 under the terms of the BSD
    // 3-Clause license, ...".
    return QStringLiteral("%1 %2 under the terms of the %3, %4.")
        .arg(name, version, licence, copyright);
}

QList<ProgramLibrary> ProgramLibraries::list()
{
    // Where a library has a version call, the version comes from the library in use at run time.
    return {
        { QStringLiteral("Qt Framework"), QString::fromLatin1(qVersion()),
            QStringLiteral("GNU LGPL license version 3.0"),
            QStringLiteral("Copyright (C) 2017 The Qt Company Ltd.") },
        { QStringLiteral("LibHaru"), QString::fromUtf8(HPDF_GetVersion()),
            QStringLiteral("ZLIB/LIBPNG license"),
            QStringLiteral("Copyright (C) 1999-2006 Takeshi Kanno, "
                           "Copyright (C) 2007-2009 Antony Dovgal") },
        { QStringLiteral("libsodium"), QString::fromLatin1(sodium_version_string()),
            QStringLiteral("ISC license"), QStringLiteral("Copyright (c) 2013-2017 Frank Denis") },
        // Linked statically and without a version call: the version is the
        // one built in.
        { QStringLiteral("Intel Decimal Floating-Point Math Library"),
            QStringLiteral("2.0 Update 2"), QStringLiteral("BSD 3-Clause license"),
            QStringLiteral("Copyright (c) 2011-2018 Intel Corporation") },
        { QStringLiteral("zlib"), QString::fromLatin1(zlibVersion()),
            QStringLiteral("zlib license"),
            QStringLiteral("Copyright (C) 1995-2022 Jean-loup Gailly and Mark Adler") },
    };
}
