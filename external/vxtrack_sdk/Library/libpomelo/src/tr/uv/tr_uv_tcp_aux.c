/* The connection side of the TCP transport, all on the loop thread: connect, reconnect,
 * heartbeat, receiving, kick, disconnect and clean-up. */
#include <netdb.h>
#include <stdlib.h>
#include <string.h>

#include "tr_uv_tcp_i.h"

static void tcp__alloc_cb(uv_handle_t* handle, size_t suggested, uv_buf_t* buf);

// Writes the state under wq_mutex for readers that take that lock, such as
// tcp__disconnect_async_cb. Package and heartbeat handlers read it without the lock, being on the
// loop thread themselves. The mutex must not be held by the caller.
void tcp__set_state(tr_uv_tcp_transport_t* tt, int state) {
    pc_mutex_lock(&tt->wq_mutex);
    tt->state = state;
    pc_mutex_unlock(&tt->wq_mutex);
}

/* A disconnect asked for by the caller ends every attempt quietly: its own event follows. */
static int tcp__client_disconnecting(tr_uv_tcp_transport_t* tt) {
    return pc_client_state(tt->client) == PC_ST_DISCONNECTING;
}

// The common way out when a connection fails: the event goes out first, then the transport
// reconnects or merely resets. Either path resets the parser, so a package handler that ends here
// must not touch its data afterwards.
static void tcp__fail(tr_uv_tcp_transport_t* tt, int ev_type, const char* reason, int reconnect) {
    if (tcp__client_disconnecting(tt)) {
        pc_lib_log(PC_LOG_INFO, "tcp__fail - client is disconnecting, %s dropped", reason);
        /* a closing disconnect ends here (the server closed its end, or the connection
         * failed), with its event */
        if (tt->closing)
            tcp__finish_disconnect(tt);
        else
            tt->reset_fn(tt);
        return;
    }
    pc_client_fire_event(tt->client, ev_type, reason, NULL);
    if (reconnect)
        tt->reconn_fn(tt);
    else
        tt->reset_fn(tt);
}

// The handle may be initialised again from here on. A connect that arrived during the close was
// only noted in connect_after_close and is run now, unless clean-up has begun to close conn_async.
static void tcp__on_socket_closed(uv_handle_t* handle) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)handle->data;
    tt->sock_state = TR_UV_SOCK_CLOSED;
    if (tt->connect_after_close) {
        tt->connect_after_close = 0;
        if (!uv_is_closing((uv_handle_t*)&tt->conn_async)) tcp__conn_async_cb(&tt->conn_async);
    }
}

// Acts on an open socket only, because libuv does not allow uv_close twice on one handle. Closing
// also cancels a connect in progress, whose callback then gets UV_ECANCELED.
static void tcp__close_socket(tr_uv_tcp_transport_t* tt) {
    if (tt->sock_state != TR_UV_SOCK_OPEN) return;
    uv_read_stop((uv_stream_t*)&tt->socket);
    tt->sock_state = TR_UV_SOCK_CLOSING;
    uv_close((uv_handle_t*)&tt->socket, tcp__on_socket_closed);
}

// Brings the transport back to not connected from any state; stopping an idle timer does no harm.
// It leaves reconn_times and connect_after_close alone, since tcp__reconn builds on the count.
// is_connecting is not cleared here either: the cancelled connect still reports to
// tcp__conn_done_cb, which clears it.
void tcp__reset(tr_uv_tcp_transport_t* tt) {
    pc_pkg_parser_reset(&tt->pkg_parser);
    uv_timer_stop(&tt->hb_timeout_timer);
    uv_timer_stop(&tt->hb_timer);
    uv_timer_stop(&tt->check_timeout);
    uv_timer_stop(&tt->reconn_delay_timer);
    uv_timer_stop(&tt->conn_timeout);
    uv_timer_stop(&tt->handshake_timer);
    uv_timer_stop(&tt->flush_timer);
    tt->closing = 0;
    tt->shut_down = 0;
    tt->is_waiting_hb = 0;
    // -1 means no sample yet, so the first heartbeat of the next connection is taken as it is
    // instead of being averaged with the old one.
    __atomic_store_n(&tt->hb_rtt, -1, __ATOMIC_RELAXED);
    /* The socket closes before the items go: libuv no longer reads their packages. */
    tcp__close_socket(tt);
    tcp__set_state(tt, TR_UV_TCP_NOT_CONN);
    tcp__reset_all_wi(tt);
}

