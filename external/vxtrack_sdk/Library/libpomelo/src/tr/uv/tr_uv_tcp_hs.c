/* The handshake of the TCP transport: request, enciphered response, dictionary and protos,
 * and the handshake cache kept through the client's local-storage callback. */
#include <openssl/evp.h>
#include <string.h>

#include "tr_uv_tcp_i.h"

/* Sends {"sys": {...}, "user": ...}. The versions are included when a dictionary or protos are
   known, from the cache or an earlier handshake; the response may then leave out the contents, and
   tcp__apply_handshake_sys keeps the known ones. */
void tcp__send_handshake(tr_uv_tcp_transport_t* tt) {
    json_t* root = json_object();
    json_t* sys = json_object();
    pc_mutex_lock(&tt->dict_mutex);
    if (tt->proto_ver) json_object_set(sys, "protoVersion", tt->proto_ver);
    if (tt->dict_ver) json_object_set(sys, "dictVersion", tt->dict_ver);
    pc_mutex_unlock(&tt->dict_mutex);
    json_object_set_new(sys, "type", json_string(pc_lib_platform_type));
    json_object_set_new(sys, "version", json_string(PC_HANDSHAKE_VERSION));
    /* root takes over the reference to sys, so releasing root below releases both. */
    json_object_set_new(root, "sys", sys);
    /* Clean-up releases handshake_opts under this lock. json_object_set takes a reference of its
       own, so the options outlive root. */
    pc_mutex_lock(&tt->wq_mutex);
    if (tt->handshake_opts) json_object_set(root, "user", tt->handshake_opts);
    pc_mutex_unlock(&tt->wq_mutex);
    char* text = json_dumps(root, JSON_COMPACT);
    json_decref(root);
    if (!text) {
        pc_lib_log(PC_LOG_ERROR, "tcp__send_handshake - serialize handshake failed");
        return;
    }
    /* pc_pkg_encode copies the text into the package, which is why it can be freed right after. */
    tcp__queue_internal(tt, pc_pkg_encode(PC_PKG_HANDSHAKE, text, strlen(text)), 1);
    pc_lib_free(text);
}

/* The acknowledgement has no body: the package is just its 4-byte head. */
void tcp__send_handshake_ack(tr_uv_tcp_transport_t* tt) {
    pc_lib_log(PC_LOG_DEBUG, "tcp__send_handshake_ack - send handshake ack");
    tcp__queue_internal(tt, pc_pkg_encode(PC_PKG_HANDSHAKE_ACK, NULL, 0), 1);
}

/* Deciphers a response with AES-128 in ECB mode and strips the server's padding. Returns text with
   a terminating zero, to be freed with pc_lib_free, and its length in out_len; on failure it
   returns NULL and leaves out_len untouched. */
char* tcp__decipher_handshake(const unsigned char* key, const char* data, size_t len, size_t* out_len) {
    /* The cipher works on whole 16-byte blocks, and the upper bound keeps the length within the
       int that OpenSSL takes. */
    if (len == 0 || len % 16 != 0 || len > INT32_MAX - 32) return NULL;
    /* One block of room beyond the input, plus the terminating zero. */
    unsigned char* out = (unsigned char*)pc_lib_malloc(len + 16 + 1);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int n1 = 0, n2 = 0;
    /* OpenSSL's own padding is switched off because its check would reject a text that ends on a
       block boundary without padding. The padding is removed by hand below. */
    int ok = ctx && EVP_DecryptInit_ex(ctx, EVP_aes_128_ecb(), NULL, key, NULL) == 1 &&
             EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
             EVP_DecryptUpdate(ctx, out, &n1, (const unsigned char*)data, (int)len) == 1 &&
             EVP_DecryptFinal_ex(ctx, out + n1, &n2) == 1;
    if (ctx) EVP_CIPHER_CTX_free(ctx);
    if (!ok) {
        pc_lib_free(out);
        return NULL;
    }
    size_t n = (size_t)(n1 + n2);
    /* The server pads with n bytes of value n (1 to 15) and adds nothing to an aligned
     * text; a last byte of 0 or above 15 is text. */
    unsigned char pad = n > 0 ? out[n - 1] : 0;
    /* Cut only if all pad bytes agree: a 29-byte text arrives as 32 bytes ending in 03 03 03 and
       becomes 29 again. With an ending of 07 03 03 nothing is removed. */
    if (pad >= 1 && pad <= 15 && pad <= n) {
        size_t i = 1;
        while (i < pad && out[n - 1 - i] == pad) i++;
        if (i == pad) n -= pad;
    }
    out[n] = '\0';
    *out_len = n;
    return (char*)out;
}

