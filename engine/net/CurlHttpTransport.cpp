/*
 * Queues requests and carries them out in order on one worker thread. Callers and the worker share
 * the queue and the busy flag under one mutex, and one condition variable signals new work,
 * finished work and shutdown. The worker releases the mutex while it transfers and while it calls
 * back, so callbacks run on the worker thread. The stop flag is atomic because the transfer's
 * progress callback reads it without the mutex.
 */
#include "engine/net/CurlHttpTransport.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {

// What libcurl's callbacks need of the running transfer; it borrows the response body and the stop
// flag, and lives on the stack of perform.
struct Transfer {
    std::vector<char>* body;
    const std::atomic<bool>* stopping;
    bool tooLarge = false;
};

size_t appendBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // A body of exactly 1,048,576 bytes still passes; one byte more ends the transfer.
    if (transfer->body->size() + bytes > CurlHttpTransport::kMaxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // ends the transfer
    }
    transfer->body->insert(transfer->body->end(), data, data + bytes);
    return bytes;
}

// A nonzero result makes libcurl abort, which lets the destructor cut a transfer short instead of
// waiting for its timeout.
int abortWhenStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

void initialiseCurlOnce() {
    static std::once_flag once;
    // Global set-up is shared by the whole process, so it runs once however many transports exist.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

CurlHttpTransport::~CurlHttpTransport() {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Set under the mutex so that the worker cannot miss the wake-up between testing its
        // condition and going to sleep.
        _stopping.store(true);
        _queue.clear();
    }
    _changed.notify_all();
    // Without any request there is no thread to join.
    if (_thread.joinable()) _thread.join();
}

void CurlHttpTransport::get(const std::string& url, Done done) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_thread.joinable()) {
        initialiseCurlOnce();
        _thread = std::thread([this] { loop(); });
    }
    _queue.push_back({url, std::move(done)});
    _changed.notify_all();
}

void CurlHttpTransport::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(_mutex);
    // The busy flag covers a request that has left the queue but whose callback has not yet
    // returned.
    _changed.wait(lock, [this] { return _stopping.load() || (_queue.empty() && !_busy); });
}

void CurlHttpTransport::loop() {
    std::unique_lock<std::mutex> lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return _stopping.load() || !_queue.empty(); });
        if (_stopping.load()) return;
        Request request = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        // Unlocked so that others can queue requests meanwhile, and so that the callback itself
        // may call get.
        lock.unlock();
        HttpResponse response = perform(request.url);
        // A request cut off by shutdown gets no callback, like those dropped from the queue.
        if (!_stopping.load() && request.done) request.done(std::move(response));
        lock.lock();
        _busy = false;
        _changed.notify_all();
    }
}

HttpResponse CurlHttpTransport::perform(const std::string& url) {
    HttpResponse response;
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "cannot start a transfer";
        return response;
    }
    Transfer transfer{&response.body, &_stopping};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    // The machine's own addresses never go through a proxy.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    // Keeps libcurl from using signals for timeouts, which is needed off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // With a limit of 20 seconds for the whole transfer, connecting may take 10.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kTimeoutSeconds / 2);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress callbacks are off by default; without this line abortWhenStopping would not run.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenStopping);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);

    const CURLcode result = curl_easy_perform(curl);
    if (result == CURLE_OK) {
        // A 404 also counts as success here, since an HTTP answer arrived.
        response.succeeded = true;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
    } else {
        // Bytes received before the failure are dropped, so a failed response has no partial body.
        response.body.clear();
        response.error = transfer.tooLarge ? "answer larger than the limit" : curl_easy_strerror(result);
    }
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace engine
