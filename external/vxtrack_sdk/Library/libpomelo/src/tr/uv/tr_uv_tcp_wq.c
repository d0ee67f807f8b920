/* The outgoing half of the TCP transport: write items through four queues, gathered writes,
 * completion of requests and notifies, and the time-out check every 2 s. */
#include <string.h>

#include "tr_uv_tcp_i.h"

time_t tcp__now_seconds(void) {
    /* Monotonic: a wall-clock change must not expire or prolong requests. */
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec;
}

/* Under wq_mutex: a free slot, else a new item, holding the package. */
tr_uv_wi_t* tcp__take_wi(tr_uv_tcp_transport_t* tt, unsigned int kind, pc_buf_t pkg, unsigned int seq_num,
                         unsigned int req_id, int timeout) {
    tr_uv_wi_t* wi = NULL;
    for (int i = 0; i < TR_UV_PRE_ALLOC_WI_SLOT_COUNT && !wi; ++i) {
        if (PC_PRE_ALLOC_IS_IDLE(tt->pre_wis[i].type)) {
            wi = &tt->pre_wis[i];
            wi->type = PC_PRE_ALLOC | PC_PRE_ALLOC_ST_BUSY;
        }
    }
    if (!wi) {
        wi = (tr_uv_wi_t*)pc_lib_malloc(sizeof(tr_uv_wi_t));
        memset(wi, 0, sizeof(*wi));
    }
    QUEUE_INIT(&wi->queue);
    wi->type |= kind;
    wi->buf.base = pkg.base;
    wi->buf.len = (size_t)pkg.len;
    wi->seq_num = seq_num;
    wi->req_id = req_id;
    wi->ts = tcp__now_seconds();
    wi->timeout = timeout;
    return wi;
}

/* Under wq_mutex; the item is already out of its queue. */
void tcp__release_wi(tr_uv_tcp_transport_t* tt, tr_uv_wi_t* wi) {
    (void)tt;
    if (wi->buf.base) pc_lib_free(wi->buf.base);
    wi->buf.base = NULL;
    wi->buf.len = 0;
    if (PC_IS_PRE_ALLOC(wi->type))
        wi->type = PC_PRE_ALLOC;
    else
        pc_lib_free(wi);
}

/* Reports an item's end to the client. */
static void tcp__complete_wi(tr_uv_tcp_transport_t* tt, tr_uv_wi_t* wi, int rc) {
    if (TR_UV_WI_IS_RESP(wi->type))
        pc_trans_resp(tt->client, wi->req_id, rc, NULL);
    else if (TR_UV_WI_IS_NOTIFY(wi->type))
        pc_trans_sent(tt->client, wi->seq_num, rc);
}

/* Completes and releases every item of a detached list, outside wq_mutex: a callback may
 * send again, and what it sends waits for the next connection. */
static void tcp__complete_list(tr_uv_tcp_transport_t* tt, QUEUE* list, int rc) {
    while (!QUEUE_EMPTY(list)) {
        QUEUE* q = QUEUE_HEAD(list);
        QUEUE_REMOVE(q);
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (rc == PC_RC_RESET)
            tcp__reset_wi(tt, wi);
        else {
            tcp__complete_wi(tt, wi, rc);
            pc_mutex_lock(&tt->wq_mutex);
            tcp__release_wi(tt, wi);
            pc_mutex_unlock(&tt->wq_mutex);
        }
    }
}

void tcp__queue_internal(tr_uv_tcp_transport_t* tt, pc_buf_t pkg, int at_head) {
    if (pkg.len == -1) return;
    pc_mutex_lock(&tt->wq_mutex);
    tr_uv_wi_t* wi = tcp__take_wi(tt, TR_UV_WI_TYPE_INTERNAL, pkg, TR_UV_INTERNAL_PKG_ID,
                                  TR_UV_INTERNAL_PKG_ID, PC_WITHOUT_TIMEOUT);
    if (at_head)
        QUEUE_INSERT_HEAD(&tt->write_wait_queue, &wi->queue);
    else
        QUEUE_INSERT_TAIL(&tt->write_wait_queue, &wi->queue);
    pc_mutex_unlock(&tt->wq_mutex);
    uv_async_send(&tt->write_async);
}

static int tcp__queue_has_timeout(QUEUE* h, int any_item) {
    QUEUE* q;
    QUEUE_FOREACH(q, h) {
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (any_item) return 1;
        if (!TR_UV_WI_IS_INTERNAL(wi->type) && wi->timeout != PC_WITHOUT_TIMEOUT) return 1;
    }
    return 0;
}

/* Moves every item of from to the end of to, in order, logging the messages; collects the
 * packages into bufs when given. */
