/*
 * Keeps the table of transport plugins and carries what a transport reports back to the client's
 * handlers and callbacks. A report enters through pc_client_fire_event, pc_trans_sent or
 * pc_trans_resp. Without polling it goes straight to the matching double-underscore function on
 * the calling thread; with polling it becomes an event on pending_ev_queue, and pc_client_poll
 * later delivers it through that same function on the polling thread. Sent and response reports
 * are matched by number to a record waiting in the client's notify or request queue, which is
 * unlinked, called back and then released.
 */
#include <string.h>

#include "pc_pomelo_i.h"

#define PC_TRANSPORT_PLUGIN_SLOT_COUNT 8

/* Indexed directly by transport_name, so valid names run from 0 to 7; an empty slot is NULL.
   Access goes through pc__repo_mutex. */
static pc_transport_plugin_t* pc__transport_plugin_repo[PC_TRANSPORT_PLUGIN_SLOT_COUNT];
static pthread_mutex_t pc__repo_mutex = PTHREAD_MUTEX_INITIALIZER;

void pc__walk_handlers(pc_client_t* client, int ev_type, const char* arg1, const char* arg2);

/* Stores the pointer itself, not a copy, so the plugin must stay alive while it is registered.
   Registering under a name already taken replaces the earlier plugin. */
int pc_transport_plugin_register(pc_transport_plugin_t* plugin) {
    if (!plugin || plugin->transport_name < 0 || plugin->transport_name >= PC_TRANSPORT_PLUGIN_SLOT_COUNT ||
        !plugin->transport_create || !plugin->transport_release)
        return PC_RC_INVALID_ARG;
    pthread_mutex_lock(&pc__repo_mutex);
    pc_transport_plugin_t* old = pc__transport_plugin_repo[plugin->transport_name];
    /* The old plugin is told before the new one takes its slot. Both hooks run with the repository
       mutex held, so they must not call register, deregister or the lookup. */
    if (old && old->on_deregister) old->on_deregister(old);
    pc__transport_plugin_repo[plugin->transport_name] = plugin;
    if (plugin->on_register) plugin->on_register(plugin);
    pthread_mutex_unlock(&pc__repo_mutex);
    return PC_RC_OK;
}

/* An empty slot is not an error: the result is still PC_RC_OK, and only a name out of range is
   refused. */
int pc_transport_plugin_deregister(int transport_name) {
    if (transport_name < 0 || transport_name >= PC_TRANSPORT_PLUGIN_SLOT_COUNT) return PC_RC_INVALID_ARG;
    pthread_mutex_lock(&pc__repo_mutex);
    pc_transport_plugin_t* old = pc__transport_plugin_repo[transport_name];
    if (old && old->on_deregister) old->on_deregister(old);
    pc__transport_plugin_repo[transport_name] = NULL;
    pthread_mutex_unlock(&pc__repo_mutex);
    return PC_RC_OK;
}

/* Gives NULL both for a name out of range and for an empty slot. The lock covers the table read
   alone, not the later use of the plugin. */
pc_transport_plugin_t* pc__get_transport_plugin(int transport_name) {
    if (transport_name < 0 || transport_name >= PC_TRANSPORT_PLUGIN_SLOT_COUNT) return NULL;
    pthread_mutex_lock(&pc__repo_mutex);
    pc_transport_plugin_t* plugin = pc__transport_plugin_repo[transport_name];
    pthread_mutex_unlock(&pc__repo_mutex);
    return plugin;
}

/* Callers hold the mutex of the queue the record came from, because marking a slot idle makes it
   available for reuse. */
void pc__common_req_release(pc_common_req_t* req) {
    if (req->route) pc_lib_free((void*)req->route);
    if (req->msg) pc_lib_free(req->msg);
    /* A slot outlives this call, so its pointers are cleared to keep a later release from freeing
       the same strings again. */
    req->route = NULL;
    req->msg = NULL;
    /* The base is the first member of both notify and request records, so freeing its address
       frees the whole allocated record. */
    if (PC_IS_PRE_ALLOC(req->type))
        PC_PRE_ALLOC_SET_IDLE(req->type);
    else
        pc_lib_free(req);
}