// Number of binary digits in r: 15 gives 4, and 0 gives 0.
static int tcp__bits(int r) {
    int n = 0;
    while (r > 0) {
        n++;
        r >>= 1;
    }
    return n;
}

// Picks the delay in seconds before the next attempt, growing with reconn_times up to
// reconn_delay_max. reconn_times must be at least 1, as the shift uses reconn_times - 1;
// tcp__reconn raises it before calling.
int tcp__reconn_delay(tr_uv_tcp_transport_t* tt) {
    const pc_client_config_t* cfg = tt->config;
    // Worked out on the first call and then kept: the attempt from which the maximum applies. With
    // a delay of 2 and a maximum of 30, r is 15; backoff gives 4 + 1 = 5, so the delays run 2, 4,
    // 8, 16, then 30. Linear growth gives 16 and runs 2, 4, 6 and so on up to 30.
    if (!tt->max_reconn_incr) {
        int r = cfg->reconn_delay > 0 ? cfg->reconn_delay_max / cfg->reconn_delay : 1;
        if (r < 1) r = 1;
        tt->max_reconn_incr = cfg->reconn_exp_backoff ? tcp__bits(r) + 1 : r + 1;
        pc_lib_log(PC_LOG_DEBUG, "tcp__reconn - max reconn delay incr: %d", tt->max_reconn_incr);
    }
    int64_t delay;
    if (tt->reconn_times >= tt->max_reconn_incr)
        delay = cfg->reconn_delay_max;
    else if (cfg->reconn_exp_backoff)
        delay = (int64_t)cfg->reconn_delay << (tt->reconn_times - 1);
    else
        delay = (int64_t)cfg->reconn_delay * tt->reconn_times;
    if (delay > cfg->reconn_delay_max && cfg->reconn_delay_max > 0) delay = cfg->reconn_delay_max;
    /* A configured delay of 0 asks for none; there is nothing to jitter. */
    if (delay <= 0) return 0;
    // Spreads the attempts of many clients: a delay of 16 becomes 8 to 23 seconds.
    return (int)(rand() % delay + delay / 2);
}

// Drops the current connection and schedules the next attempt, or gives up with
// PC_EV_CONNECT_FAILED when reconnecting is disabled or the retries are used up. While the delay
// runs the state is already CONNECTING.
void tcp__reconn(tr_uv_tcp_transport_t* tt) {
    tt->reset_fn(tt);
    tcp__set_state(tt, TR_UV_TCP_CONNECTING);
    if (!tt->config->enable_reconn) {
        pc_lib_log(PC_LOG_WARN, "tcp__reconn - trans want to reconn, but reconn is disabled");
        tt->reconn_times = 0;
        tcp__set_state(tt, TR_UV_TCP_NOT_CONN);
        pc_client_fire_event(tt->client, PC_EV_CONNECT_FAILED, "Reconn Disabled", NULL);
        return;
    }
    // Counts failures in a row. With a maximum of 3, three attempts are scheduled and the fourth
    // failure gives up; a handshake response or a finished disconnect sets the count back to 0.
    tt->reconn_times++;
    if (tt->config->reconn_max_retry != PC_ALWAYS_RETRY && tt->config->reconn_max_retry < tt->reconn_times) {
        pc_lib_log(PC_LOG_WARN, "tcp__reconn - reconn time exceeded");
        tt->reconn_times = 0;
        tcp__set_state(tt, TR_UV_TCP_NOT_CONN);
        pc_client_fire_event(tt->client, PC_EV_CONNECT_FAILED, "Exceed Max Retry", NULL);
        return;
    }
    int delay = tcp__reconn_delay(tt);
    pc_lib_log(PC_LOG_DEBUG, "tcp__reconn - reconnect, delay: %d", delay);
    // The delay is in seconds, the libuv timer in milliseconds.
    uv_timer_start(&tt->reconn_delay_timer, tcp__reconn_delay_timer_cb, (uint64_t)delay * 1000, 0);
}

void tcp__reconn_delay_timer_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    uv_timer_stop(t);
    uv_async_send(&tt->conn_async);
}

