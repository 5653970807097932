// Compresses the content streams of finished PDF pages on a thread of its
// own while the next pages are laid out and drawn. The bytes are those
// libHaru's flate filter writes for the same data (zlib's default level),
// so a page compressed here reads in the file as one libHaru compressed.
//
// Add, Take and the destructor belong to the owner's thread; only the
// compressing runs on the worker, which the first Add starts.
#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Report {

class PageCompressor
{
public:
    PageCompressor() = default;
    // Waits for the page being compressed; the others are dropped.
    ~PageCompressor();
    PageCompressor(const PageCompressor&) = delete;
    PageCompressor& operator=(const PageCompressor&) = delete;

    void Add(QByteArray data);
    // The oldest page handed over and not yet taken, in `compressed`; false
    // when there is none, or when it is not compressed yet and `wait` is
    // false. `ok` false when zlib refused it.
    bool Take(QByteArray& compressed, bool& ok, bool wait);
    // The pages handed over and not yet taken.
    int Count() const { return int(pages.size()); }

    // What libHaru's flate filter writes for `data`; false when zlib fails.
    static bool Compress(const QByteArray& data, QByteArray& compressed);

private:
    struct Page
    {
        QByteArray data;
        QByteArray compressed;
        bool done = false;
        bool ok = false;
    };
    void run();

    // The owner's order of the pages; the worker takes them from `waiting`.
    std::deque<std::shared_ptr<Page>> pages;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable compressedOne;
    std::deque<std::shared_ptr<Page>> waiting;
    bool stopping = false;
    std::thread worker;
};

} // namespace Report
