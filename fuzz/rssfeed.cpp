// Channels and add-on lists as the portal, or anyone between, may answer
// them: the feed reader, its dates, the teaser text and the add-on file
// names taken from the lists. Nothing is written or fetched.
#include "fuzz/fuzzsupport.h"

#include "portal/addonsupdater.h"
#include "portal/htmlutils.h"
#include "portal/rss2file.h"
#include "system/cstringconversione.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::init();
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    for (const bool namespaces : { false, true }) {
        const Rss2File file = Rss2File::FromData(bytes, namespaces);
        if (!file.IsValid())
            continue;
        file.GetVersion();
        file.GetBase();
        const Rss2Channel channel = file.GetChannel();
        channel.GetTitle();
        channel.GetPubDate();
        for (const Rss2Item& item : channel.GetItemList()) {
            item.GetPubDate();
            item.GetPubTime();
            item.GetExpDate();
            item.BelongToCategory(item.GetTitle());
            for (const Rss2Enclosure& enclosure : item.GetEnclosureList())
                enclosure.GetLength();
            HtmlUtils::HtmlToPlainString(item.GetDescription(), item.GetLink());
            const QString name = AddOnsUpdater::AddOnFileName(item.GetGuid());
            if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
                || name.contains(QLatin1String("..")))
                FuzzSupport::fail("rssfeed", QStringLiteral("an add-on name outside its folder"));
        }
    }
    // The bytes as a date.
    const Rss2Date date(QString::fromUtf8(bytes));
    if (date.GetTime().isValid() && date.GetTime().msec() != 0)
        FuzzSupport::fail("rssfeed", QStringLiteral("a feed time with milliseconds"));
    return 0;
}