/* Takes a free event slot or allocates one; under the event mutex. */
static pc_event_t* pc__event_take(pc_client_t* client) {
    for (int i = 0; i < PC_PRE_ALLOC_EVENT_SLOT_COUNT; ++i) {
        pc_event_t* ev = &client->pending_events[i];
        if (PC_PRE_ALLOC_IS_IDLE(ev->type)) {
            /* Assigning rather than OR-ing wipes the kind bits of the slot's previous event; the
               caller then ORs in the new kind and so keeps the pre-allocated mark. */
            ev->type = PC_PRE_ALLOC | PC_PRE_ALLOC_ST_BUSY;
            return ev;
        }
    }
    pc_event_t* ev = (pc_event_t*)pc_lib_malloc(sizeof(pc_event_t));
    /* A zeroed type carries no pre-allocated mark, which is how pc__event_release knows to free
       this record instead of recycling it. */
    memset(ev, 0, sizeof(*ev));
    return ev;
}

/* Inserting at the tail while polling takes from the head delivers events in the order they were
   reported. The caller holds the event mutex. */
static void pc__event_queue(pc_client_t* client, pc_event_t* ev) {
    QUEUE_INIT(&ev->queue);
    QUEUE_INSERT_TAIL(&client->pending_ev_queue, &ev->queue);
}

/* Does not touch the strings an event carries, so they must be freed first. For a slot, the plain
   PC_PRE_ALLOC value drops both the busy state and the kind bits. */
static void pc__event_release(pc_event_t* ev) {
    if (PC_IS_PRE_ALLOC(ev->type))
        ev->type = PC_PRE_ALLOC;
    else
        pc_lib_free(ev);
}

/* Checks the arguments before anything is queued or delivered; a refused event is logged and
   dropped, with no result for the caller. */
void pc_client_fire_event(pc_client_t* client, int ev_type, const char* arg1, const char* arg2) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_fire_event - client is null");
        return;
    }
    if (ev_type < 0 || ev_type >= PC_EV_COUNT) {
        pc_lib_log(PC_LOG_ERROR, "pc__transport_fire_event - error event type");
        return;
    }
    if (ev_type == PC_EV_USER_DEFINED_PUSH && (!arg1 || !arg2)) {
        pc_lib_log(PC_LOG_ERROR, "pc__transport_fire_event - push msg but without a route or msg");
        return;
    }
    /* These events must carry a reason in arg1; arg2 may be absent. */
    if ((ev_type == PC_EV_CONNECT_ERROR || ev_type == PC_EV_CONNECT_FAILED ||
         ev_type == PC_EV_UNEXPECTED_DISCONNECT || ev_type == PC_EV_PROTO_ERROR) &&
        !arg1) {
        pc_lib_log(PC_LOG_ERROR, "pc__transport_fire_event - event should be with a reason description");
        return;
    }
    if (client->config.enable_polling) {
        pc_lib_log(PC_LOG_DEBUG, "pc__trans_fire_event - add pending event: %s", pc_client_ev_str(ev_type));
        pc_mutex_lock(&client->event_mutex);
        pc_event_t* ev = pc__event_take(client);
        ev->type |= PC_EV_TYPE_NET_EVENT;
        ev->data.ev.ev_type = ev_type;
        /* The caller's strings need not last until the next poll, so the event owns copies, which
           pc_client_poll frees after delivery. */
        ev->data.ev.arg1 = pc_lib_strdup(arg1);
        ev->data.ev.arg2 = pc_lib_strdup(arg2);
        pc__event_queue(client, ev);
        pc_mutex_unlock(&client->event_mutex);
        return;
    }
    pc__trans_fire_event(client, ev_type, arg1, arg2);
}

/* Updates the connection state first and walks the handlers afterwards, so a handler that reads
   the state sees the one that belongs to its event. */
