/* The TCP transport: one libuv loop on its own thread per client. */
#ifndef TR_UV_TCP_I_H
#define TR_UV_TCP_I_H

#include <jansson.h>
#include <time.h>
#include <uv.h>

#include "pc_lib.h"
#include "pc_mutex.h"
#include "pc_queue.h"
#include "pomelo_trans.h"
#include "pr_msg.h"
#include "pr_pkg.h"

#ifdef __cplusplus
extern "C" {
#endif

#define TR_UV_TCP_NOT_CONN 0
#define TR_UV_TCP_CONNECTING 1
#define TR_UV_TCP_HANDSHAKEING 2
#define TR_UV_TCP_DONE 3

#define TR_UV_WI_TYPE_NOTIFY 0x20
#define TR_UV_WI_TYPE_RESP 0x40
#define TR_UV_WI_TYPE_INTERNAL 0x80
#define TR_UV_WI_TYPE_MASK 0xe0
#define TR_UV_WI_IS_NOTIFY(type) (((type)&TR_UV_WI_TYPE_MASK) == TR_UV_WI_TYPE_NOTIFY)
#define TR_UV_WI_IS_RESP(type) (((type)&TR_UV_WI_TYPE_MASK) == TR_UV_WI_TYPE_RESP)
#define TR_UV_WI_IS_INTERNAL(type) (((type)&TR_UV_WI_TYPE_MASK) == TR_UV_WI_TYPE_INTERNAL)

#define TR_UV_PRE_ALLOC_WI_SLOT_COUNT 9
#define TR_UV_TCP_READ_BUF_SIZE 65536
#define TR_UV_INTERNAL_PKG_ID 0xFFFFFFFFu
#define TR_UV_CHECK_TIMEOUT_MS 2000
/* How long a disconnect waits for what was queued before it to be written and for the server to
 * close its end. */
#define TR_UV_DISCONNECT_FLUSH_MS 2000
#define PC_HANDSHAKE_VERSION "0.1.5"
#define TR_UV_KEY_BYTES 16

typedef struct {
    QUEUE queue;
    unsigned int type;
    uv_buf_t buf;
    unsigned int seq_num;
    unsigned int req_id;
    time_t ts;
    int timeout;
} tr_uv_wi_t;

typedef struct tr_uv_tcp_transport_s tr_uv_tcp_transport_t;

/* Socket handle life: it can be opened again only after its close has completed. */
#define TR_UV_SOCK_CLOSED 0
#define TR_UV_SOCK_OPEN 1
#define TR_UV_SOCK_CLOSING 2

struct tr_uv_tcp_transport_s {
    pc_transport_t base;
    void (*reset_fn)(tr_uv_tcp_transport_t* tt);
    void (*reconn_fn)(tr_uv_tcp_transport_t* tt);
    uv_connect_cb conn_done_cb;
    uv_async_cb write_async_cb;
    uv_async_cb cleanup_async_cb;
    uv_read_cb on_tcp_read_cb;
    uv_timer_cb write_check_timeout_cb;

    pc_client_t* client;
    const pc_client_config_t* config;
    int state;

    uv_loop_t uv_loop;
    uv_tcp_t socket;
    uv_thread_t worker;
    int worker_started;
    uv_connect_t conn_req;

    uv_timer_t conn_timeout;
    uv_timer_t reconn_delay_timer;
    uv_async_t conn_async;
    int reconn_times;
    int is_connecting;
    int max_reconn_incr;
    uv_timer_t handshake_timer;

    char* host;
    int port;
    json_t* handshake_opts;
    const unsigned char* key;

    pc_mutex_t wq_mutex;
    uv_async_t write_async;
    QUEUE conn_pending_queue;
    QUEUE write_wait_queue;
    QUEUE writing_queue;
    QUEUE resp_pending_queue;
    tr_uv_wi_t pre_wis[TR_UV_PRE_ALLOC_WI_SLOT_COUNT];
    int is_writing;
    uv_write_t write_req;

    uv_timer_t check_timeout;
    uv_async_t disconnect_async;
    uv_async_t cleanup_async;

    int hb_interval;
    int hb_timeout;
    uv_timer_t hb_timer;
    uv_timer_t hb_timeout_timer;
    int is_waiting_hb;
    int hb_rtt;

    pc_pkg_parser_t pkg_parser;
    char tcp_read_buf[TR_UV_TCP_READ_BUF_SIZE];

    json_t* route_to_code;
    json_t* code_to_route;
    json_t* dict_ver;
    json_t* server_protos;
    json_t* client_protos;
    json_t* proto_ver;

    /* Guards the dictionary and protos: senders encode on their own threads while the loop
     * replaces them after a handshake. */
    pc_mutex_t dict_mutex;
    int sock_state;
    /* a connect was asked for while the old socket was still closing */
    int connect_after_close;
    /* the connect time-out, not a reset, cancelled the connect */
    int conn_timed_out;
    uint64_t hb_sent_at;
    /* set by clean-up under wq_mutex: nothing more is accepted from callers */
    int cleaning;
    /* A disconnect closes gracefully (loop thread only): what was queued before it is written,
     * the socket's sending side is shut down, and the connection closes when the server has
     * closed its end, or when flush_timer runs out. */
    int closing;
    int shut_down;
    uv_shutdown_t shutdown_req;
    uv_timer_t flush_timer;
};

/* tr_uv_tcp_i.c: the operations */
int tr_uv_tcp_init(pc_transport_t* trans, pc_client_t* client);
int tr_uv_tcp_connect(pc_transport_t* trans, const char* host, int port, const char* handshake_opts,
                      const unsigned char* key);
int tr_uv_tcp_send(pc_transport_t* trans, const char* route, unsigned int seq_num, const char* msg,
                   unsigned int req_id, int timeout);
int tr_uv_tcp_disconnect(pc_transport_t* trans);
int tr_uv_tcp_cleanup(pc_transport_t* trans);
void* tr_uv_tcp_internal_data(pc_transport_t* trans);
int tr_uv_tcp_quality(pc_transport_t* trans);
pc_transport_plugin_t* tr_uv_tcp_plugin(pc_transport_t* trans);

/* tr_uv_tcp_aux.c: connection side, on the loop thread */
void tcp__reset(tr_uv_tcp_transport_t* tt);
void tcp__reconn(tr_uv_tcp_transport_t* tt);
void tcp__conn_async_cb(uv_async_t* t);
void tcp__conn_timeout_cb(uv_timer_t* t);
void tcp__conn_done_cb(uv_connect_t* conn, int status);
void tcp__reconn_delay_timer_cb(uv_timer_t* t);
void tcp__handshake_timer_cb(uv_timer_t* t);
void tcp__heartbeat_timer_cb(uv_timer_t* t);
void tcp__heartbeat_timeout_cb(uv_timer_t* t);
void tcp__on_tcp_read_cb(uv_stream_t* handle, ssize_t nread, const uv_buf_t* buf);
void tcp__disconnect_async_cb(uv_async_t* t);
/* A closing disconnect whose writes are done shuts the socket's sending side down. */
void tcp__shutdown_sending(tr_uv_tcp_transport_t* tt);
/* Ends a disconnect the caller asked for: the reset, then its event. */
void tcp__finish_disconnect(tr_uv_tcp_transport_t* tt);
void tcp__cleanup_async_cb(uv_async_t* t);
void tr_tcp_on_pkg_handler(int type, const char* data, size_t len, void* ex_data);
int tcp__reconn_delay(tr_uv_tcp_transport_t* tt);
void tcp__load_local_storage(tr_uv_tcp_transport_t* tt);
void tcp__set_state(tr_uv_tcp_transport_t* tt, int state);

/* tr_uv_tcp_wq.c: write queues, on the loop thread unless noted */
void tcp__write_async_cb(uv_async_t* t);
void tcp__write_done_cb(uv_write_t* req, int status);
void tcp__write_check_timeout_cb(uv_timer_t* t);
void tcp__reset_wi(tr_uv_tcp_transport_t* tt, tr_uv_wi_t* wi);
void tcp__reset_all_wi(tr_uv_tcp_transport_t* tt);
/* any thread: takes the package */
void tcp__queue_internal(tr_uv_tcp_transport_t* tt, pc_buf_t pkg, int at_head);
tr_uv_wi_t* tcp__take_wi(tr_uv_tcp_transport_t* tt, unsigned int kind, pc_buf_t pkg, unsigned int seq_num,
                         unsigned int req_id, int timeout);
void tcp__release_wi(tr_uv_tcp_transport_t* tt, tr_uv_wi_t* wi);
void tcp__drop_resp_pending(tr_uv_tcp_transport_t* tt, unsigned int req_id);
time_t tcp__now_seconds(void);

/* tr_uv_tcp_hs.c: the handshake */
void tcp__send_handshake(tr_uv_tcp_transport_t* tt);
void tcp__send_handshake_ack(tr_uv_tcp_transport_t* tt);
void tcp__on_handshake_resp(tr_uv_tcp_transport_t* tt, const char* data, size_t len);
/* Reads a handshake reply (deciphered when the transport has a key): the heartbeat, and the
 * dictionary and protos applied and cached. False when the reply refuses or cannot be read. */
int tcp__read_handshake_resp(tr_uv_tcp_transport_t* tt, const char* data, size_t len);
/* Deciphers an AES-128-ECB body and drops its 1 to 15 padding bytes; a new text or null. */
char* tcp__decipher_handshake(const unsigned char* key, const char* data, size_t len, size_t* out_len);

/* The plugin's message encoder and decoder over the connection's dictionary and protos. */
pc_buf_t tr_uv_tcp_msg_encode(tr_uv_tcp_transport_t* tt, const pc_msg_t* msg);
pc_msg_t tr_uv_tcp_msg_decode(tr_uv_tcp_transport_t* tt, const pc_buf_t* buf);

#ifdef __cplusplus
}
#endif

#endif