/* Flags may come as true or as a nonzero integer; a missing value or any other type counts as
   false. */
static int tcp__truthy(const json_t* v) {
    return json_is_true(v) || (json_is_integer(v) && json_integer_value(v));
}

/* Puts value into the slot with a reference of its own; NULL empties the slot. The old value is
   released first, so value must be held by something besides the slot, as the parsed document does
   here. */
static void tcp__replace(json_t** slot, json_t* value) {
    if (*slot) json_decref(*slot);
    *slot = value ? json_incref(value) : NULL;
}

/* The cache text: "dv", "r2c", "c2r", "pv", "pc", "ps", each only when known. Under dict_mutex. */
static void tcp__write_local_storage(tr_uv_tcp_transport_t* tt) {
    const pc_client_config_t* cfg = tt->config;
    if (!cfg->local_storage_cb) return;
    json_t* cache = json_object();
    struct {
        const char* key;
        json_t* value;
    } members[] = {{"dv", tt->dict_ver},  {"r2c", tt->route_to_code}, {"c2r", tt->code_to_route},
                   {"pv", tt->proto_ver}, {"pc", tt->client_protos},  {"ps", tt->server_protos}};
    for (size_t i = 0; i < sizeof(members) / sizeof(members[0]); ++i)
        if (members[i].value) json_object_set(cache, members[i].key, members[i].value);
    char* text = json_dumps(cache, JSON_COMPACT);
    json_decref(cache);
    if (!text) {
        pc_lib_log(PC_LOG_WARN, "tcp__on_handshake_resp - serialize handshake data failed");
        return;
    }
    size_t len = strlen(text);
    /* Called with dict_mutex held, so the callback must not wait for anything that encodes or
       decodes messages. The text is freed right after, so it has to copy what it keeps. */
    if (cfg->local_storage_cb(PC_LOCAL_STORAGE_OP_WRITE, text, &len, cfg->ls_ex_data))
        pc_lib_log(PC_LOG_WARN, "tcp__on_handshake_resp - write data to local storage error");
    pc_lib_free(text);
}

/* Fills dictionary and protos from the cache. The callback is asked twice, first with NULL for the
   size and then for the bytes; if the second answer differs in length, the cache is ignored.
   Missing or unreadable data leaves the fields as they were. */
void tcp__load_local_storage(tr_uv_tcp_transport_t* tt) {
    const pc_client_config_t* cfg = tt->config;
    size_t len = 0;
    if (!cfg->local_storage_cb ||
        cfg->local_storage_cb(PC_LOCAL_STORAGE_OP_READ, NULL, &len, cfg->ls_ex_data) || len == 0)
        return;
    char* buf = (char*)pc_lib_malloc(len + 1);
    size_t got = len;
    if (cfg->local_storage_cb(PC_LOCAL_STORAGE_OP_READ, buf, &got, cfg->ls_ex_data) || got != len) {
        pc_lib_free(buf);
        return;
    }
    json_error_t error;
    json_t* cache = json_loadb(buf, len, 0, &error);
    pc_lib_free(buf);
    /* Parsing also accepts an array, so the type is checked as well; this covers a failed parse
       too. */
    if (!json_is_object(cache)) {
        pc_lib_log(PC_LOG_WARN, "tr_uv_tcp_init - load local storage failed, not valid json: %s", error.text);
        if (cache) json_decref(cache);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "tr_uv_tcp_init - load local storage ok");
    json_t* r2c = json_object_get(cache, "r2c");
    json_t* c2r = json_object_get(cache, "c2r");
    json_t* dv = json_object_get(cache, "dv");
    json_t* pc = json_object_get(cache, "pc");
    json_t* ps = json_object_get(cache, "ps");
    json_t* pv = json_object_get(cache, "pv");
    pc_mutex_lock(&tt->dict_mutex);
    /* Taken over only as a complete set of both maps and the version. A version without its maps
       would tell the server that the client knows a dictionary it does not have. */
    if (json_is_object(r2c) && json_is_object(c2r) && dv) {
        tcp__replace(&tt->route_to_code, r2c);
        tcp__replace(&tt->code_to_route, c2r);
        tcp__replace(&tt->dict_ver, dv);
    }
    if (json_is_object(pc) && json_is_object(ps) && pv) {
        tcp__replace(&tt->client_protos, pc);
        tcp__replace(&tt->server_protos, ps);
        tcp__replace(&tt->proto_ver, pv);
    }
    pc_mutex_unlock(&tt->dict_mutex);
    /* The values taken over hold references of their own and survive this. */
    json_decref(cache);
}

