/*
 * Passes pages from the owner's thread to one worker and back in the order they were added. Add
 * puts the same page object into the owner's list and the worker's queue; run compresses it
 * outside the lock and marks it done, and Take checks or waits for that mark on the oldest page.
 * The mutex guards the queue, the stop flag and the handing over of results, while the list is
 * touched by the owner alone.
 */
#include "report/outputs/pagecompressor.h"

#include <hpdf_conf.h>

#include <zlib.h>

#include <algorithm>

namespace Report {

PageCompressor::~PageCompressor()
{
    if (!worker.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    worker.join();
}

void PageCompressor::Add(QByteArray data)
{
    auto page = std::make_shared<Page>();
    page->data = std::move(data);
    pages.push_back(page);
    {
        const std::lock_guard<std::mutex> lock(mutex);
        waiting.push_back(std::move(page));
    }
    // The page is queued before the thread starts, so the worker's first check finds it even
    // without a wake-up.
    if (!worker.joinable())
        worker = std::thread([this] { run(); });
    wake.notify_one();
}

bool PageCompressor::Take(QByteArray& compressed, bool& ok, bool wait)
{
    if (pages.empty())
        return false;
    const std::shared_ptr<Page>& oldest = pages.front();
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!oldest->done && !wait)
            return false;
        compressedOne.wait(lock, [&oldest] { return oldest->done; });
    }
    // Read without the lock: the worker does not change a page again once it is marked done.
    compressed = std::move(oldest->compressed);
    ok = oldest->ok;
    pages.pop_front();
    return true;
}

void PageCompressor::run()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping)
            return;
        const std::shared_ptr<Page> page = std::move(waiting.front());
        waiting.pop_front();
        lock.unlock();
        QByteArray compressed;
        const bool ok = Compress(page->data, compressed);
        // Frees the raw bytes early; the owner does not read them after Add.
        page->data.clear();
        lock.lock();
        page->compressed = std::move(compressed);
        page->ok = ok;
        page->done = true;
        compressedOne.notify_all();
    }
}

bool PageCompressor::Compress(const QByteArray& data, QByteArray& compressed)
{
    // libHaru's filter: nothing for no data, otherwise the default level,
    // its input fed in chunks of its stream buffer, nothing flushed before
    // the end.
    compressed.clear();
    if (data.isEmpty())
        return true;
    constexpr int Chunk = HPDF_STREAM_BUF_SIZ;
    z_stream stream {};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    compressed.resize(int(deflateBound(&stream, uLong(data.size()))));
    stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    bool ok = true;
    // Data of two and a half chunks goes in as two full pieces and one half.
    for (int at = 0; ok && at < data.size(); at += Chunk) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData() + at));
        stream.avail_in = uInt(std::min(Chunk, data.size() - at));
        while (ok && stream.avail_in > 0)
            ok = deflate(&stream, Z_NO_FLUSH) == Z_OK;
    }
    int status = Z_OK;
    // Z_OK here means that output is still pending; a full buffer ends in Z_BUF_ERROR, so the loop
    // cannot run forever.
    while (ok && status == Z_OK)
        status = deflate(&stream, Z_FINISH);
    ok = ok && status == Z_STREAM_END;
    // The length is read before deflateEnd releases the state; a failure leaves the result empty.
    compressed.resize(ok ? int(stream.total_out) : 0);
    deflateEnd(&stream);
    return ok;
}

} // namespace Report
