/* The client record and its queued records. */
#ifndef PC_POMELO_I_H
#define PC_POMELO_I_H

#include "pc_lib.h"
#include "pc_mutex.h"
#include "pc_queue.h"
#include "pomelo_trans.h"

#define PC_CLIENT_MAGIC 0x65521abcu

#define PC_PRE_ALLOC_REQUEST_SLOT_COUNT 4
#define PC_PRE_ALLOC_NOTIFY_SLOT_COUNT 4
#define PC_PRE_ALLOC_EVENT_SLOT_COUNT 10

#define PC_REQ_TYPE_NOTIFY 0x10
#define PC_REQ_TYPE_REQUEST 0x20

#define PC_EV_TYPE_NOTIFY_SENT 0x10
#define PC_EV_TYPE_RESP 0x20
#define PC_EV_TYPE_NET_EVENT 0x40
#define PC_EV_IS_NOTIFY_SENT(type) ((type)&PC_EV_TYPE_NOTIFY_SENT)
#define PC_EV_IS_RESP(type) ((type)&PC_EV_TYPE_RESP)
#define PC_EV_IS_NET_EVENT(type) ((type)&PC_EV_TYPE_NET_EVENT)

typedef struct {
    QUEUE queue;
    pc_client_t* client;
    unsigned int type;
    const char* route;
    char* msg;
    unsigned int seq_num;
    int timeout;
    void* ex_data;
} pc_common_req_t;

typedef struct {
    pc_common_req_t base;
    void (*cb)(const void* notify, int rc);
} pc_notify_t;

struct pc_request_s {
    pc_common_req_t base;
    unsigned int req_id;
    pc_request_cb_t cb;
};

typedef struct {
    QUEUE queue;
    void* ex_data;
    pc_event_destructor_t destructor;
    int handler_id;
    pc_event_cb_t cb;
    /* removed while the list was being walked; freed when the walk ends */
    int removed;
} pc_ev_handler_t;

typedef struct {
    QUEUE queue;
    unsigned int type;
    union {
        struct {
            unsigned int seq_num;
            int rc;
        } notify;
        struct {
            unsigned int req_id;
            int rc;
            char* resp;
        } req;
        struct {
            int ev_type;
            char* arg1;
            char* arg2;
        } ev;
    } data;
} pc_event_t;

struct pc_client_s {
    unsigned int magic_num;
    pc_mutex_t state_mutex;
    int state;
    pc_client_config_t config;
    void* ex_data;
    pc_transport_t* trans;

    pc_mutex_t handler_mutex;
    QUEUE ev_handlers;

    pc_mutex_t notify_mutex;
    unsigned int seq_num;
    pc_notify_t notifies[PC_PRE_ALLOC_NOTIFY_SLOT_COUNT];
    QUEUE notify_queue;

    pc_mutex_t req_mutex;
    unsigned int req_id_seq;
    pc_request_t requests[PC_PRE_ALLOC_REQUEST_SLOT_COUNT];
    QUEUE req_queue;

    pc_mutex_t event_mutex;
    pc_event_t pending_events[PC_PRE_ALLOC_EVENT_SLOT_COUNT];
    QUEUE pending_ev_queue;
    /* a handler list walk is under way on this client: removals are deferred until it ends */
    int handler_walks;
};

/* Frees a finished request's or notify's copies and the record (a slot is only marked free). */
void pc__common_req_release(pc_common_req_t* req);
void pc__trans_fire_event(pc_client_t* client, int ev_type, const char* arg1, const char* arg2);
void pc__trans_sent(pc_client_t* client, unsigned int seq_num, int rc);
void pc__trans_resp(pc_client_t* client, unsigned int req_id, int rc, const char* resp);

#endif
