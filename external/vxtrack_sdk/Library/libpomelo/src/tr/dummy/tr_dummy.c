/* A transport without a network: it answers everything at once on the caller's thread. */
#include <string.h>

#include "pc_lib.h"
#include "pomelo_trans.h"

/* The base must stay the first member: the functions below cast between pc_transport_t and this
   type, and the release frees the base pointer. */
typedef struct {
    pc_transport_t base;
    pc_client_t* client;
} dummy_transport_t;

static int dummy_init(pc_transport_t* trans, pc_client_t* client) {
    ((dummy_transport_t*)trans)->client = client;
    return PC_RC_OK;
}

static int dummy_connect(pc_transport_t* trans, const char* host, int port, const char* handshake_opts,
                         const unsigned char* key) {
    (void)host;
    (void)port;
    (void)handshake_opts;
    (void)key;
    /* Without polling the connected handlers run before this function returns; with polling the
       event waits for pc_client_poll. */
    pc_client_fire_event(((dummy_transport_t*)trans)->client, PC_EV_CONNECTED, NULL, NULL);
    return PC_RC_OK;
}

static int dummy_send(pc_transport_t* trans, const char* route, unsigned int seq_num, const char* msg,
                      unsigned int req_id, int timeout) {
    (void)route;
    (void)msg;
    (void)timeout;
    dummy_transport_t* d = (dummy_transport_t*)trans;
    /* The req_id alone tells the two kinds apart: PC_NOTIFY_PUSH_REQ_ID marks a notify, reported
       as sent by seq_num, and any other value gets the fixed response. The record must already be
       in its queue at this point, since without polling the lookup happens inside this call. */
    if (req_id != PC_NOTIFY_PUSH_REQ_ID)
        pc_trans_resp(d->client, req_id, PC_RC_OK, "{\"msg\":\"dummy msg\"}");
    else
        pc_trans_sent(d->client, seq_num, PC_RC_OK);
    return PC_RC_OK;
}

static int dummy_disconnect(pc_transport_t* trans) {
    pc_client_fire_event(((dummy_transport_t*)trans)->client, PC_EV_DISCONNECT, NULL, NULL);
    return PC_RC_OK;
}

static int dummy_cleanup(pc_transport_t* trans) {
    (void)trans;
    return PC_RC_OK;
}

static void* dummy_internal_data(pc_transport_t* trans) {
    (void)trans;
    return NULL;
}

static int dummy_quality(pc_transport_t* trans) {
    (void)trans;
    return 0;
}

static pc_transport_plugin_t* dummy_plugin(pc_transport_t* trans) {
    (void)trans;
    return pc_tr_dummy_trans_plugin();
}

static pc_transport_t* dummy_trans_create(pc_transport_plugin_t* plugin) {
    (void)plugin;
    dummy_transport_t* d = (dummy_transport_t*)pc_lib_malloc(sizeof(dummy_transport_t));
    /* Leaves client NULL until dummy_init sets it, so init must come before connect, send or
       disconnect. */
    memset(d, 0, sizeof(*d));
    d->base.init = dummy_init;
    d->base.connect = dummy_connect;
    d->base.send = dummy_send;
    d->base.disconnect = dummy_disconnect;
    d->base.cleanup = dummy_cleanup;
    d->base.internal_data = dummy_internal_data;
    d->base.quality = dummy_quality;
    d->base.plugin = dummy_plugin;
    return &d->base;
}

static void dummy_trans_release(pc_transport_plugin_t* plugin, pc_transport_t* trans) {
    (void)plugin;
    pc_lib_free(trans);
}

/* The two NULL hooks are allowed, as registration checks each hook before calling it. */
static pc_transport_plugin_t pc__dummy_plugin = {dummy_trans_create, dummy_trans_release, NULL, NULL,
                                                 PC_TR_NAME_DUMMY};

/* Returns the same static plugin on each call, so nobody may free it. */
pc_transport_plugin_t* pc_tr_dummy_trans_plugin(void) {
    return &pc__dummy_plugin;
}
