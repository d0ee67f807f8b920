/*
 * Runs a client from initialisation through connecting and disconnecting to clean-up, and keeps
 * its event handlers and outgoing requests. A magic number marks an initialised client, and the
 * state under state_mutex decides which calls are accepted. Network work goes to the transport
 * made by the configured plugin, which may report back from its own thread, so the state and
 * request locks are let go before it is called. A request is queued before it is sent, and
 * handlers removed while an event is being delivered are freed only afterwards.
 */
#include <stdlib.h>
#include <string.h>

#include <jansson.h>

#include "pc_pomelo_i.h"

static const pc_client_config_t pc__default_config = PC_CONFIG_DEFAULT;
/* Shared by all clients, so handler ids differ between clients too. */
static int pc__handler_id_seq = 0;

size_t pc_client_size(void) {
    return sizeof(pc_client_t);
}

static int pc__is_inited(const pc_client_t* client) {
    /* Read before pc_client_init has written anything, so the caller must hand over zeroed
       storage: leftover bytes equal to the magic number would make it look initialised. */
    return client->magic_num == PC_CLIENT_MAGIC;
}

static int pc__get_state(pc_client_t* client) {
    pc_mutex_lock(&client->state_mutex);
    int state = client->state;
    pc_mutex_unlock(&client->state_mutex);
    return state;
}

static void pc__set_state(pc_client_t* client, int state) {
    pc_mutex_lock(&client->state_mutex);
    client->state = state;
    pc_mutex_unlock(&client->state_mutex);
}

int pc_client_init(pc_client_t* client, void* ex_data, const pc_client_config_t* config) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_init - client is null");
        return PC_RC_INVALID_ARG;
    }
    /* Success here means nothing was changed: a new ex_data or config passed in is ignored. */
    if (pc__is_inited(client)) {
        pc_lib_log(PC_LOG_INFO, "pc_client_init - client has already inited");
        return PC_RC_OK;
    }
    memset(client, 0, sizeof(*client));
    client->config = config ? *config : pc__default_config;

    /* Looked up before any mutex exists, so this early return has nothing to destroy. */
    pc_transport_plugin_t* plugin = pc__get_transport_plugin(client->config.transport_name);
    if (!plugin) {
        pc_lib_log(PC_LOG_ERROR,
                   "pc_client_init - no registered transport plugin found, transport plugin: %d",
                   client->config.transport_name);
        return PC_RC_NO_TRANS;
    }
    /* The transport may report back from its own thread as soon as it runs, so the
     * client's locks and queues are ready before it starts. */
    pc_mutex_init(&client->state_mutex);
    pc_mutex_init(&client->handler_mutex);
    pc_mutex_init(&client->notify_mutex);
    pc_mutex_init(&client->req_mutex);
    pc_mutex_init(&client->event_mutex);
    client->ex_data = ex_data;
    QUEUE_INIT(&client->ev_handlers);
    QUEUE_INIT(&client->notify_queue);
    QUEUE_INIT(&client->req_queue);
    QUEUE_INIT(&client->pending_ev_queue);
    client->seq_num = 0;
    /* Starts at 1 because 0 is PC_NOTIFY_PUSH_REQ_ID. */
    client->req_id_seq = 1;
    for (int i = 0; i < PC_PRE_ALLOC_NOTIFY_SLOT_COUNT; ++i) {
        QUEUE_INIT(&client->notifies[i].base.queue);
        /* The type carries both the kind of record and the pool bit. The busy bit is clear, so
           every slot starts idle. */
        client->notifies[i].base.type = PC_REQ_TYPE_NOTIFY | PC_PRE_ALLOC;
    }
    for (int i = 0; i < PC_PRE_ALLOC_REQUEST_SLOT_COUNT; ++i) {
        QUEUE_INIT(&client->requests[i].base.queue);
        client->requests[i].base.type = PC_REQ_TYPE_REQUEST | PC_PRE_ALLOC;
    }
    if (client->config.enable_polling) {
        for (int i = 0; i < PC_PRE_ALLOC_EVENT_SLOT_COUNT; ++i) {
            QUEUE_INIT(&client->pending_events[i].queue);
            client->pending_events[i].type = PC_PRE_ALLOC;
        }
    }
    /* Set before the transport is created, so that a report from its thread finds a valid state
       and is not overwritten later. */
    client->state = PC_ST_INITED;

    pc_transport_t* trans = plugin->transport_create(plugin);
    if (!trans) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_init - create transport error");
        goto fail;
    }
    client->trans = trans;
    if (trans->init(trans, client)) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_init - init transport error");
        /* Cleared before the release so the client does not keep a pointer to a released
           transport. */
        client->trans = NULL;
        plugin->transport_release(plugin, trans);
        goto fail;
    }
    /* Comes last: until the magic number is set, the other public calls treat the client as not
       initialised. */
    client->magic_num = PC_CLIENT_MAGIC;
    pc_lib_log(PC_LOG_INFO, "pc_client_init - init ok");
    return PC_RC_OK;