// Stores the first IPv6 or IPv4 address in the resolver's order, with the port filled in, and
// returns 0, or -1 if there is none. getaddrinfo is called synchronously, so the loop's timers and
// reads wait until it returns.
static int tcp__resolve(const char* host, int port, struct sockaddr_storage* out) {
    struct addrinfo hints;
    struct addrinfo* res = NULL;
    memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_ADDRCONFIG;
    int ret = getaddrinfo(host, NULL, &hints, &res);
    if (ret) {
        pc_lib_log(PC_LOG_ERROR, "tcp__conn_async_cb - dns resolve error: %s, will reconn", host);
        return -1;
    }
    int found = -1;
    for (struct addrinfo* ai = res; ai; ai = ai->ai_next) {
        if (ai->ai_family == AF_INET6) {
            memcpy(out, ai->ai_addr, sizeof(struct sockaddr_in6));
            ((struct sockaddr_in6*)out)->sin6_port = htons((uint16_t)port);
            found = 0;
            break;
        }
        if (ai->ai_family == AF_INET) {
            memcpy(out, ai->ai_addr, sizeof(struct sockaddr_in));
            ((struct sockaddr_in*)out)->sin_port = htons((uint16_t)port);
            found = 0;
            break;
        }
    }
    freeaddrinfo(res);
    if (found) pc_lib_log(PC_LOG_ERROR, "tcp__conn_async_cb - dns resolve error: %s, will reconn", host);
    return found;
}

// Starts one connection attempt. It is reached through conn_async, from the reconnect timer for
// example, or directly from tcp__on_socket_closed. The result arrives in tcp__conn_done_cb, except
// for failures found here, which go to tcp__fail at once.
void tcp__conn_async_cb(uv_async_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    if (uv_is_closing((uv_handle_t*)t)) return;
    /* A socket handle is opened again only once its last close has completed. */
    if (tt->sock_state == TR_UV_SOCK_CLOSING) {
        // tcp__on_socket_closed sees the flag and calls this function again.
        tt->connect_after_close = 1;
        return;
    }
    // A further wake-up during an attempt or on an open connection changes nothing.
    if (tt->is_connecting || tt->sock_state == TR_UV_SOCK_OPEN) return;

    // Copied under the lock because clean-up frees tt->host under it; the copy stays valid through
    // the name lookup, which runs unlocked.
    pc_mutex_lock(&tt->wq_mutex);
    char* host = pc_lib_strdup(tt->host);
    int port = tt->port;
    pc_mutex_unlock(&tt->wq_mutex);
    if (!host) return;

    tcp__set_state(tt, TR_UV_TCP_CONNECTING);
    uv_tcp_init(&tt->uv_loop, &tt->socket);
    tt->socket.data = tt;
    // Marked open as soon as the handle is initialised, before there is a connection: the failure
    // paths below close it through tcp__close_socket, which skips a socket not marked open.
    tt->sock_state = TR_UV_SOCK_OPEN;
    uv_tcp_nodelay(&tt->socket, 1);

    struct sockaddr_storage addr;
    if (tcp__resolve(host, port, &addr)) {
        pc_lib_free(host);
        tcp__fail(tt, PC_EV_CONNECT_ERROR, "DNS Resolve Error", 1);
        return;
    }
    pc_lib_free(host);
    int ret = uv_tcp_connect(&tt->conn_req, &tt->socket, (const struct sockaddr*)&addr, tt->conn_done_cb);
    if (ret) {
        pc_lib_log(PC_LOG_ERROR, "tcp__conn_async_cb - uv tcp connect error: %s, will reconn",
                   uv_err_name(ret));
        tcp__fail(tt, PC_EV_CONNECT_ERROR, "UV Conn Error", 1);
        return;
    }
    // Set only once libuv has accepted the request, since a refused one gets no callback that
    // would clear the flag.
    tt->is_connecting = 1;
    tt->conn_timed_out = 0;
    if (tt->config->conn_timeout != PC_WITHOUT_TIMEOUT) {
        pc_lib_log(PC_LOG_DEBUG, "tcp__con_async_cb - start conn timeout timer");
        uv_timer_start(&tt->conn_timeout, tcp__conn_timeout_cb, (uint64_t)tt->config->conn_timeout * 1000, 0);
    }
}

