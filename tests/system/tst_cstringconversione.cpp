/*
 * Checks the text conversions: field names made from titles, booleans as text, escaping for HTML,
 * XML, JSON and LaTeX, and turning markup and JSON values into plain text. Tables fix the exact
 * spelling of each result. The round-trip slots instead place the escaped text in a small
 * document, read it with Qt's own parsers and require the original text back. A change to an
 * escaping function therefore has to satisfy both the spelling and a real parser.
 */
#include "devtools/testregistry.h"
#include "system/cstringconversione.h"

#include <QDomDocument>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QXmlStreamReader>

class CStringConversioneTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldName_data();
    void fieldName();
    void boolText();
    void html_data();
    void html();
    void htmlInsideAttributes_data();
    void htmlInsideAttributes();
    void xmlRoundTrip_data();
    void xmlRoundTrip();
    void json_data();
    void json();
    void jsonRoundTrip();
    void latex_data();
    void latex();
    void xmlToPlain_data();
    void xmlToPlain();
    void htmlToPlain();
    void jsonValue_data();
    void jsonValue();
};

void CStringConversioneTest::fieldName_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("words") << "Data documento"
                           << "DataDocumento";
    // Only the first letter of a word is raised and the others keep their case, so IVA does not
    // become Iva.
    QTest::newRow("case-kept") << "IVA dovuta"
                               << "IVADovuta";
    // Both parentheses turn into underscores, the blank disappears, and the underscore left at the
    // end is dropped.
    QTest::newRow("trailing-punctuation") << "Importo (CHF)"
                                          << "Importo_CHF";
    QTest::newRow("inner-punctuation") << "Nr. 1 / 2"
                                       << "Nr_1_2";
    // A letter that follows a replaced sign is raised like the start of a word.
    QTest::newRow("other-listed") << "a@b|c\"d'e"
                                  << "A_B_C_D_E";
    // Pairs are merged in one pass, so three separators leave two.
    QTest::newRow("three-in-a-row") << "a...b"
                                    << "A__B";
    // Four separators are two pairs, and each pair leaves one underscore, so the result is the
    // same as for three.
    QTest::newRow("four-in-a-row") << "a.-.-b"
                                   << "A__B";
    // An underscore already in the title belongs to the word, so the y after it stays small, while
    // the z after the blank is raised.
    QTest::newRow("underscore-joins-word") << "x_y z"
                                           << "X_yZ";
    // A listed sign at the start stays as an underscore. Other signs, such as the equals or
    // currency sign in the next rows, vanish.
    QTest::newRow("leading-listed") << "-Conto"
                                    << "_Conto";
    QTest::newRow("leading-other") << "=Conto"
                                   << "Conto";
    QTest::newRow("leading-currency") << "€ Totale"
                                      << "Totale";
    QTest::newRow("accents") << "über größe"
                             << "ÜberGröße";
    // Three dots leave two underscores; both stand at the end and are dropped, so nothing remains.
    QTest::newRow("only-punctuation") << "..." << QString();
    QTest::newRow("only-other") << "==" << QString();
}

void CStringConversioneTest::fieldName()
{
    QFETCH(QString, title);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::ConvertiPerNomeCampo(title), expected);
}

void CStringConversioneTest::boolText()
{
    QCOMPARE(CStringConversione::fromBool(true), QStringLiteral("1"));
    QVERIFY(CStringConversione::fromBool(false).isEmpty());
    // Only emptiness counts, not the content: false is written as an empty text, so even 0 reads
    // as true.
    QVERIFY(CStringConversione::toBool(QStringLiteral("0")));
    QVERIFY(!CStringConversione::toBool(QString()));
    for (bool value : { true, false })
        QCOMPARE(CStringConversione::toBool(CStringConversione::fromBool(value)), value);
}

void CStringConversioneTest::html_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QString>("expected");

    QTest::newRow("quotes") << "a\"b'c" << false << "a&quot;b&#39;c";
    // HTML collapses plain blanks when it is shown, so a text made of blanks alone needs the
    // non-breaking form to stay visible.
    QTest::newRow("two-spaces-only") << "  " << false << "&nbsp;&nbsp;";
    QTest::newRow("tab-copied") << "a\tb" << false << "a\tb";
    QTest::newRow("flag-whitespace") << "a\tb\nc\rd\ve\ff" << true << "a b c d e f";
    // No-break space, next line and em space count as whitespace too, so even a no-break space
    // becomes a plain blank.
    QTest::newRow("flag-unicode-spaces")
        << QStringLiteral("a\u00A0b\u0085c\u2003d") << true << "a b c d";
    // Each whitespace character gives one blank and runs are not shortened: two blanks, a tab and
    // a blank make four.
    QTest::newRow("flag-runs-stay-plain") << "a  \t b" << true << "a    b";
    // Whitespace at either end becomes a non-breaking space, after the tab and the line break have
    // been turned into blanks.
    QTest::newRow("flag-ends") << "\tx\n" << true << "&nbsp;x&nbsp;";
    QTest::newRow("flag-escapes") << "<a & b>" << true << "&lt;a &amp; b&gt;";
}