static void tcp__move_queue(QUEUE* from, QUEUE* to, const char* move, uv_buf_t* bufs) {
    size_t i = 0;
    while (!QUEUE_EMPTY(from)) {
        QUEUE* q = QUEUE_HEAD(from);
        QUEUE_REMOVE(q);
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (!TR_UV_WI_IS_INTERNAL(wi->type)) pc_lib_log(PC_LOG_DEBUG, "tcp__write_async_cb - move wi from %s,seq_num: %u, req_id: %u", move,
                       wi->seq_num, wi->req_id);
        if (bufs) bufs[i++] = wi->buf;
        QUEUE_INSERT_TAIL(to, q);
    }
}

static void tcp__start_check_timeout(tr_uv_tcp_transport_t* tt) {
    if (uv_is_active((uv_handle_t*)&tt->check_timeout) || uv_is_closing((uv_handle_t*)&tt->check_timeout))
        return;
    pc_lib_log(PC_LOG_DEBUG, "tcp__write_async_cb - start check timeout timer");
    uv_timer_start(&tt->check_timeout, tt->write_check_timeout_cb, TR_UV_CHECK_TIMEOUT_MS, 0);
}

void tcp__write_async_cb(uv_async_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    if (uv_is_closing((uv_handle_t*)t)) return;

    pc_mutex_lock(&tt->wq_mutex);
    if (tt->state == TR_UV_TCP_DONE)
        tcp__move_queue(
            &tt->conn_pending_queue, &tt->write_wait_queue,
            "conn pending to write wait", NULL);
    int need_check = tcp__queue_has_timeout(&tt->conn_pending_queue, 1) ||
                     tcp__queue_has_timeout(&tt->write_wait_queue, 0);
    /* Only a connected socket is written to; before that, items wait where they are. */
    int can_write = !tt->is_writing && !tt->shut_down && tt->sock_state == TR_UV_SOCK_OPEN &&
                    (tt->state == TR_UV_TCP_HANDSHAKEING || tt->state == TR_UV_TCP_DONE) &&
                    !QUEUE_EMPTY(&tt->write_wait_queue);
    if (!can_write) {
        pc_mutex_unlock(&tt->wq_mutex);
        /* a closing disconnect with everything written shuts the sending side down */
        if (tt->closing && !tt->is_writing) {
            tcp__shutdown_sending(tt);
            return;
        }
        if (need_check) tcp__start_check_timeout(tt);
        return;
    }

    size_t count = 0;
    QUEUE* q;
    QUEUE_FOREACH(q, &tt->write_wait_queue) count++;
    uv_buf_t* bufs = (uv_buf_t*)pc_lib_malloc(count * sizeof(uv_buf_t));
    tcp__move_queue(&tt->write_wait_queue, &tt->writing_queue,
                    "write wait to writing queue", bufs);
    pc_mutex_unlock(&tt->wq_mutex);

    /* libuv keeps its own copy of the buffer list. */
    int ret =
        uv_write(&tt->write_req, (uv_stream_t*)&tt->socket, bufs, (unsigned int)count, tcp__write_done_cb);
    pc_lib_free(bufs);
    if (ret) {
        pc_lib_log(PC_LOG_ERROR, "tcp__write_async_cb - uv write error: %s", uv_strerror(ret));
        QUEUE failed;
        QUEUE_INIT(&failed);
        pc_mutex_lock(&tt->wq_mutex);
        QUEUE_APPEND_ALL(&tt->writing_queue, &failed);
        pc_mutex_unlock(&tt->wq_mutex);
        tcp__complete_list(tt, &failed, PC_RC_ERROR);
        if (tt->closing) {
            tcp__finish_disconnect(tt);
            return;
        }
    } else {
        tt->is_writing = 1;
    }
    if (need_check) tcp__start_check_timeout(tt);
}

void tcp__write_done_cb(uv_write_t* req, int status) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)req->data;
    tt->is_writing = 0;
    if (status)
        pc_lib_log(PC_LOG_ERROR, "tcp__write_done_cb - uv_write callback error: %s", uv_strerror(status));
    QUEUE done;
    QUEUE_INIT(&done);
    pc_mutex_lock(&tt->wq_mutex);
    int need_check = 0;
    while (!QUEUE_EMPTY(&tt->writing_queue)) {
        QUEUE* q = QUEUE_HEAD(&tt->writing_queue);
        QUEUE_REMOVE(q);
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (!status && TR_UV_WI_IS_RESP(wi->type)) {
            pc_lib_log(PC_LOG_DEBUG,
                       "tcp__write_done_cb - move wi from writing to resp pending queue, req_id: %u",
                       wi->req_id);
            /* the package has gone; only the wait for the answer is left */
            pc_lib_free(wi->buf.base);
            wi->buf.base = NULL;
            wi->buf.len = 0;
            QUEUE_INSERT_TAIL(&tt->resp_pending_queue, q);
            if (wi->timeout != PC_WITHOUT_TIMEOUT) need_check = 1;
            continue;
        }
        QUEUE_INSERT_TAIL(&done, q);
    }
    pc_mutex_unlock(&tt->wq_mutex);
    tcp__complete_list(tt, &done, status ? PC_RC_ERROR : PC_RC_OK);
    if (uv_is_closing((uv_handle_t*)&tt->write_async)) return;
    /* A closing disconnect whose write failed ends now; after a write that went, the write
     * handler, woken below, writes the rest or shuts the sending side down. */
    if (tt->closing && status) {
        tcp__finish_disconnect(tt);
        return;
    }
    if (need_check) tcp__start_check_timeout(tt);
    uv_async_send(&tt->write_async);
}