// Does not report the failure itself. Closing the socket makes libuv call tcp__conn_done_cb with
// UV_ECANCELED, and conn_timed_out lets that callback tell a timeout from a reset.
void tcp__conn_timeout_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    uv_timer_stop(t);
    pc_lib_log(PC_LOG_INFO, "tcp__conn_timeout_cb - conn timeout, cancel it");
    tt->conn_timed_out = 1;
    tcp__close_socket(tt);
}

// Takes the outcome of the connect. Failure and timeout go to tcp__fail; success starts reading,
// sends the handshake and limits the wait for its answer.
void tcp__conn_done_cb(uv_connect_t* conn, int status) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)conn->data;
    uint64_t remaining = 0;
    tt->is_connecting = 0;
    if (tt->config->conn_timeout != PC_WITHOUT_TIMEOUT) {
        // What is left of the time limit is passed on to the handshake below.
        remaining = uv_timer_get_due_in(&tt->conn_timeout);
        uv_timer_stop(&tt->conn_timeout);
    }
    if (status == UV_ECANCELED) {
        if (!tt->conn_timed_out) return;  // a reset (disconnect, clean-up) cancelled it
        tt->conn_timed_out = 0;
        pc_lib_log(PC_LOG_DEBUG, "tcp__conn_done_cb - connect timeout");
        tcp__fail(tt, PC_EV_CONNECT_ERROR, "Connect Timeout", 1);
        return;
    }
    if (status) {
        pc_lib_log(PC_LOG_DEBUG, "tcp__conn_done_cb - connect error, error: %s", uv_err_name(status));
        tcp__fail(tt, PC_EV_CONNECT_ERROR, "Connect Error", 1);
        return;
    }
    // Set before reading starts, as the package handler takes a handshake response in this state
    // only.
    tcp__set_state(tt, TR_UV_TCP_HANDSHAKEING);
    if (uv_read_start((uv_stream_t*)&tt->socket, tcp__alloc_cb, tt->on_tcp_read_cb)) {
        pc_lib_log(PC_LOG_ERROR, "tcp__conn_done_cb - start read from tcp error, reconn");
        if (tcp__client_disconnecting(tt))
            tt->reset_fn(tt);
        else
            tt->reconn_fn(tt);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "tcp__conn_done_cb - tcp connected, send handshake");
    tcp__send_handshake(tt);
    // Connect and handshake share one limit: with 10 seconds configured and 3 spent connecting,
    // the handshake gets 7000 ms. A remainder of 0 becomes 1 ms.
    if (tt->config->conn_timeout != PC_WITHOUT_TIMEOUT)
        uv_timer_start(&tt->handshake_timer, tcp__handshake_timer_cb, remaining > 0 ? remaining : 1, 0);
}

void tcp__handshake_timer_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    uv_timer_stop(t);
    pc_lib_log(PC_LOG_ERROR, "tcp__handshake_timer_cb - tcp handshake timeout, will reconn");
    tcp__fail(tt, PC_EV_CONNECT_ERROR, "Connect Timeout", 1);
}

// Sends a heartbeat and starts waiting for its answer. The timer runs once per start;
// tcp__on_heartbeat starts it again, so no second heartbeat goes out while one is unanswered.
void tcp__heartbeat_timer_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    if (tt->state != TR_UV_TCP_DONE || tt->is_waiting_hb) return;
    pc_lib_log(PC_LOG_DEBUG, "tcp__send__heartbeat - send heartbeat");
    tcp__queue_internal(tt, pc_pkg_encode(PC_PKG_HEARBEAT, NULL, 0), 0);
    tt->is_waiting_hb = 1;
    pc_lib_log(PC_LOG_DEBUG, "tcp__heartbeat_timer_cb - start heartbeat timeout timer");
    tt->hb_sent_at = uv_now(&tt->uv_loop);
    uv_timer_start(&tt->hb_timeout_timer, tcp__heartbeat_timeout_cb, (uint64_t)tt->hb_timeout * 1000, 0);
}

