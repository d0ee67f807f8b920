/* The TCP transport's plugin record; the transport itself follows in the next change, so
 * until then creating one fails and clients report "create transport error". */
#include "pomelo_trans.h"

static pc_transport_t* tr_uv_tcp_create(pc_transport_plugin_t* plugin) {
    (void)plugin;
    return NULL;
}

static void tr_uv_tcp_release(pc_transport_plugin_t* plugin, pc_transport_t* trans) {
    (void)plugin;
    (void)trans;
}

static pc_transport_plugin_t pc__tcp_plugin = {tr_uv_tcp_create, tr_uv_tcp_release, NULL, NULL,
                                               PC_TR_NAME_UV_TCP};

pc_transport_plugin_t* pc_tr_uv_tcp_trans_plugin(void) {
    return &pc__tcp_plugin;
}
