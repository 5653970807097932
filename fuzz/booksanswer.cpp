// The answer of a books service for one ISBN. Reading never fails hard; a
// found volume's texts are short enough to fit the answer they came from,
// and the year is a year, "0", or the service's own text.
#include "fuzz/fuzzsupport.h"

#include "kivapp/flex/booksanswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    if (size > size_t(2 * BooksAnswer::MaxBytes))
        return 0;
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    const BooksAnswer answer = BooksAnswer::Read(body);
    if (answer.kind != BooksAnswer::Found)
        return 0;
    const int most = body.size();
    for (const QString* text :
        { &answer.title, &answer.subtitle, &answer.publisher, &answer.authors, &answer.categories,
            &answer.pageCount, &answer.publicationYear, &answer.language, &answer.summary }) {
        if (text->size() > most)
            FuzzSupport::fail("booksanswer", QStringLiteral("a text longer than the answer"));
    }
    // The check digit reads any text.
    BooksAnswer::IsbnWellFormed(answer.title);
    return 0;
}