void pc__trans_fire_event(pc_client_t* client, int ev_type, const char* arg1, const char* arg2) {
    pc_lib_log(PC_LOG_INFO, "pc__trans_fire_event - fire event: %s, arg1: %s, arg2: %s",
               pc_client_ev_str(ev_type), arg1 ? arg1 : "", arg2 ? arg2 : "");
    pc_mutex_lock(&client->state_mutex);
    switch (ev_type) {
        case PC_EV_CONNECTED:
            client->state = PC_ST_CONNECTED;
            break;
        case PC_EV_CONNECT_FAILED:
        case PC_EV_DISCONNECT:
        case PC_EV_KICKED_BY_SERVER:
            client->state = PC_ST_INITED;
            break;
        case PC_EV_UNEXPECTED_DISCONNECT:
        case PC_EV_PROTO_ERROR:
            /* These two losses lead back to connecting rather than to the initial state, unlike a
               failed connect, a disconnect or a kick. */
            client->state = PC_ST_CONNECTING;
            break;
        /* Other events, PC_EV_CONNECT_ERROR and pushes among them, leave the state as it was. */
        default:
            break;
    }
    /* Released before the walk so that handlers do not run under the state mutex. */
    pc_mutex_unlock(&client->state_mutex);
    pc__walk_handlers(client, ev_type, arg1, arg2);
}

void pc_trans_sent(pc_client_t* client, unsigned int seq_num, int rc) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_trans_sent - client is null");
        return;
    }
    if (client->config.enable_polling) {
        pc_lib_log(PC_LOG_DEBUG, "pc__trans_sent - add pending sent event, seq_num: %u, rc: %s", seq_num,
                   pc_client_rc_str(rc));
        pc_mutex_lock(&client->event_mutex);
        pc_event_t* ev = pc__event_take(client);
        ev->type |= PC_EV_TYPE_NOTIFY_SENT;
        ev->data.notify.seq_num = seq_num;
        ev->data.notify.rc = rc;
        pc__event_queue(client, ev);
        pc_mutex_unlock(&client->event_mutex);
        return;
    }
    pc__trans_sent(client, seq_num, rc);
}

/* Finds the waiting notify by seq_num and unlinks it under the mutex, so a second report with the
   same number finds nothing and is only logged. */
void pc__trans_sent(pc_client_t* client, unsigned int seq_num, int rc) {
    QUEUE* q;
    pc_notify_t* notify = NULL;
    pc_mutex_lock(&client->notify_mutex);
    QUEUE_FOREACH(q, &client->notify_queue) {
        pc_notify_t* n = QUEUE_DATA(q, pc_notify_t, base.queue);
        if (n->base.seq_num == seq_num) {
            notify = n;
            /* The loop must stop right after this: QUEUE_REMOVE links the element to itself, so
               going on to its next would return the same element forever. */
            QUEUE_REMOVE(q);
            break;
        }
    }
    pc_mutex_unlock(&client->notify_mutex);
    if (!notify) {
        pc_lib_log(PC_LOG_ERROR,
                   "pc__trans_sent - no pending notify found when transport has sent it, seq num: %u",
                   seq_num);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "pc__trans_sent - fire sent event, seq_num: %u, rc: %s", seq_num,
               pc_client_rc_str(rc));
    /* Runs without the notify mutex, the record being already off the queue. The record is
       released right afterwards, so the callback must not keep the pointer. */
    if (notify->cb) notify->cb(notify, rc);
    pc_mutex_lock(&client->notify_mutex);
    pc__common_req_release(&notify->base);
    pc_mutex_unlock(&client->notify_mutex);
}

void pc_trans_resp(pc_client_t* client, unsigned int req_id, int rc, const char* resp) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_trans_resp - client is null");
        return;
    }
    if (client->config.enable_polling) {
        pc_lib_log(PC_LOG_DEBUG, "pc__trans_resp - add pending resp event, req_id: %u, rc: %s", req_id,
                   pc_client_rc_str(rc));
        pc_mutex_lock(&client->event_mutex);
        pc_event_t* ev = pc__event_take(client);
        ev->type |= PC_EV_TYPE_RESP;
        ev->data.req.req_id = req_id;
        ev->data.req.rc = rc;
        /* The response text is copied for the same reason as the event strings: it is read only
           when the client polls. */
        ev->data.req.resp = pc_lib_strdup(resp);
        pc__event_queue(client, ev);
        pc_mutex_unlock(&client->event_mutex);
        return;
    }
    pc__trans_resp(client, req_id, rc, resp);
}

