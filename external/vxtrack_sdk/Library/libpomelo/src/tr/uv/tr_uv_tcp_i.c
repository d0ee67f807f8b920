/* The TCP transport's operations, called by the client on the caller's thread. */
#include <pthread.h>
#include <signal.h>
#include <string.h>

#include "tr_uv_tcp_i.h"

/* Sets up one libuv loop on a worker thread and lets callers drive it from their own threads.
   Connect, send and disconnect only record or queue work under wq_mutex and wake the loop through
   an async handle, so their PC_RC_OK means accepted, not done. Init must come first, and it starts
   the worker last. Cleanup turns further calls away through the cleaning flag, wakes the loop to
   close down, and joins the worker before it destroys the mutexes and the loop. */
static void tr_uv_tcp_thread_fn(void* arg) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)arg;
    /* Writing to a connection the server has reset fails with EPIPE and raises SIGPIPE on the
     * writing thread, which would end the process. This thread keeps it blocked: the failed
     * write is the report, and the reset that follows is the usual lost connection. */
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, NULL);
    pc_lib_log(PC_LOG_INFO, "tr_uv_tcp_thread_fn - start uv loop thread");
    uv_run(&tt->uv_loop, UV_RUN_DEFAULT);
}

int tr_uv_tcp_init(pc_transport_t* trans, pc_client_t* client) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)trans;
    tt->client = client;
    tt->config = pc_client_config(client);
    tt->state = TR_UV_TCP_NOT_CONN;
    if (uv_loop_init(&tt->uv_loop)) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_init - init uv loop error");
        return PC_RC_ERROR;
    }
    tt->uv_loop.data = tt;
    uv_timer_t* timers[] = {&tt->conn_timeout, &tt->reconn_delay_timer, &tt->handshake_timer, &tt->check_timeout,
                            &tt->hb_timer,     &tt->hb_timeout_timer,   &tt->flush_timer};
    for (size_t i = 0; i < sizeof(timers) / sizeof(timers[0]); ++i) {
        uv_timer_init(&tt->uv_loop, timers[i]);
        timers[i]->data = tt;
    }
    /* Wake-ups run in this order within one loop pass: a connect asked for just before a
     * disconnect is started first and then cancelled. */
    uv_async_init(&tt->uv_loop, &tt->conn_async, tcp__conn_async_cb);
    uv_async_init(&tt->uv_loop, &tt->write_async, tt->write_async_cb);
    uv_async_init(&tt->uv_loop, &tt->disconnect_async, tcp__disconnect_async_cb);
    uv_async_init(&tt->uv_loop, &tt->cleanup_async, tt->cleanup_async_cb);
    tt->conn_async.data = tt;
    tt->write_async.data = tt;
    tt->disconnect_async.data = tt;
    tt->cleanup_async.data = tt;
    tt->socket.data = tt;
    /* The socket handle is not opened here; this state tells the connect side that no earlier
       close has to complete first. */
    tt->sock_state = TR_UV_SOCK_CLOSED;

    pc_mutex_init(&tt->wq_mutex);
    pc_mutex_init(&tt->dict_mutex);
    QUEUE_INIT(&tt->conn_pending_queue);
    QUEUE_INIT(&tt->write_wait_queue);
    QUEUE_INIT(&tt->writing_queue);
    QUEUE_INIT(&tt->resp_pending_queue);
    /* PC_PRE_ALLOC without the busy bit marks a slot as idle. tcp__take_wi adds the bit and
       tcp__release_wi removes it; with all 9 slots busy, a tenth item comes from the heap. */
    for (int i = 0; i < TR_UV_PRE_ALLOC_WI_SLOT_COUNT; ++i) {
        QUEUE_INIT(&tt->pre_wis[i].queue);
        tt->pre_wis[i].type = PC_PRE_ALLOC;
    }
    tt->is_writing = 0;
    tt->is_waiting_hb = 0;
    /* tr_uv_tcp_quality returns this -1 until a round trip has been stored. */
    tt->hb_rtt = -1;
    tt->hb_interval = -1;
    tt->hb_timeout = -1;
    tt->reconn_times = 0;
    tt->is_connecting = 0;
    tt->closing = 0;
    tt->shut_down = 0;
    tt->shutdown_req.data = tt;
    tt->write_req.data = tt;
    tt->conn_req.data = tt;
    pc_pkg_parser_init(&tt->pkg_parser, tr_tcp_on_pkg_handler, tt);

    tcp__load_local_storage(tt);

    /* Everything above runs before the worker exists, so it needs no lock. From here on the queues
       are shared and belong under wq_mutex. */
    if (uv_thread_create(&tt->worker, tr_uv_tcp_thread_fn, tt)) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_init - start uv loop thread error");
        /* With no worker to do it, this thread runs the clean-up callback itself and then the
           loop, so that pending close callbacks complete; uv_loop_close fails with UV_EBUSY while
           handles are open. */
        tcp__cleanup_async_cb(&tt->cleanup_async);
        uv_run(&tt->uv_loop, UV_RUN_DEFAULT);
        uv_loop_close(&tt->uv_loop);
        pc_mutex_destroy(&tt->wq_mutex);
        pc_mutex_destroy(&tt->dict_mutex);
        return PC_RC_ERROR;
    }
    tt->worker_started = 1;
    return PC_RC_OK;
}