// Handles the server's answer: ends the wait, updates the round-trip time in milliseconds and
// plans the next heartbeat, a full interval after this answer.
static void tcp__on_heartbeat(tr_uv_tcp_transport_t* tt) {
    if (!tt->is_waiting_hb) {
        pc_lib_log(PC_LOG_WARN, "tcp__on_heartbeat - tcp is not waiting for heartbeat, ignore");
        return;
    }
    pc_lib_log(PC_LOG_DEBUG, "tcp__on_heartbeat - tcp get heartbeat");
    int sample = (int)(uv_now(&tt->uv_loop) - tt->hb_sent_at);
    uv_timer_stop(&tt->hb_timeout_timer);
    tt->is_waiting_hb = 0;
    // The old value weighs two thirds: 90 ms before and a sample of 120 give (120 + 180) / 3 =
    // 100.
    int rtt = tt->hb_rtt == -1 ? sample : (sample + 2 * tt->hb_rtt) / 3;
    __atomic_store_n(&tt->hb_rtt, rtt, __ATOMIC_RELAXED);
    pc_lib_log(PC_LOG_INFO, "tcp__on_heartbeat - calc rtt: %d", rtt);
    uv_timer_start(&tt->hb_timer, tcp__heartbeat_timer_cb, (uint64_t)tt->hb_interval * 1000, 0);
}

// No answer came within hb_timeout, so the connection is taken as lost even though the socket has
// reported no error.
void tcp__heartbeat_timeout_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    uv_timer_stop(t);
    pc_lib_log(PC_LOG_WARN, "tcp__heartbeat_timeout_cb - will reconn, hb timeout");
    tcp__fail(tt, PC_EV_UNEXPECTED_DISCONNECT, "HB Timeout", 1);
}

// Hands out the same buffer for every read. This works because the parser copies a split body and
// delivers a whole one before the read callback returns, so nothing may keep a pointer into the
// buffer.
static void tcp__alloc_cb(uv_handle_t* handle, size_t suggested, uv_buf_t* buf) {
    (void)suggested;
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)handle->data;
    buf->base = tt->tcp_read_buf;
    buf->len = TR_UV_TCP_READ_BUF_SIZE;
}

// Feeds received bytes to the parser, which calls the package handler from inside this call. A
// negative nread also covers the server closing its end; during a graceful disconnect that is the
// expected finish, and tcp__fail turns it into the disconnect event.
void tcp__on_tcp_read_cb(uv_stream_t* handle, ssize_t nread, const uv_buf_t* buf) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)handle->data;
    if (nread < 0) {
        pc_lib_log(PC_LOG_ERROR, "tcp__on_tcp_read_cb - read from tcp error: %s,will reconn",
                   uv_err_name((int)nread));
        tcp__fail(tt, PC_EV_UNEXPECTED_DISCONNECT, "Read Error Or Close", 1);
        return;
    }
    // libuv reports 0 when there was nothing to read; it is neither an error nor the end of the
    // stream.
    if (nread == 0) return;
    // A handler that reset the parser leaves it in the head state, so a failure already dealt with
    // there is not reported again here.
    if (pc_pkg_parser_feed(&tt->pkg_parser, buf->base, (size_t)nread) == PC_PKG_ERROR) {
        pc_lib_log(PC_LOG_ERROR, "tcp__on_tcp_read_cb - package too large, will reconn");
        tcp__fail(tt, PC_EV_PROTO_ERROR, "Decode Error", 1);
    }
}

// Decodes one data package and sorts it by id and route: a push needs a route, a response has an
// id and no route, and an id with a route is a request. Each path releases msg exactly once, after
// the last use of its route and body.
static void tcp__on_data_recieved(tr_uv_tcp_transport_t* tt, const char* data, size_t len) {
    pc_buf_t buf = {(char*)data, (int64_t)len};
    pc_msg_t msg = tr_uv_tcp_msg_decode(tt, &buf);
    if (msg.id == PC_INVALID_REQ_ID || !msg.msg) {
        pc_msg_free(&msg);
        pc_lib_log(PC_LOG_ERROR, "tcp__on_data_recieved - decode error, will reconn");
        tcp__fail(tt, PC_EV_PROTO_ERROR, "Decode Error", 1);
        return;
    }
    if (msg.id == PC_NOTIFY_PUSH_REQ_ID && (!msg.route || !msg.route[0])) {
        pc_msg_free(&msg);
        pc_lib_log(PC_LOG_ERROR, "tcp__on_data_recieved - push message without route, error, will reconn");
        tcp__fail(tt, PC_EV_PROTO_ERROR, "No Route Specified", 1);
        return;
    }
    if (msg.id != PC_NOTIFY_PUSH_REQ_ID && msg.route) {
        /* a request from the server: this client serves none */
        pc_lib_log(PC_LOG_WARN, "tcp__on_data_recieved - request from server ignored, route: %s", msg.route);
        pc_msg_free(&msg);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "tcp__on_data_recieved - recived data, req_id: %d", (int)msg.id);
    if (msg.id != PC_NOTIFY_PUSH_REQ_ID) {
        // The waiting request gets its answer first, then its pending entry is dropped.
        pc_trans_resp(tt->client, msg.id, PC_RC_OK, msg.msg);
        tcp__drop_resp_pending(tt, msg.id);
    } else {
        pc_client_fire_event(tt->client, PC_EV_USER_DEFINED_PUSH, msg.route, msg.msg);
    }
    pc_msg_free(&msg);
}

