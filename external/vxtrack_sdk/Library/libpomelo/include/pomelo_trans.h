/* Pomelo client library: the transport interface and the registry of transport plugins. */
#ifndef POMELO_TRANS_H
#define POMELO_TRANS_H

#include "pomelo.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct pc_transport_s pc_transport_t;
typedef struct pc_transport_plugin_s pc_transport_plugin_t;

/* One link's operations, each given the transport itself. A client creates it through the plugin,
   calls init, then connect, send and disconnect as needed, and finally cleanup before the plugin
   releases it. */
struct pc_transport_s {
    /* A non-zero result makes pc_client_init release the transport without calling cleanup, so a
       failing init has to undo its own work. */
    int (*init)(pc_transport_t* trans, pc_client_t* client);
    int (*connect)(pc_transport_t* trans, const char* host, int port, const char* handshake_opts,
                   const unsigned char* key);
    /* The texts belong to the caller of pc_request_with_timeout and may go once that returns, so a
       transport that sends later needs its own copies. */
    int (*send)(pc_transport_t* trans, const char* route, unsigned int seq_num, const char* msg,
                unsigned int req_id, int timeout);
    int (*disconnect)(pc_transport_t* trans);
    int (*cleanup)(pc_transport_t* trans);
    void* (*internal_data)(pc_transport_t* trans);
    int (*quality)(pc_transport_t* trans);
    /* Lets clean-up find the plugin that has to release this transport. */
    pc_transport_plugin_t* (*plugin)(pc_transport_t* trans);
};

struct pc_transport_plugin_s {
    pc_transport_t* (*transport_create)(pc_transport_plugin_t* plugin);
    void (*transport_release)(pc_transport_plugin_t* plugin, pc_transport_t* trans);
    void (*on_register)(pc_transport_plugin_t* plugin);
    void (*on_deregister)(pc_transport_plugin_t* plugin);
    int transport_name;
};

int pc_transport_plugin_register(pc_transport_plugin_t* plugin);
int pc_transport_plugin_deregister(int transport_name);
pc_transport_plugin_t* pc__get_transport_plugin(int transport_name);

pc_transport_plugin_t* pc_tr_dummy_trans_plugin(void);
pc_transport_plugin_t* pc_tr_uv_tcp_trans_plugin(void);

/* Reports of a transport to its client. */
void pc_client_fire_event(pc_client_t* client, int ev_type, const char* arg1, const char* arg2);
void pc_trans_sent(pc_client_t* client, unsigned int seq_num, int rc);
void pc_trans_resp(pc_client_t* client, unsigned int req_id, int rc, const char* resp);

#ifdef __cplusplus
}
#endif

#endif