/* The host is copied, but only the pointer to the key is kept, so the key must stay valid as long
   as the transport may use it. */
int tr_uv_tcp_connect(pc_transport_t* trans, const char* host, int port, const char* handshake_opts,
                      const unsigned char* key) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)trans;
    json_t* opts = NULL;
    /* Parsed before the lock is taken and before anything is replaced: an invalid string leaves
       the earlier settings as they were. */
    if (handshake_opts) {
        json_error_t error;
        opts = json_loads(handshake_opts, 0, &error);
        if (!opts) {
            pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_connect - handshake_opts is invalid json string, error: %s",
                       error.text);
            return PC_RC_INVALID_JSON;
        }
    }
    pc_mutex_lock(&tt->wq_mutex);
    if (tt->cleaning) {
        pc_mutex_unlock(&tt->wq_mutex);
        if (opts) json_decref(opts);
        return PC_RC_ERROR;
    }
    /* The transport takes over the reference from json_loads. A call without options clears those
       of an earlier connect. */
    if (tt->handshake_opts) json_decref(tt->handshake_opts);
    tt->handshake_opts = opts;
    if (tt->host) pc_lib_free(tt->host);
    tt->host = pc_lib_strdup(host);
    tt->port = port;
    tt->key = key;
    /* Sent while wq_mutex is held: clean-up sets cleaning under the same mutex before its own
       wake-up, so the handle cannot be closed yet. libuv may merge several sends into one
       callback, which then finds the latest settings. */
    uv_async_send(&tt->conn_async);
    pc_mutex_unlock(&tt->wq_mutex);
    return PC_RC_OK;
}