/* Ends a refused handshake without another attempt. If the caller is already disconnecting, no
   failure event is sent. */
static void tcp__handshake_refused(tr_uv_tcp_transport_t* tt) {
    if (pc_client_state(tt->client) == PC_ST_DISCONNECTING) {
        tt->reset_fn(tt);
        return;
    }
    pc_client_fire_event(tt->client, PC_EV_CONNECT_FAILED, "Handshake Error", NULL);
    tt->reset_fn(tt);
}

/* Applies the dictionary and protos of a handshake; false when the server asks for a
 * dictionary (or protos) that neither it nor the cache holds. */
static int tcp__apply_handshake_sys(tr_uv_tcp_transport_t* tt, const json_t* sys) {
    json_t* r2c = json_object_get(sys, "routeToCode");
    json_t* c2r = json_object_get(sys, "codeToRoute");
    json_t* dv = json_object_get(sys, "dictVersion");
    json_t* protos = json_object_get(sys, "protos");
    /* jansson returns NULL for a lookup in NULL, so a response without protos needs no special
       case. */
    json_t* ps = json_object_get(protos, "server");
    json_t* pc = json_object_get(protos, "client");
    json_t* pv = json_object_get(protos, "version");
    int use_dict = tcp__truthy(json_object_get(sys, "useDict"));
    int use_proto = tcp__truthy(json_object_get(sys, "useProto"));
    int new_dict = use_dict && json_is_object(r2c) && json_is_object(c2r) && dv;
    int new_protos = use_proto && json_is_object(ps) && json_is_object(pc) && pv;

    pc_mutex_lock(&tt->dict_mutex);
    /* Checked before anything is changed, so a refusal leaves the known dictionary and protos
       intact. */
    if ((use_dict && !new_dict && !tt->route_to_code) || (use_proto && !new_protos && !tt->server_protos)) {
        pc_mutex_unlock(&tt->dict_mutex);
        pc_lib_log(PC_LOG_ERROR,
                   "tcp__on_handshake_resp - server uses a dictionary or protos that is not known");
        return 0;
    }
    int changed = 0;
    /* Three cases: an unused dictionary is dropped, a complete new one replaces the old, and one
       in use but not sent again stays as it is. Protos follow the same pattern below. Only the
       first two cases cause the cache to be written. */
    if (!use_dict && tt->route_to_code) {
        tcp__replace(&tt->route_to_code, NULL);
        tcp__replace(&tt->code_to_route, NULL);
        tcp__replace(&tt->dict_ver, NULL);
        changed = 1;
    } else if (new_dict) {
        tcp__replace(&tt->route_to_code, r2c);
        tcp__replace(&tt->code_to_route, c2r);
        tcp__replace(&tt->dict_ver, dv);
        changed = 1;
    }
    if (!use_proto && tt->server_protos) {
        tcp__replace(&tt->server_protos, NULL);
        tcp__replace(&tt->client_protos, NULL);
        tcp__replace(&tt->proto_ver, NULL);
        changed = 1;
    } else if (new_protos) {
        tcp__replace(&tt->server_protos, ps);
        tcp__replace(&tt->client_protos, pc);
        tcp__replace(&tt->proto_ver, pv);
        changed = 1;
    }
    if (changed) tcp__write_local_storage(tt);
    pc_mutex_unlock(&tt->dict_mutex);
    return 1;
}

/* Reads and applies a handshake response, returning 1 if the connection may go on and 0 if it is
   refused. It sets the heartbeat times and, through tcp__apply_handshake_sys, the dictionary and
   protos, but sends nothing and leaves the state alone. */
