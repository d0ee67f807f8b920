/* The TCP transport's plugin record and its message encoder and decoder. */
#include <string.h>

#include "tr_uv_tcp_i.h"

/* Lets jansson allocate through pc_lib_malloc, so strings from json_dumps can be released with
   pc_lib_free, as the encoders do. */
static void* tr_uv_tcp_json_malloc(size_t len) {
    return pc_lib_malloc(len);
}
static void tr_uv_tcp_json_free(void* p) {
    if (p) pc_lib_free(p);
}

/* Zeroes the transport, then fills two sets of pointers: the base operations called through
   pc_transport_t, and the hooks such as reset_fn and reconn_fn through which the connection code
   calls its own steps. */
static pc_transport_t* tr_uv_tcp_create(pc_transport_plugin_t* plugin) {
    (void)plugin;
    tr_uv_tcp_transport_t* tt = (tr_uv_tcp_transport_t*)pc_lib_malloc(sizeof(tr_uv_tcp_transport_t));
    memset(tt, 0, sizeof(*tt));
    tt->base.init = tr_uv_tcp_init;
    tt->base.connect = tr_uv_tcp_connect;
    tt->base.send = tr_uv_tcp_send;
    tt->base.disconnect = tr_uv_tcp_disconnect;
    tt->base.cleanup = tr_uv_tcp_cleanup;
    tt->base.internal_data = tr_uv_tcp_internal_data;
    tt->base.quality = tr_uv_tcp_quality;
    tt->base.plugin = tr_uv_tcp_plugin;
    tt->reset_fn = tcp__reset;
    tt->reconn_fn = tcp__reconn;
    tt->conn_done_cb = tcp__conn_done_cb;
    tt->write_async_cb = tcp__write_async_cb;
    tt->cleanup_async_cb = tcp__cleanup_async_cb;
    tt->on_tcp_read_cb = tcp__on_tcp_read_cb;
    tt->write_check_timeout_cb = tcp__write_check_timeout_cb;
    return &tt->base;
}

/* Frees the pointer that create returned, which is &tt->base; this relies on base being the first
   member of the transport. */
static void tr_uv_tcp_release(pc_transport_plugin_t* plugin, pc_transport_t* trans) {
    (void)plugin;
    pc_lib_free(trans);
}

/* JSON values of the library live on the library's allocator. */
static void tr_uv_tcp_on_register(pc_transport_plugin_t* plugin) {
    (void)plugin;
    /* The setting is global to jansson and has to be in place before any JSON value is made, or
       memory from one allocator would be freed by another. */
    json_set_alloc_funcs(tr_uv_tcp_json_malloc, tr_uv_tcp_json_free);
}

static void tr_uv_tcp_on_deregister(pc_transport_plugin_t* plugin) {
    (void)plugin;
}

static pc_transport_plugin_t pc__tcp_plugin = {tr_uv_tcp_create, tr_uv_tcp_release, tr_uv_tcp_on_register,
                                               tr_uv_tcp_on_deregister, PC_TR_NAME_UV_TCP};

pc_transport_plugin_t* pc_tr_uv_tcp_trans_plugin(void) {
    return &pc__tcp_plugin;
}

pc_transport_plugin_t* tr_uv_tcp_plugin(pc_transport_t* trans) {
    (void)trans;
    return &pc__tcp_plugin;
}

/* Outgoing messages use route_to_code and client_protos. The lock keeps a handshake from replacing
   and releasing them during the encoding. */
pc_buf_t tr_uv_tcp_msg_encode(tr_uv_tcp_transport_t* tt, const pc_msg_t* msg) {
    pc_mutex_lock(&tt->dict_mutex);
    pc_buf_t buf = pc_default_msg_encode(tt->route_to_code, tt->client_protos, msg);
    pc_mutex_unlock(&tt->dict_mutex);
    return buf;
}

/* Incoming messages use the opposite pair, code_to_route and server_protos, under the same lock. */
pc_msg_t tr_uv_tcp_msg_decode(tr_uv_tcp_transport_t* tt, const pc_buf_t* buf) {
    pc_mutex_lock(&tt->dict_mutex);
    pc_msg_t msg = pc_default_msg_decode(tt->code_to_route, tt->server_protos, buf);
    pc_mutex_unlock(&tt->dict_mutex);
    return msg;
}