/* Works as pc__trans_sent does, but on the request queue and by req_id. The request leaves the
   queue before its callback runs, so one response completes it once. */
void pc__trans_resp(pc_client_t* client, unsigned int req_id, int rc, const char* resp) {
    QUEUE* q;
    pc_request_t* req = NULL;
    pc_mutex_lock(&client->req_mutex);
    QUEUE_FOREACH(q, &client->req_queue) {
        pc_request_t* r = QUEUE_DATA(q, pc_request_t, base.queue);
        if (r->req_id == req_id) {
            req = r;
            QUEUE_REMOVE(q);
            break;
        }
    }
    pc_mutex_unlock(&client->req_mutex);
    if (!req) {
        pc_lib_log(PC_LOG_ERROR, "pc__trans_resp - no pending request found when get a response, req id: %u",
                   req_id);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "pc__trans_resp - fire resp event, req_id: %u, rc: %s", req_id,
               pc_client_rc_str(rc));
    req->cb(req, rc, resp);
    /* The callback ran unlocked; the mutex is taken again because the release may hand a
       pre-allocated slot back for reuse. */
    pc_mutex_lock(&client->req_mutex);
    pc__common_req_release(&req->base);
    pc_mutex_unlock(&client->req_mutex);
}

/* Drains the pending events on the calling thread. A client without polling gets PC_RC_ERROR,
   since its events were delivered directly; an empty queue gives PC_RC_OK. */
int pc_client_poll(pc_client_t* client) {
    if (!client) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_poll - client is null");
        return PC_RC_INVALID_ARG;
    }
    if (!client->config.enable_polling) {
        pc_lib_log(PC_LOG_ERROR, "pc_client_poll - client did not enable polling");
        return PC_RC_ERROR;
    }
    pc_mutex_lock(&client->event_mutex);
    while (!QUEUE_EMPTY(&client->pending_ev_queue)) {
        QUEUE* q = QUEUE_HEAD(&client->pending_ev_queue);
        /* Unlinked before delivery, so the record is off the list by the time pc__event_release
           recycles or frees it. */
        QUEUE_REMOVE(q);
        pc_event_t* ev = QUEUE_DATA(q, pc_event_t, queue);
        /* The kind bit decides which member of the data union is valid, so it has to be tested
           before any of them is read. */
        if (PC_EV_IS_NET_EVENT(ev->type)) {
            pc_lib_log(PC_LOG_DEBUG, "pc__handle_event - fire pending trans event: %s, arg1: %s",
                       pc_client_ev_str(ev->data.ev.ev_type), ev->data.ev.arg1 ? ev->data.ev.arg1 : "");
            pc__trans_fire_event(client, ev->data.ev.ev_type, ev->data.ev.arg1, ev->data.ev.arg2);
            if (ev->data.ev.arg1) pc_lib_free(ev->data.ev.arg1);
            if (ev->data.ev.arg2) pc_lib_free(ev->data.ev.arg2);
        } else if (PC_EV_IS_NOTIFY_SENT(ev->type)) {
            pc_lib_log(PC_LOG_DEBUG, "pc__handle_event - fire pending trans sent, seq_num: %u, rc: %s",
                       ev->data.notify.seq_num, pc_client_rc_str(ev->data.notify.rc));
            pc__trans_sent(client, ev->data.notify.seq_num, ev->data.notify.rc);
        } else if (PC_EV_IS_RESP(ev->type)) {
            pc_lib_log(PC_LOG_DEBUG, "pc__handle_event - fire pending trans resp, req_id: %u, rc: %s",
                       ev->data.req.req_id, pc_client_rc_str(ev->data.req.rc));
            pc__trans_resp(client, ev->data.req.req_id, ev->data.req.rc, ev->data.req.resp);
            if (ev->data.req.resp) pc_lib_free(ev->data.req.resp);
        }
        pc__event_release(ev);
    }
    pc_mutex_unlock(&client->event_mutex);
    return PC_RC_OK;
}