// Passes 0 for reconnect: after a kick the transport resets and stays down.
static void tcp__on_kick_recieved(tr_uv_tcp_transport_t* tt) {
    pc_lib_log(PC_LOG_INFO, "tcp__on_kick_recieved - kicked by server");
    tcp__fail(tt, PC_EV_KICKED_BY_SERVER, NULL, 0);
}

// Accepts a package only in the state it belongs to: a handshake response while handshaking,
// heartbeats and data once the connection is done, a kick in both. Other combinations are logged
// and ignored, and the connection stays up.
void tr_tcp_on_pkg_handler(int type, const char* data, size_t len, void* ex_data) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)ex_data;
    int state = tt->state;
    switch (type) {
        case PC_PKG_HANDSHAKE:
            if (state == TR_UV_TCP_HANDSHAKEING) {
                tcp__on_handshake_resp(tt, data, len);
                return;
            }
            break;
        case PC_PKG_HEARBEAT:
            if (state == TR_UV_TCP_DONE) {
                tcp__on_heartbeat(tt);
                return;
            }
            break;
        case PC_PKG_DATA:
            if (state == TR_UV_TCP_DONE) {
                tcp__on_data_recieved(tt, data, len);
                return;
            }
            break;
        case PC_PKG_KICK:
            if (state == TR_UV_TCP_DONE) {
                tcp__on_kick_recieved(tt);
                return;
            }
            if (state == TR_UV_TCP_HANDSHAKEING) {
                /* refused before the handshake completed: no point in trying again */
                pc_lib_log(PC_LOG_ERROR, "tr_tcp_on_pkg_handler - kicked during handshake");
                tcp__fail(tt, PC_EV_CONNECT_FAILED, "Handshake Error", 0);
                return;
            }
            break;
        default:
            break;
    }
    pc_lib_log(PC_LOG_WARN, "tr_tcp_on_pkg_handler - package of type %d ignored in state %d", type, state);
}

// Deadline of a graceful disconnect, for a server that never closes its end or a write that never
// completes.
static void tcp__flush_timeout_cb(uv_timer_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    uv_timer_stop(t);
    if (!tt->closing) return;
    pc_lib_log(PC_LOG_WARN, "tcp__flush_timeout_cb - the connection did not close in time, disconnect now");
    tcp__finish_disconnect(tt);
}

// A successful shutdown does not end the disconnect: the server's close still has to arrive
// through tcp__on_tcp_read_cb. Only an error finishes it here.
static void tcp__shutdown_cb(uv_shutdown_t* req, int status) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)req->data;
    /* after a reset (status UV_ECANCELED) the disconnect is over already */
    if (!status || !tt->closing) return;
    pc_lib_log(PC_LOG_WARN, "tcp__shutdown_cb - shutdown error: %s", uv_err_name(status));
    tcp__finish_disconnect(tt);
}

// Closes the sending side during a graceful disconnect, after the last write. shut_down keeps it
// to one request per connection; outside a disconnect the call does nothing.
void tcp__shutdown_sending(tr_uv_tcp_transport_t* tt) {
    if (!tt->closing || tt->shut_down) return;
    tt->shut_down = 1;
    pc_lib_log(PC_LOG_DEBUG, "tcp__shutdown_sending - everything written, wait for the server to close");
    // A request that libuv refuses gets no callback, so the disconnect is finished directly.
    if (uv_shutdown(&tt->shutdown_req, (uv_stream_t*)&tt->socket, tcp__shutdown_cb)) tcp__finish_disconnect(tt);
}