int tcp__read_handshake_resp(tr_uv_tcp_transport_t* tt, const char* data, size_t len) {
    pc_mutex_lock(&tt->wq_mutex);
    const unsigned char* key = tt->key;
    pc_mutex_unlock(&tt->wq_mutex);

    char* text = NULL;
    size_t text_len = 0;
    /* With a key the body is deciphered; without one it is taken as plain text and copied with a
       terminating zero. */
    if (key) {
        text = tcp__decipher_handshake(key, data, len, &text_len);
    } else {
        text = (char*)pc_lib_malloc(len + 1);
        if (len) memcpy(text, data, len);
        text[len] = '\0';
        text_len = len;
    }
    pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - tcp get handshake resp");

    json_error_t error;
    /* Remembers whether parsing took place, because error is filled in only then and is read in
       the log below. */
    int readable = text != NULL;
    json_t* res = readable ? json_loadb(text, text_len, 0, &error) : NULL;
    if (text) pc_lib_free(text);
    if (!res) {
        pc_lib_log(PC_LOG_ERROR, "tcp__on_handshake_resp - handshake resp is not valid json, error: %s",
                   readable ? error.text : "cannot decipher");
        return 0;
    }
    json_t* code = json_object_get(res, "code");
    /* Only the integer 200 passes; a missing code or the string "200" is refused. */
    if (!json_is_integer(code) || json_integer_value(code) != 200) {
        pc_lib_log(PC_LOG_ERROR, "tcp__on_handshake_resp - handshake fail, code: %d",
                   json_is_integer(code) ? (int)json_integer_value(code) : -1);
        json_decref(res);
        return 0;
    }
    json_t* sys = json_object_get(res, "sys");
    if (!json_is_object(sys)) {
        pc_lib_log(PC_LOG_ERROR, "tcp__on_handshake_resp - handshake resp without sys");
        json_decref(res);
        return 0;
    }
    pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - handshake ok");
    json_t* hb = json_object_get(sys, "heartbeat");
    /* Accepts 1 to 86399 seconds. An interval of 30 gives a timeout of 60; anything else sets both
       to -1, and tcp__on_handshake_resp then starts no heartbeat timer. */
    if (json_is_integer(hb) && json_integer_value(hb) > 0 && json_integer_value(hb) < 86400) {
        tt->hb_interval = (int)json_integer_value(hb);
        tt->hb_timeout = 2 * tt->hb_interval;
        pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - set heartbeat interval: %d", tt->hb_interval);
    } else {
        tt->hb_interval = -1;
        tt->hb_timeout = -1;
        pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - no heartbeat specified");
    }
    int ok = tcp__apply_handshake_sys(tt, sys);
    json_decref(res);
    return ok;
}

/* Completes the connection when the response is accepted: acknowledge, start the heartbeat, switch
   to DONE, report, then wake the writer. A refused response ends in tcp__handshake_refused. */
void tcp__on_handshake_resp(tr_uv_tcp_transport_t* tt, const char* data, size_t len) {
    /* Any response ends the row of failed attempts, even one refused below, since a refusal is not
       retried. */
    tt->reconn_times = 0;
    if (tt->config->conn_timeout != PC_WITHOUT_TIMEOUT) uv_timer_stop(&tt->handshake_timer);
    if (!tcp__read_handshake_resp(tt, data, len)) {
        tcp__handshake_refused(tt);
        return;
    }

    tcp__send_handshake_ack(tt);
    if (tt->hb_interval > 0) {
        pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - start heartbeat interval timer");
        uv_timer_start(&tt->hb_timer, tcp__heartbeat_timer_cb, (uint64_t)tt->hb_interval * 1000, 0);
    }
    /* Set before the connected event, so a handler reacting to it finds the transport ready, and
       before the writer is woken for messages already queued. */
    tcp__set_state(tt, TR_UV_TCP_DONE);
    pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - handshake completely");
    pc_lib_log(PC_LOG_INFO, "tcp__on_handshake_resp - client connected");
    if (pc_client_state(tt->client) != PC_ST_DISCONNECTING)
        pc_client_fire_event(tt->client, PC_EV_CONNECTED, NULL, NULL);
    uv_async_send(&tt->write_async);
}
