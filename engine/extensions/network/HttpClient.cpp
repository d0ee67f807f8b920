#include "network/HttpClient.h"
#include "network/HttpPending.h"

#include <curl/curl.h>
#include <strings.h>

#include <string>
#include <vector>

NS_CC_EXT_BEGIN

// Everything the worker needs, copied out of the engine objects when the request is sent, so the
// worker never touches a reference count; the response object itself stays on the main thread.
struct CCHttpClient::Job {
    CCHttpResponse* response = nullptr;  // owns one reference
    CCHttpRequest::HttpRequestType type = CCHttpRequest::kHttpUnkown;
    std::string url;
    size_t maxSize = 0;
    std::vector<char> body;
    std::vector<std::string> headers;

    bool succeed = false;
    long code = 0;
    std::vector<char> data;
    std::vector<char> header;
    std::string error;
};

namespace {

CCHttpClient* s_pHttpClient = nullptr;
std::atomic<size_t> s_maxResponseSize{CCHttpClient::kDefaultMaxResponseSize};

// Where the worker appends a reply's bytes, up to the limit; past it the transfer is refused.
struct Sink {
    std::vector<char>& out;
    size_t limit;
    bool overflowed = false;
};

size_t appendBytes(char* ptr, size_t size, size_t nmemb, void* userdata) {
    auto* sink = static_cast<Sink*>(userdata);
    const size_t n = size * nmemb;
    if (n > sink->limit - sink->out.size()) {
        sink->overflowed = true;
        return 0;  // fewer bytes than given ends the transfer with a write error
    }
    sink->out.insert(sink->out.end(), ptr, ptr + n);
    return n;
}

int abortWhenQuitting(void* clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(clientp)->load() ? 1 : 0;
}

void perform(CCHttpClient::Job& job, long connectTimeout, long readTimeout, std::atomic<bool>& quit) {
    CURL* curl = curl_easy_init();
    if (!curl) {
        job.error = "cannot create a transfer";
        return;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    curl_slist* headerList = nullptr;
    bool namesContentType = false;
    for (const std::string& line : job.headers) {
        headerList = curl_slist_append(headerList, line.c_str());
        namesContentType = namesContentType || strncasecmp(line.c_str(), "Content-Type:", 13) == 0;
    }
    // A body whose request names no type of its own is a form body, and is declared as one, as
    // every HTTP stack does: a server's form parser reads its fields only under that type. A
    // request without a body declares nothing.
    const bool sendsBody = job.type == CCHttpRequest::kHttpPost || job.type == CCHttpRequest::kHttpPut;
    if (sendsBody && !namesContentType)
        headerList = curl_slist_append(
            headerList, job.body.empty() ? "Content-Type:" : "Content-Type: application/x-www-form-urlencoded");

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Only the web protocols: a URL from a reply must not reach files or other schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals cannot time out a worker thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, readTimeout);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    Sink body{job.data, job.maxSize}, header{job.header, job.maxSize};
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, appendBytes);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &header);
    // A reply that announces more is refused before its body comes.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(job.maxSize));
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, abortWhenQuitting);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &quit);
    if (headerList) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList);

    bool typeKnown = true;
    switch (job.type) {
        case CCHttpRequest::kHttpGet:
            curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
            break;
        case CCHttpRequest::kHttpPost:
        case CCHttpRequest::kHttpPut:
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            if (job.type == CCHttpRequest::kHttpPut) curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(job.body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, job.body.empty() ? "" : job.body.data());
            break;
        case CCHttpRequest::kHttpDelete:
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "DELETE");
            break;
        default:
            typeKnown = false;
            break;
    }

    if (!typeKnown) {
        job.error = "unknown request type";
    } else if (job.url.empty()) {
        job.error = "empty URL";
    } else {
        CURLcode rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &job.code);
        if (body.overflowed || header.overflowed || rc == CURLE_FILESIZE_EXCEEDED) {
            job.error = "reply larger than " + std::to_string(job.maxSize) + " bytes";
            job.data.clear();
        } else if (rc != CURLE_OK) {
            job.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc);
        } else if (job.code < 200 || job.code >= 300) {
            job.error = "HTTP status " + std::to_string(job.code);
        } else {
            job.succeed = true;
        }
    }
    curl_slist_free_all(headerList);
    curl_easy_cleanup(curl);
}

}  // namespace

