/* Pomelo client library: public interface. */
#ifndef POMELO_H
#define POMELO_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* client states */
#define PC_ST_NOT_INITED 0
/* The one state from which pc_client_connect starts a link. pc_client_disconnect refuses it, since
   there is nothing to close. */
#define PC_ST_INITED 1
#define PC_ST_CONNECTING 2
#define PC_ST_CONNECTED 3
#define PC_ST_DISCONNECTING 4
/* pc_client_state answers this for a null client. */
#define PC_ST_UNKNOWN 5
/* Bounds the name table read by pc_client_state_str, so a new state needs a new number here and a
   new entry there. */
#define PC_ST_COUNT 6

/* events */
#define PC_EV_USER_DEFINED_PUSH 0
#define PC_EV_CONNECTED 1
#define PC_EV_CONNECT_ERROR 2
#define PC_EV_CONNECT_FAILED 3
#define PC_EV_DISCONNECT 4
#define PC_EV_KICKED_BY_SERVER 5
#define PC_EV_UNEXPECTED_DISCONNECT 6
#define PC_EV_PROTO_ERROR 7
#define PC_EV_COUNT 8

/* return codes */
#define PC_RC_OK 0
/* Codes run downwards from 0 because pc_client_rc_str uses the negated code as its table index:
   PC_RC_TIMEOUT, -2, reads entry 2. */
#define PC_RC_ERROR -1
#define PC_RC_TIMEOUT -2
#define PC_RC_INVALID_JSON -3
#define PC_RC_INVALID_ARG -4
#define PC_RC_NO_TRANS -5
#define PC_RC_INVALID_THREAD -6
#define PC_RC_TRANS_ERROR -7
#define PC_RC_INVALID_ROUTE -8
#define PC_RC_INVALID_STATE -9
#define PC_RC_NOT_FOUND -10
#define PC_RC_RESET -11
/* Exclusive bound, one below the last real code. A new code would take -12 and push this to -13,
   with a name added to the table. */
#define PC_RC_MIN -12

/* pc_request_with_timeout skips 0 and PC_INVALID_REQ_ID when it numbers requests, so neither can
   be mistaken for a real request. */
#define PC_NOTIFY_PUSH_REQ_ID 0
#define PC_INVALID_REQ_ID 0xFFFFFFFFu
#define PC_EV_INVALID_HANDLER_ID -1
/* The only value below 1 that pc_request_with_timeout accepts as a timeout. */
#define PC_WITHOUT_TIMEOUT -1
#define PC_ALWAYS_RETRY -1

/* Levels rise with severity, and the default log uses them as indexes into its tags. */
#define PC_LOG_DEBUG 0
#define PC_LOG_INFO 1
#define PC_LOG_WARN 2
#define PC_LOG_ERROR 3

/* Keys for the plugin registry. pc_client_init looks up the configured one and fails with
   PC_RC_NO_TRANS if it is not registered. */
#define PC_TR_NAME_UV_TCP 0
#define PC_TR_NAME_DUMMY 7

#define PC_LOCAL_STORAGE_OP_READ 0
#define PC_LOCAL_STORAGE_OP_WRITE 1

typedef struct pc_client_s pc_client_t;
typedef struct pc_request_s pc_request_t;

/* Runs with the client's handler mutex held, so a slow callback holds up other threads that add or
   remove handlers. It may remove handlers, itself included, but pc_client_cleanup refuses to run
   inside it. */
typedef void (*pc_event_cb_t)(pc_client_t* client, int ev_type, void* ex_data, const char* arg1,
                              const char* arg2);
/* Runs just before the handler record is freed: on removal, at the end of the walk if removed
   during one, or at clean-up. */
typedef void (*pc_event_destructor_t)(void* ex_data);
typedef void (*pc_request_cb_t)(const pc_request_t* req, int rc, const char* resp);
typedef int (*pc_local_storage_cb_t)(int op, char* data, size_t* len, void* ex_data);

/* pc_client_init copies the whole struct, so the caller's may go afterwards. What ls_ex_data
   points to is not copied. */
typedef struct {
    int conn_timeout;
    int enable_reconn;
    int reconn_max_retry;
    int reconn_delay;
    int reconn_delay_max;
    int reconn_exp_backoff;
    /* When non-zero, connect, disconnect and clean-up also call pc_client_poll. */
    int enable_polling;
    pc_local_storage_cb_t local_storage_cb;
    void* ls_ex_data;
    int transport_name;
} pc_client_config_t;

/* Values go by position, so they must follow the field order of pc_client_config_t; a field
   inserted in the middle would shift all that come after it. */
#define PC_CONFIG_DEFAULT \
    { 30, 1, PC_ALWAYS_RETRY, 2, 30, 1, 0, NULL, NULL, PC_TR_NAME_UV_TCP }

typedef void (*pc_lib_log_t)(int level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
typedef void* (*pc_lib_malloc_t)(size_t len);
typedef void (*pc_lib_free_t)(void* data);

/* Library set-up is reference-counted: only the first pc_lib_init installs the log,
 * allocator and platform text (later calls must not swap them under running loop
 * threads); the matching last pc_lib_cleanup tears it all down. */
void pc_lib_init(pc_lib_log_t log, pc_lib_malloc_t malloc_fn, pc_lib_free_t free_fn, const char* platform);
void pc_lib_cleanup(void);
void pc_lib_default_log(int level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

/* Largest package body accepted from a peer (default 4 MiB): a hostile length field must
 * not make the client allocate up to 16 MiB per package. */
void pc_lib_set_max_pkg_size(size_t bytes);
size_t pc_lib_max_pkg_size(void);

const char* pc_client_state_str(int state);
const char* pc_client_ev_str(int ev_type);
const char* pc_client_rc_str(int rc);

/* The struct is opaque to users of this header, so they allocate this many bytes themselves and
   release them after pc_client_cleanup, which does not free the client. */
size_t pc_client_size(void);
int pc_client_init(pc_client_t* client, void* ex_data, const pc_client_config_t* config);
int pc_client_connect(pc_client_t* client, const char* host, int port, const char* handshake_opts,
                      const unsigned char* key);
int pc_client_disconnect(pc_client_t* client);
int pc_client_cleanup(pc_client_t* client);
int pc_client_state(pc_client_t* client);
void* pc_client_ex_data(const pc_client_t* client);
const pc_client_config_t* pc_client_config(const pc_client_t* client);
/* The transport's measure of the link (TCP: smoothed heartbeat round trip in ms, -1 unknown). */
int pc_client_conn_quality(pc_client_t* client);
void* pc_client_trans_data(pc_client_t* client);

int pc_client_add_ev_handler(pc_client_t* client, pc_event_cb_t cb, void* ex_data,
                             pc_event_destructor_t destructor);
int pc_client_rm_ev_handler(pc_client_t* client, int handler_id);
int pc_client_poll(pc_client_t* client);

int pc_request_with_timeout(pc_client_t* client, const char* route, const char* msg, void* ex_data,
                            int timeout, pc_request_cb_t cb);
pc_client_t* pc_request_client(const pc_request_t* req);
const char* pc_request_route(const pc_request_t* req);
const char* pc_request_msg(const pc_request_t* req);
int pc_request_timeout(const pc_request_t* req);
void* pc_request_ex_data(const pc_request_t* req);

#ifdef __cplusplus
}
#endif

#endif