/* Moves the expired items of one queue to the expired list; true when items with a
 * time-out remain. */
static int tcp__check_queue_timeout(QUEUE* h, time_t now, QUEUE* expired) {
    int remain = 0;
    QUEUE* q = QUEUE_HEAD(h);
    while (q != h) {
        QUEUE* next = q->next;
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (!TR_UV_WI_IS_INTERNAL(wi->type) && wi->timeout != PC_WITHOUT_TIMEOUT) {
            if (wi->ts + wi->timeout < now) {
                QUEUE_REMOVE(q);
                if (TR_UV_WI_IS_RESP(wi->type))
                    pc_lib_log(PC_LOG_WARN, "tcp__check_queue_timeout - request timeout, req id: %u",
                               wi->req_id);
                else
                    pc_lib_log(PC_LOG_WARN, "tcp__check_queue_timeout - notify timeout, seq num: %u",
                               wi->seq_num);
                QUEUE_INSERT_TAIL(expired, q);
            } else {
                remain = 1;
            }
        }
        q = next;
    }
    return remain;
}

void tcp__write_check_timeout_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    time_t now = tcp__now_seconds();
    pc_lib_log(PC_LOG_DEBUG, "tcp__write_check_timeout_cb - start to check timeout");
    QUEUE expired;
    QUEUE_INIT(&expired);
    pc_mutex_lock(&tt->wq_mutex);
    int remain = tcp__check_queue_timeout(&tt->conn_pending_queue, now, &expired);
    remain |= tcp__check_queue_timeout(&tt->write_wait_queue, now, &expired);
    /* writing_queue is checked once its write has completed: the socket holds its packages */
    remain |= tcp__queue_has_timeout(&tt->writing_queue, 0);
    remain |= tcp__check_queue_timeout(&tt->resp_pending_queue, now, &expired);
    pc_mutex_unlock(&tt->wq_mutex);
    tcp__complete_list(tt, &expired, PC_RC_TIMEOUT);
    if (remain) uv_timer_start(&tt->check_timeout, tt->write_check_timeout_cb, TR_UV_CHECK_TIMEOUT_MS, 0);
    pc_lib_log(PC_LOG_DEBUG, "tcp__write_check_timeout_cb - finish to check timeout");
}

void tcp__reset_wi(tr_uv_tcp_transport_t* tt, tr_uv_wi_t* wi) {
    if (TR_UV_WI_IS_RESP(wi->type)) {
        pc_lib_log(PC_LOG_DEBUG, "tcp__reset_wi - reset request, req_id: %u", wi->req_id);
        pc_trans_resp(tt->client, wi->req_id, PC_RC_RESET, NULL);
    } else if (TR_UV_WI_IS_NOTIFY(wi->type)) {
        pc_lib_log(PC_LOG_DEBUG, "tcp__reset_wi - reset notify, seq_num: %u", wi->seq_num);
        pc_trans_sent(tt->client, wi->seq_num, PC_RC_RESET);
    }
    pc_mutex_lock(&tt->wq_mutex);
    tcp__release_wi(tt, wi);
    pc_mutex_unlock(&tt->wq_mutex);
}

void tcp__reset_all_wi(tr_uv_tcp_transport_t* tt) {
    QUEUE* queues[] = {&tt->conn_pending_queue, &tt->write_wait_queue, &tt->writing_queue,
                       &tt->resp_pending_queue};
    QUEUE all;
    QUEUE_INIT(&all);
    pc_mutex_lock(&tt->wq_mutex);
    for (size_t i = 0; i < sizeof(queues) / sizeof(queues[0]); ++i) QUEUE_APPEND_ALL(queues[i], &all);
    pc_mutex_unlock(&tt->wq_mutex);
    tcp__complete_list(tt, &all, PC_RC_RESET);
}

void tcp__drop_resp_pending(tr_uv_tcp_transport_t* tt, unsigned int req_id) {
    QUEUE* q;
    pc_mutex_lock(&tt->wq_mutex);
    QUEUE_FOREACH(q, &tt->resp_pending_queue) {
        tr_uv_wi_t* wi = QUEUE_DATA(q, tr_uv_wi_t, queue);
        if (wi->req_id == req_id) {
            QUEUE_REMOVE(q);
            tcp__release_wi(tt, wi);
            break;
        }
    }
    pc_mutex_unlock(&tt->wq_mutex);
}