void CStringConversioneTest::html()
{
    QFETCH(QString, text);
    QFETCH(bool, flag);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::StringToHTMLText(text, flag), expected);
}

void CStringConversioneTest::htmlInsideAttributes_data()
{
    QTest::addColumn<QString>("text");
    // Unescaped, the quote after x would end the value and the rest would be read as a second
    // attribute.
    QTest::newRow("double-quote") << "x\" onclick=\"alert(1)";
    QTest::newRow("apostrophe") << "x' onclick='alert(1)";
    QTest::newRow("mixed") << "He said \"hi\" & it's <b>";
}

void CStringConversioneTest::htmlInsideAttributes()
{
    // Whatever quote delimits the attribute, the escaped text cannot end it.
    QFETCH(QString, text);
    const QString escaped = CStringConversione::StringToHTMLText(text);
    for (const QChar quote : { QLatin1Char('"'), QLatin1Char('\'') }) {
        QXmlStreamReader reader(
            QStringLiteral("<a title=") + quote + escaped + quote + QStringLiteral("/>"));
        QVERIFY(reader.readNextStartElement());
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        // Exactly one attribute means that nothing in the text was read as markup, and its decoded
        // value has to equal the text.
        QCOMPARE(reader.attributes().size(), 1);
        QCOMPARE(reader.attributes().value(QLatin1String("title")).toString(), text);
    }
}

void CStringConversioneTest::xmlRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup") << "a<b>&c";
    QTest::newRow("quotes") << "say \"x\" and 'y'";
    // The ampersand has to be escaped as well, giving &amp;lt; in the document. If it were left
    // alone, the parser would return a less-than sign.
    QTest::newRow("entity-text") << "&lt; stays text";
    QTest::newRow("accents") << "Testo <éüè> :?-&%";
}

void CStringConversioneTest::xmlRoundTrip()
{
    QFETCH(QString, text);
    const QString escaped = CStringConversione::StringToXMLText(text);
    QDomDocument doc;
    // The same escaped text is used as attribute value and as element content, because a quote
    // matters only in the first place while markup signs matter in both.
    QVERIFY(doc.setContent(QStringLiteral("<r a=\"") + escaped + QStringLiteral("\">") + escaped
        + QStringLiteral("</r>")));
    QCOMPARE(doc.documentElement().text(), text);
    QCOMPARE(doc.documentElement().attribute(QStringLiteral("a")), text);
    // XmlToPlainString has to undo StringToXMLText without a parser, so a change to one needs the
    // matching change in the other.
    QCOMPARE(CStringConversione::XmlToPlainString(escaped), text);
}

void CStringConversioneTest::json_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("tab") << "a\tb"
                         << "a\\tb";
    QTest::newRow("crlf") << "a\r\nb"
                          << "a\\r\\nb";
    QTest::newRow("backspace-formfeed") << "\b\f"
                                        << "\\b\\f";
    QTest::newRow("other-controls")
        << QStringLiteral("\x01|\x1f|") + QChar(0) << "\\u0001|\\u001f|\\u0000";
    // JSON requires escapes only for quotes, backslashes and characters below U+0020, so DEL,
    // accents, the euro sign and the slash are copied.
    QTest::newRow("del-and-unicode") << QStringLiteral("\x7f é€ /") << QStringLiteral("\x7f é€ /");
}

void CStringConversioneTest::json()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::StringToJSONText(text), expected);
}

void CStringConversioneTest::jsonRoundTrip()
{
    // Any text placed between quotes after escaping is valid JSON and reads back as itself.
    QString text = QStringLiteral("\"quoted\" back\\slash é€ ") + QString::fromUcs4(U"\U0001F600");
    // Adds the 32 control characters, which a JSON string may not contain unescaped.
    for (ushort c = 0; c < 0x20; ++c)
        text += QChar(c);
    // The emoji takes two QChars, and both halves have to come through the escaping next to each
    // other for toUtf8 to join them into one character.
    const QByteArray json = (QStringLiteral("{\"k\":\"")
        + CStringConversione::StringToJSONText(text) + QStringLiteral("\"}"))
                                .toUtf8();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(doc.object().value(QStringLiteral("k")).toString(), text);
}