int tr_uv_tcp_send(pc_transport_t* trans, const char* route, unsigned int seq_num, const char* msg,
                   unsigned int req_id, int timeout) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)trans;
    /* Internal packages carry this id in their write items, so a caller's request may not use it. */
    if (!route || !msg || req_id == TR_UV_INTERNAL_PKG_ID) return PC_RC_INVALID_ARG;
    pc_msg_t m = {req_id, route, msg};
    /* Encoded before wq_mutex is taken, so a long message does not hold up the loop's queue work. */
    pc_buf_t body = tr_uv_tcp_msg_encode(tt, &m);
    if (body.len == -1) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_send - encode msg failed, msg: %s, route: %s", msg, route);
        return PC_RC_ERROR;
    }
    pc_buf_t pkg = pc_pkg_encode(PC_PKG_DATA, body.base, (size_t)body.len);
    pc_lib_free(body.base);
    if (pkg.len == -1) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_send - encode package failed");
        return PC_RC_ERROR;
    }

    pc_mutex_lock(&tt->wq_mutex);
    if (tt->cleaning) {
        pc_mutex_unlock(&tt->wq_mutex);
        /* No write item holds the package yet, so it is freed here; once tcp__take_wi has it,
           tcp__release_wi frees it. */
        pc_lib_free(pkg.base);
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_send - transport is cleaning up, req_id: %u", req_id);
        return PC_RC_ERROR;
    }
    /* A notify ends when its write completes, while a request then moves to resp_pending_queue to
       wait for its answer. The time-out counts from here in whole seconds, including any wait for
       a connection: queued at 100 with a time-out of 10, an item expires once 110 < now, at 111 or
       at a later check. */
    tr_uv_wi_t* wi =
        tcp__take_wi(tt, req_id != PC_NOTIFY_PUSH_REQ_ID ? TR_UV_WI_TYPE_RESP : TR_UV_WI_TYPE_NOTIFY, pkg,
                     seq_num, req_id, timeout);
    if (PC_IS_PRE_ALLOC(wi->type))
        pc_lib_log(PC_LOG_DEBUG, "tr_uv_tcp_send - use pre alloc write item, seq_num: %u, req_id: %u",
                   seq_num, req_id);
    else
        pc_lib_log(PC_LOG_DEBUG, "tr_uv_tcp_send - use dynamic alloc write item, seq_num: %u, req_id: %u",
                   seq_num, req_id);
    int state = tt->state;
    if (state == TR_UV_TCP_DONE) {
        QUEUE_INSERT_TAIL(&tt->write_wait_queue, &wi->queue);
        pc_lib_log(PC_LOG_DEBUG, "tr_uv_tcp_send - put to write wait queue, seq_num: %u, req_id: %u", seq_num,
                   req_id);
    } else {
        /* The write handler moves these items to the end of write_wait_queue, in order, once the
           state is TR_UV_TCP_DONE. */
        QUEUE_INSERT_TAIL(&tt->conn_pending_queue, &wi->queue);
        pc_lib_log(PC_LOG_DEBUG, "tr_uv_tcp_send - put to conn pending queue, seq_num: %u, req_id: %u",
                   seq_num, req_id);
    }
    pc_lib_log(PC_LOG_DEBUG, "tr_uv_tcp_send - seq num: %u, req_id: %u", seq_num, req_id);
    /* Outside a connection the time-out check still has to run for what waits: the write
     * handler starts it. */
    uv_async_send(&tt->write_async);
    pc_mutex_unlock(&tt->wq_mutex);
    return PC_RC_OK;
}

int tr_uv_tcp_disconnect(pc_transport_t* trans) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)trans;
    pc_mutex_lock(&tt->wq_mutex);
    int cleaning = tt->cleaning;
    if (!cleaning) uv_async_send(&tt->disconnect_async);
    pc_mutex_unlock(&tt->wq_mutex);
    return cleaning ? PC_RC_ERROR : PC_RC_OK;
}

int tr_uv_tcp_cleanup(pc_transport_t* trans) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)trans;
    uv_thread_t self = uv_thread_self();
    /* Joining the worker from one of its own callbacks would wait for itself. worker_started is
       tested first because worker holds a thread only after a successful init. */
    if (tt->worker_started && uv_thread_equal(&self, &tt->worker)) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_cleanup - can not cleanup a client in its callback");
        return PC_RC_INVALID_THREAD;
    }
    pc_mutex_lock(&tt->wq_mutex);
    tt->cleaning = 1;
    pc_mutex_unlock(&tt->wq_mutex);
    uv_async_send(&tt->cleanup_async);
    /* uv_run returns once no active handles or requests remain, so the join waits for the closing
       to finish. After it, no loop thread can touch the mutexes or the loop destroyed below. */
    if (uv_thread_join(&tt->worker)) {
        pc_lib_log(PC_LOG_ERROR, "tr_uv_tcp_cleanup - join uv thread error");
        return PC_RC_ERROR;
    }
    tt->worker_started = 0;
    pc_mutex_destroy(&tt->wq_mutex);
    pc_mutex_destroy(&tt->dict_mutex);
    uv_loop_close(&tt->uv_loop);
    return PC_RC_OK;
}

/* Apart from uv_async_send, libuv calls on this loop belong on the worker thread. */
void* tr_uv_tcp_internal_data(pc_transport_t* trans) {
    return &((tr_uv_tcp_transport_t*)trans)->uv_loop;
}

int tr_uv_tcp_quality(pc_transport_t* trans) {
    /* Read without wq_mutex; relaxed order is enough because the number stands alone and publishes
       no other data. */
    return __atomic_load_n(&((tr_uv_tcp_transport_t*)trans)->hb_rtt, __ATOMIC_RELAXED);
}