/* Undoes the mutexes and zeroes the client, so the same storage can be passed to pc_client_init
   again. The caller gets PC_RC_ERROR whatever code the transport gave. */
fail:
    pc_mutex_destroy(&client->state_mutex);
    pc_mutex_destroy(&client->handler_mutex);
    pc_mutex_destroy(&client->notify_mutex);
    pc_mutex_destroy(&client->req_mutex);
    pc_mutex_destroy(&client->event_mutex);
    memset(client, 0, sizeof(*client));
    return PC_RC_ERROR;
}

int pc_client_connect(pc_client_t* client, const char* host, int port, const char* handshake_opts,
                      const unsigned char* key) {
    if (!client || !host || port < 0 || port > 65535) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_connect - invalid args");
        return PC_RC_INVALID_ARG;
    }
    if (!pc__is_inited(client)) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_connect - invalid state, state: %s",
                   pc_client_state_str(PC_ST_NOT_INITED));
        return PC_RC_INVALID_STATE;
    }
    /* Polled before the state is read, so any state change made by a handler here counts in the
       switch below. */
    if (client->config.enable_polling) pc_client_poll(client);

    pc_mutex_lock(&client->state_mutex);
    int state = client->state;
    switch (state) {
        case PC_ST_INITED: {
            /* Changed while still locked, so a second thread that connects now sees
               PC_ST_CONNECTING and does not start the transport twice. The unlock comes before the
               transport call, so its thread can take the state lock meanwhile. */
            client->state = PC_ST_CONNECTING;
            pc_mutex_unlock(&client->state_mutex);
            int ret = client->trans->connect(client->trans, host, port, handshake_opts, key);
            if (ret) {
                pc_lib_log(PC_LOG_ERROR, "pc_client_connect - transport connect error, rc: %s",
                           pc_client_rc_str(ret));
                /* Back to the starting state, so the caller may try again. */
                pc__set_state(client, PC_ST_INITED);
                return ret;
            }
            return PC_RC_OK;
        }
        /* Not an error, but the host and port just given are ignored; going to another server
           needs a disconnect first. */
        case PC_ST_CONNECTING:
        case PC_ST_CONNECTED:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_INFO, "pc_client_connect - client already connecting or connected");
            return PC_RC_OK;
        case PC_ST_NOT_INITED:
        /* A new link cannot start until the old one has finished closing and the state has changed
           again. */
        case PC_ST_DISCONNECTING:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_ERROR, "pc_client_connect - invalid state, state: %s",
                       pc_client_state_str(state));
            return PC_RC_INVALID_STATE;
        default:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_ERROR, "pc_client_connect - unknown client state found, state: %d", state);
            return PC_RC_ERROR;
    }
}

int pc_client_disconnect(pc_client_t* client) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_disconnect - client is null");
        return PC_RC_INVALID_ARG;
    }
    if (!pc__is_inited(client)) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_disconnect - invalid state, state: %s",
                   pc_client_state_str(PC_ST_NOT_INITED));
        return PC_RC_INVALID_STATE;
    }
    if (client->config.enable_polling) pc_client_poll(client);

    pc_mutex_lock(&client->state_mutex);
    int state = client->state;
    switch (state) {
        case PC_ST_DISCONNECTING:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_INFO, "pc_client_disconnect - client is already disconnecting");
            return PC_RC_OK;
        case PC_ST_CONNECTING:
        case PC_ST_CONNECTED: {
            /* The local copy still holds the earlier state. If the transport refuses, a connected
               client goes from disconnecting back to connected, and one still connecting goes back
               to connecting. */
            client->state = PC_ST_DISCONNECTING;
            pc_mutex_unlock(&client->state_mutex);
            int ret = client->trans->disconnect(client->trans);
            if (ret) {
                pc_lib_log(PC_LOG_ERROR, "pc_client_disconnect - transport disconnect error: %s",
                           pc_client_rc_str(ret));
                pc__set_state(client, state);
                return ret;
            }
            return PC_RC_OK;
        }
        case PC_ST_NOT_INITED:
        /* A client with no link gets an error here, whereas a repeated disconnect during closing
           returns PC_RC_OK. */
        case PC_ST_INITED:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_ERROR, "pc_client_disconnect - invalid state, state: %s",
                       pc_client_state_str(state));
            return PC_RC_INVALID_STATE;
        default:
            pc_mutex_unlock(&client->state_mutex);
            pc_lib_log(PC_LOG_ERROR, "pc_client_disconnect - unknown client state found, %d", state);
            return PC_RC_ERROR;
    }
}