void CStringConversioneTest::latex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << "Conto 1000 é"
                           << "Conto 1000 é";
    QTest::newRow("specials") << "#$%&_{}"
                              << "\\#\\$\\%\\&\\_\\{\\}";
    // Braces written by the replacements are not escaped again.
    QTest::newRow("backslash") << "a\\b"
                               << "a\\textbackslash{}b";
    // In LaTeX these two commands put an accent on what follows. The empty braces give them
    // nothing to act on, so the next letter stays as it is.
    QTest::newRow("accents") << "^~"
                             << "\\^{}\\~{}";
    QTest::newRow("breaks") << "a\tb\r\nc"
                            << "a\\RightArrowBarb\\Pc";
}

void CStringConversioneTest::latex()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::StringToLatexText(text), expected);
}

void CStringConversioneTest::xmlToPlain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("all-five") << "a &lt;b&gt; &quot;c&quot; &apos;d&apos; &amp; e"
                              << "a <b> \"c\" 'd' & e";
    // Decoded once: an escaped entity comes back as the entity's text.
    QTest::newRow("escaped-entity") << "&amp;lt;"
                                    << "&lt;";
    QTest::newRow("escaped-amp") << "&amp;amp;"
                                 << "&amp;";
    // The first ampersand starts no entity and is copied alone; reading goes on with the very next
    // character, so the entity after it is still found.
    QTest::newRow("amp-before-entity") << "&&lt;"
                                       << "&<";
    // Only the five XML names are decoded. StringToHTMLText writes an apostrophe as &#39;, so this
    // function does not fully reverse it.
    QTest::newRow("unknown-entity") << "&nbsp;&#39;"
                                    << "&nbsp;&#39;";
    // A text that ends inside an entity is copied unchanged.
    QTest::newRow("truncated") << "x &am"
                               << "x &am";
    QTest::newRow("lone-amp-at-end") << "x &"
                                     << "x &";
}

void CStringConversioneTest::xmlToPlain()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::XmlToPlainString(text), expected);
}

void CStringConversioneTest::htmlToPlain()
{
    QCOMPARE(CStringConversione::HtmlToPlainString(QStringLiteral("<p>a &amp; <b>b</b></p>")),
        QStringLiteral("a & b"));
    QCOMPARE(CStringConversione::HtmlToPlainString(QString()), QString());
    // Broken markup still gives its text.
    QCOMPARE(CStringConversione::HtmlToPlainString(QStringLiteral("<table><tr><td>x")).trimmed(),
        QStringLiteral("x"));
}

void CStringConversioneTest::jsonValue_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("string") << QJsonValue(QStringLiteral("abc")) << "abc";
    QTest::newRow("true") << QJsonValue(true) << "true";
    QTest::newRow("false") << QJsonValue(false) << "false";
    QTest::newRow("integer") << QJsonValue(3) << "3";
    QTest::newRow("fraction") << QJsonValue(0.1) << "0.1";
    // Numbers keep six significant digits, so 1234567 is rounded and its text no longer reads back
    // as the same number.
    QTest::newRow("six-digits") << QJsonValue(1234567.0) << "1.23457e+06";
    QTest::newRow("large") << QJsonValue(15000000.0) << "1.5e+07";
    // Arrays and objects come as indented JSON with four blanks per level and a line break at the
    // end, which is part of the expected text.
    QTest::newRow("array") << QJsonValue(QJsonArray { 1, QStringLiteral("a") })
                           << "[\n    1,\n    \"a\"\n]\n";
    QTest::newRow("object") << QJsonValue(QJsonObject { { QStringLiteral("k"), true } })
                            << "{\n    \"k\": true\n}\n";
    // Null and undefined give words and not an empty text, so the caller cannot tell null from a
    // string with that content.
    QTest::newRow("null") << QJsonValue() << "null";
    QTest::newRow("undefined") << QJsonValue(QJsonValue::Undefined) << "undefined";
}

void CStringConversioneTest::jsonValue()
{
    QFETCH(QJsonValue, value);
    QFETCH(QString, expected);
    QCOMPARE(CStringConversione::fromJsonValue(value), expected);
}

KIVARA_REGISTER_TEST(CStringConversioneTest)

#include "tst_cstringconversione.moc"