void tcp__disconnect_async_cb(uv_async_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    if (uv_is_closing((uv_handle_t*)t)) return;
    /* A working connection closes gracefully: what the caller queued before it asked to
     * disconnect is written first (its wake-up may still be pending, or a write in flight), then
     * the sending side is shut down, and the connection ends when the server has read all and
     * closed its end. Closed at once, a socket with answers still unread is reset, and a reset
     * throws away what the kernel has not sent yet. */
    pc_mutex_lock(&tt->wq_mutex);
    int working = tt->state == TR_UV_TCP_DONE;
    pc_mutex_unlock(&tt->wq_mutex);
    if (tcp__client_disconnecting(tt) && working && tt->sock_state == TR_UV_SOCK_OPEN) {
        // A repeated request wakes the writer again but does not extend the deadline.
        if (!tt->closing) {
            pc_lib_log(PC_LOG_INFO, "tcp__disconnect_async_cb - write what is queued, then close");
            tt->closing = 1;
            uv_timer_start(&tt->flush_timer, tcp__flush_timeout_cb, TR_UV_DISCONNECT_FLUSH_MS, 0);
        }
        uv_async_send(&tt->write_async);
        return;
    }
    // While idle, connecting or handshaking there is nothing to wait for, so the disconnect ends
    // at once.
    tcp__finish_disconnect(tt);
}

// Ends a disconnect, graceful or not. The reset comes first, so the transport is already not
// connected when the event goes out; it also clears closing, which makes a late shutdown or flush
// callback return without a second event.
void tcp__finish_disconnect(tr_uv_tcp_transport_t* tt) {
    tt->reset_fn(tt);
    // Otherwise the socket's close callback would start a new connection.
    tt->connect_after_close = 0;
    tt->reconn_times = 0;
    if (tcp__client_disconnecting(tt))
        pc_client_fire_event(tt->client, PC_EV_DISCONNECT, NULL, NULL);
    else
        pc_lib_log(PC_LOG_WARN, "tcp__disconnect_async_cb - client is not disconnecting, no event");
}

// Tears the transport down on the loop thread: connection, host and handshake options, libuv
// handles, then dictionary and protos. The reset has to precede the closing of the handles, since
// it works on the timers.
void tcp__cleanup_async_cb(uv_async_t* t) {
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)t->data;
    tt->reset_fn(tt);
    tt->connect_after_close = 0;
    pc_mutex_lock(&tt->wq_mutex);
    if (tt->host) pc_lib_free(tt->host);
    tt->host = NULL;
    if (tt->handshake_opts) json_decref(tt->handshake_opts);
    tt->handshake_opts = NULL;
    pc_mutex_unlock(&tt->wq_mutex);
    tt->reconn_times = 0;
    // The socket is not in this list because the reset has closed it already.
    uv_handle_t* handles[] = {(uv_handle_t*)&tt->conn_timeout,     (uv_handle_t*)&tt->reconn_delay_timer,
                              (uv_handle_t*)&tt->handshake_timer,  (uv_handle_t*)&tt->check_timeout,
                              (uv_handle_t*)&tt->hb_timer,         (uv_handle_t*)&tt->hb_timeout_timer,
                              (uv_handle_t*)&tt->flush_timer,
                              (uv_handle_t*)&tt->conn_async,       (uv_handle_t*)&tt->write_async,
                              (uv_handle_t*)&tt->disconnect_async, (uv_handle_t*)&tt->cleanup_async};
    for (size_t i = 0; i < sizeof(handles) / sizeof(handles[0]); ++i)
        if (!uv_is_closing(handles[i])) uv_close(handles[i], NULL);
    pc_mutex_lock(&tt->dict_mutex);
    // Addresses of the fields, so that the loop can release each value and also clear the field.
    // Held under dict_mutex, as the message encoder and decoder read them under it.
    json_t** values[] = {&tt->route_to_code, &tt->code_to_route, &tt->dict_ver,
                         &tt->server_protos, &tt->client_protos, &tt->proto_ver};
    for (size_t i = 0; i < sizeof(values) / sizeof(values[0]); ++i) {
        if (*values[i]) json_decref(*values[i]);
        *values[i] = NULL;
    }
    pc_mutex_unlock(&tt->dict_mutex);
}