static void pc__handler_free(pc_ev_handler_t* handler) {
    /* The destructor is optional. It runs first because the record holds the pointer it needs. */
    if (handler->destructor) handler->destructor(handler->ex_data);
    pc_lib_free(handler);
}

int pc_client_cleanup(pc_client_t* client) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_cleanup - client is null");
        return PC_RC_INVALID_ARG;
    }
    if (!pc__is_inited(client)) {
        pc_lib_log(PC_LOG_INFO, "pc_client_cleanup - client has not been inited");
        return PC_RC_OK;
    }
    /* Other threads wait on the handler mutex while handlers run, so a walk seen here is
     * this thread's own: clean-up from inside a handler would free what the walk uses. */
    pc_mutex_lock(&client->handler_mutex);
    int in_handler = client->handler_walks > 0;
    pc_mutex_unlock(&client->handler_mutex);
    if (in_handler) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_cleanup - can not cleanup a client in its callback");
        return PC_RC_INVALID_THREAD;
    }
    /* The transport stops before anything it could report to is torn down. If it refuses, the
       client is left whole and clean-up can be called again. */
    int ret = client->trans->cleanup(client->trans);
    if (ret) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_cleanup - transport cleanup error: %s", pc_client_rc_str(ret));
        return ret;
    }
    /* Fetched before the release, since the plugin is reached through the transport. */
    pc_transport_plugin_t* plugin = client->trans->plugin(client->trans);
    plugin->transport_release(plugin, client->trans);
    client->trans = NULL;

    /* Done while the handlers are still registered, so events handed out by this last poll can
       reach them. */
    if (client->config.enable_polling) pc_client_poll(client);

    pc_mutex_lock(&client->handler_mutex);
    /* Destructors run here with the handler mutex held and the transport already gone. */
    while (!QUEUE_EMPTY(&client->ev_handlers)) {
        QUEUE* q = QUEUE_HEAD(&client->ev_handlers);
        QUEUE_REMOVE(q);
        pc__handler_free(QUEUE_DATA(q, pc_ev_handler_t, queue));
    }
    pc_mutex_unlock(&client->handler_mutex);

    /* Destroying a mutex in use is undefined, so no other thread may be inside a call on this
       client by now. */
    pc_mutex_destroy(&client->state_mutex);
    pc_mutex_destroy(&client->handler_mutex);
    pc_mutex_destroy(&client->notify_mutex);
    pc_mutex_destroy(&client->req_mutex);
    pc_mutex_destroy(&client->event_mutex);
    client->seq_num = 0;
    client->req_id_seq = 1;
    /* Later calls are refused from here on, and the storage can be initialised afresh. */
    client->magic_num = 0;
    client->state = PC_ST_NOT_INITED;
    return PC_RC_OK;
}

int pc_client_state(pc_client_t* client) {
    if (!client) {
        pc_lib_log(PC_LOG_DEBUG, "pc_client_state - client is null");
        return PC_ST_UNKNOWN;
    }
    /* The state mutex exists only in an initialised client, so the magic number is checked before
       locking. */
    if (!pc__is_inited(client)) return PC_ST_NOT_INITED;
    return pc__get_state(client);
}

void* pc_client_ex_data(const pc_client_t* client) {
    /* Does not check the magic number: clean-up leaves this field alone, so the old pointer is
       still returned afterwards. */
    return client ? client->ex_data : NULL;
}

const pc_client_config_t* pc_client_config(const pc_client_t* client) {
    return client ? &client->config : NULL;
}

int pc_client_conn_quality(pc_client_t* client) {
    if (!client || !pc__is_inited(client)) return PC_RC_INVALID_ARG;
    return client->trans->quality(client->trans);
}

void* pc_client_trans_data(pc_client_t* client) {
    if (!client || !pc__is_inited(client)) return NULL;
    return client->trans->internal_data(client->trans);
}