void CCHttpClient::setMaxResponseSize(size_t bytes) {
    s_maxResponseSize = bytes;
}

size_t CCHttpClient::getMaxResponseSize() {
    return s_maxResponseSize;
}

CCHttpClient* CCHttpClient::getInstance() {
    if (!s_pHttpClient) s_pHttpClient = new CCHttpClient();
    s_pHttpClient->ensureScheduled();
    return s_pHttpClient;
}

unsigned int pendingHttpRequests() {
    return s_pHttpClient ? s_pHttpClient->getPendingCount() : 0;
}

void CCHttpClient::destroyInstance() {
    CCHttpClient* client = s_pHttpClient;
    if (!client) return;
    s_pHttpClient = nullptr;
    client->unschedule();
    client->release();
}

void CCHttpClient::ensureScheduled() {
    CCScheduler* scheduler = CCDirector::sharedDirector()->getScheduler();
    SEL_SCHEDULE step = schedule_selector(CCHttpClient::dispatchResponseCallbacks);
    if (scheduler == m_pScheduler && scheduler->isScheduled(step, this)) return;
    unschedule();
    m_pScheduler = scheduler;
    m_pScheduler->retain();
    m_pScheduler->scheduleSelector(step, this, 0, false);
}

void CCHttpClient::unschedule() {
    if (!m_pScheduler) return;
    m_pScheduler->unscheduleSelector(schedule_selector(CCHttpClient::dispatchResponseCallbacks), this);
    CC_SAFE_RELEASE_NULL(m_pScheduler);
}

CCHttpClient::CCHttpClient() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_worker = std::thread(&CCHttpClient::workerLoop, this);
}

CCHttpClient::~CCHttpClient() {
    stopWorker();
    for (auto* queue : {&m_requests, &m_finished}) {
        for (auto& job : *queue) job->response->release();
        queue->clear();
    }
}

void CCHttpClient::stopWorker() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
}

void CCHttpClient::send(CCHttpRequest* request) {
    if (!request) return;
    auto job = std::make_unique<Job>();
    // The response is made here, on the main thread, so that it holds the request and copies the
    // caller's pair before the worker ever sees the job.
    job->response = new CCHttpResponse(request);
    job->type = request->getRequestType();
    job->url = request->getUrl();
    job->maxSize = s_maxResponseSize;
    if (request->getRequestDataSize() > 0)
        job->body.assign(request->getRequestData(),
                         request->getRequestData() + request->getRequestDataSize());
    job->headers = request->getHeaders();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void CCHttpClient::workerLoop() {
    for (;;) {
        Job* job = nullptr;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
            if (m_quit) return;
            job = m_requests.front().get();
        }
        // The job stays at the head of the request queue while it runs, so it is counted as
        // pending and released by the destructor if the client goes away mid-transfer.
        perform(*job, m_timeoutForConnect, m_timeoutForRead, m_quit);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_quit) return;
        m_finished.push_back(std::move(m_requests.front()));
        m_requests.pop_front();
    }
}

void CCHttpClient::dispatchResponseCallbacks(float dt) {
    CC_UNUSED_PARAM(dt);
    std::unique_ptr<Job> job;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_finished.empty()) return;
        job = std::move(m_finished.front());
        m_finished.pop_front();
    }
    CCHttpResponse* response = job->response;
    response->setSucceed(job->succeed);
    response->setResponseCode(int(job->code));
    response->setResponseData(&job->data);
    response->setResponseHeader(&job->header);
    response->setErrorBuffer(job->error.c_str());

    // The client stays alive through the callback even if the callback destroys the instance.
    retain();
    CCHttpRequest* request = response->getHttpRequest();
    CCObject* target = request->getTarget();
    SEL_HttpResponse selector = request->getSelector();
    if (target && selector) (target->*selector)(this, response);
    response->release();
    release();
}

unsigned int CCHttpClient::getPendingCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return unsigned(m_requests.size() + m_finished.size());
}

unsigned int CCHttpClient::getFinishedCount() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return unsigned(m_finished.size());
}

NS_CC_EXT_END
