#pragma once

#include <QString>

class QXmlStreamReader;

// An XLink locator of an extended link: where a concept lives ("href",
// split into its file and its element id) and the label arcs of the same
// link know it by. A plain value.
class Locator
{
public:
    Locator() = default;
    // Reads the "loc" start tag the reader stands on, without moving it;
    // `role` is the role of the enclosing extended link.
    Locator(QXmlStreamReader& reader, QString role);

    // The file before the first "#", the id up to a second one; without a
    // "#" both keep their values.
    void ParseHRef();

    QString href;
    QString hrefFile;
    QString hrefId;
    QString label;
    QString role;
};