int pc_client_add_ev_handler(pc_client_t* client, pc_event_cb_t cb, void* ex_data,
                             pc_event_destructor_t destructor) {
    /* On this failure the destructor is not called, so ex_data stays with the caller. */
    if (!client || !cb || !pc__is_inited(client)) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_add_ev_handler - invalid args");
        return PC_EV_INVALID_HANDLER_ID;
    }
    pc_ev_handler_t* handler = (pc_ev_handler_t*)pc_lib_malloc(sizeof(pc_ev_handler_t));
    memset(handler, 0, sizeof(*handler));
    QUEUE_INIT(&handler->queue);
    handler->ex_data = ex_data;
    handler->destructor = destructor;
    handler->cb = cb;
    pc_mutex_lock(&client->handler_mutex);
    /* Atomic because the mutex held here belongs to one client while the counter serves them all. */
    handler->handler_id = __atomic_fetch_add(&pc__handler_id_seq, 1, __ATOMIC_RELAXED);
    QUEUE_INSERT_TAIL(&client->ev_handlers, &handler->queue);
    pc_mutex_unlock(&client->handler_mutex);
    pc_lib_log(PC_LOG_INFO, "pc_client_add_ev_handler - add event handler, handler id: %d",
               handler->handler_id);
    return handler->handler_id;
}

int pc_client_rm_ev_handler(pc_client_t* client, int handler_id) {
    if (!client || !pc__is_inited(client)) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_rm_ev_handler - invalid args");
        return PC_RC_INVALID_ARG;
    }
    QUEUE* q;
    pc_mutex_lock(&client->handler_mutex);
    QUEUE_FOREACH(q, &client->ev_handlers) {
        pc_ev_handler_t* handler = QUEUE_DATA(q, pc_ev_handler_t, queue);
        /* A handler already marked as removed counts as gone, so removing it twice ends in the
           warning below. */
        if (handler->handler_id != handler_id || handler->removed) continue;
        pc_lib_log(PC_LOG_INFO, "pc_client_rm_ev_handler - rm handler, handler_id: %d", handler_id);
        /* The recursive mutex lets only the walking thread get here during a walk. That walk still
           needs the entry's link to go on, so the entry is just marked and pc__walk_handlers frees
           it later. */
        if (client->handler_walks > 0) {
            handler->removed = 1;
        } else {
            QUEUE_REMOVE(q);
            /* The loop must not go on after this, as its next step would read the freed link;
               hence the return below. */
            pc__handler_free(handler);
        }
        pc_mutex_unlock(&client->handler_mutex);
        return PC_RC_OK;
    }
    pc_mutex_unlock(&client->handler_mutex);
    pc_lib_log(PC_LOG_WARN, "pc_client_rm_ev_handler - no matched event handler found, handler id: %d",
               handler_id);
    /* An unknown id gives the same result as a removal; only the log tells them apart. */
    return PC_RC_OK;
}

/* Calls every handler in registration order; handlers added meanwhile wait for the next
 * event and handlers removed meanwhile are skipped and freed after the walk. */
void pc__walk_handlers(pc_client_t* client, int ev_type, const char* arg1, const char* arg2) {
    pc_mutex_lock(&client->handler_mutex);
    /* A count rather than a flag, because a handler may raise another event on this thread. The
       inner walk then goes from 2 to 1 and frees nothing, and the outer one reaches 0 and cleans
       up. */
    client->handler_walks++;
    /* The tail at the start marks the end of this walk: with A and B registered, a handler C added
       by A is not called. In an empty list the head points to itself and the loop does not run. */
    QUEUE* last = client->ev_handlers.prev;
    QUEUE* q = QUEUE_HEAD(&client->ev_handlers);
    while (q != &client->ev_handlers) {
        pc_ev_handler_t* handler = QUEUE_DATA(q, pc_ev_handler_t, queue);
        if (!handler->removed) handler->cb(client, ev_type, handler->ex_data, arg1, arg2);
        if (q == last) break;
        /* Read after the callback, which works because entries are never unlinked during a walk. */
        q = q->next;
    }
    if (--client->handler_walks == 0) {
        q = QUEUE_HEAD(&client->ev_handlers);
        while (q != &client->ev_handlers) {
            /* Saved first, since q may be freed below. */
            QUEUE* next = q->next;
            pc_ev_handler_t* handler = QUEUE_DATA(q, pc_ev_handler_t, queue);
            if (handler->removed) {
                QUEUE_REMOVE(q);
                pc__handler_free(handler);
            }
            q = next;
        }
    }
    pc_mutex_unlock(&client->handler_mutex);
}

int pc_request_with_timeout(pc_client_t* client, const char* route, const char* msg, void* ex_data,
                            int timeout, pc_request_cb_t cb) {
    if (!client || !route || !msg || !cb) {
        pc_lib_log(PC_LOG_ERROR, "pc_request_with_timeout - invalid args");
        return PC_RC_INVALID_ARG;
    }
    int state = pc_client_state(client);
    /* Requests are taken while still connecting too. The state may change right after this check,
       so the result of send below still matters. */
    if (state != PC_ST_CONNECTING && state != PC_ST_CONNECTED) {
        pc_lib_log(PC_LOG_ERROR, "pc_request_with_timeout - invalid state, state: %s",
                   pc_client_state_str(state));
        return PC_RC_INVALID_STATE;
    }
    /* 1 and above pass, as does -1 for no limit; 0 or -5 is refused. */
    if (timeout <= 0 && timeout != PC_WITHOUT_TIMEOUT) {
        pc_lib_log(PC_LOG_ERROR, "pc_request_with_timeout - timeout value is invalid");
        return PC_RC_INVALID_ARG;
    }

    pc_request_t* req = NULL;
    pc_mutex_lock(&client->req_mutex);
    /* The first idle slot is marked busy under req_mutex, so two threads cannot take the same one. */
    for (int i = 0; i < PC_PRE_ALLOC_REQUEST_SLOT_COUNT; ++i) {
        if (PC_PRE_ALLOC_IS_IDLE(client->requests[i].base.type)) {
            req = &client->requests[i];
            PC_PRE_ALLOC_SET_BUSY(req->base.type);
            pc_lib_log(PC_LOG_DEBUG, "pc_request_with_timeout - use pre alloc request");
            break;
        }
    }
    if (!req) {
        pc_lib_log(PC_LOG_DEBUG, "pc_request_with_timeout - use dynamic alloc request");
        req = (pc_request_t*)pc_lib_malloc(sizeof(pc_request_t));
        memset(req, 0, sizeof(*req));
        /* Without the pool bit, the record is known as heap memory when it is released. */
        req->base.type = PC_REQ_TYPE_REQUEST;
    }
    QUEUE_INIT(&req->base.queue);
    /* Queued before the transport is called, so a reply that comes at once can find its record. */
    QUEUE_INSERT_TAIL(&client->req_queue, &req->base.queue);
    req->base.client = client;
    /* Copied because the record outlives this call and the caller's texts may not. */
    req->base.route = pc_lib_strdup(route);
    req->base.msg = pc_lib_strdup(msg);
    req->base.seq_num = client->seq_num++;
    req->base.timeout = timeout;
    req->base.ex_data = ex_data;
    /* Ids wrap round past the reserved values: after 0xFFFFFFFE the counter holds 0xFFFFFFFF, so
       the next request gets 1. */
    if (client->req_id_seq == PC_INVALID_REQ_ID || client->req_id_seq == 0) client->req_id_seq = 1;
    req->req_id = client->req_id_seq++;
    req->cb = cb;
    /* Taken under the lock, because once it is released the record may complete and be gone or
       reused. */
    unsigned int seq_num = req->base.seq_num;
    unsigned int req_id = req->req_id;
    pc_mutex_unlock(&client->req_mutex);

    /* The caller's texts, not the record's: the record may complete on the loop thread as
     * soon as the transport has it. */
    int ret = client->trans->send(client->trans, route, seq_num, msg, req_id, timeout);
    /* The record is looked up again by id rather than through req, which may no longer be valid.
       If it has already left the queue, nothing is released twice. The callback is not called
       here; the caller learns of the failure from the return value. */
    if (ret) {
        pc_lib_log(PC_LOG_ERROR, "pc_request_with_timeout - send to transport error, req id: %u, error: %s",
                   req_id, pc_client_rc_str(ret));
        pc_mutex_lock(&client->req_mutex);
        QUEUE* q;
        QUEUE_FOREACH(q, &client->req_queue) {
            pc_request_t* r = QUEUE_DATA(q, pc_request_t, base.queue);
            if (r->req_id == req_id) {
                QUEUE_REMOVE(q);
                pc__common_req_release(&r->base);
                break;
            }
        }
        pc_mutex_unlock(&client->req_mutex);
    }
    pc_lib_log(PC_LOG_INFO, "pc_request_with_timeout - add request to queue, req id: %u", req_id);
    return ret;
}

pc_client_t* pc_request_client(const pc_request_t* req) {
    return req ? req->base.client : NULL;
}
/* Points into the record, so a callback that wants to keep the text after the request is released
   has to copy it. The same goes for pc_request_msg. */
const char* pc_request_route(const pc_request_t* req) {
    return req ? req->base.route : NULL;
}
const char* pc_request_msg(const pc_request_t* req) {
    return req ? req->base.msg : NULL;
}
/* A null request reads as one without a time limit, -1. */
int pc_request_timeout(const pc_request_t* req) {
    return req ? req->base.timeout : PC_WITHOUT_TIMEOUT;
}
void* pc_request_ex_data(const pc_request_t* req) {
    return req ? req->base.ex_data : NULL;
}
