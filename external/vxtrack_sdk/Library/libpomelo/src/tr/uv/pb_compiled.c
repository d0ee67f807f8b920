/*
 * Turns a JSON message definition into a record with a field array, ready-made heads and tag
 * tables, and caches it per thread. pb_compiled finds the thread's cache, picks the root for
 * gprotos, and compiles the definition if that root's hash table lacks it. Names, types and nested
 * definitions point into the JSON, so the references held by the record and its root keep them
 * valid. The cache needs no lock because threads do not share it, but a compiled pointer must stay
 * on its thread and dies when its root is evicted or cleared.
 */
#include "pb_compiled.h"

#include <pthread.h>
#include <stdlib.h>
#include <string.h>

#include "pb.h"
#include "pr_json_text.h"

/* Roots kept per thread: a client's server and client halves, and a reconnect's new ones. */
#define PB__ROOTS 4

/* Pairs for the larger tags, searched in sequence by pb_cmsg_tag. */
typedef struct {
    uint64_t tag;
    const pb_cfield_t* field;
} pb__tag_t;

/* The tag tables and lookups hand out pointers into the fields array, so it is allocated once at
   full size and not moved. */
struct pb_cmsg_s {
    json_t* def; /* held */
    pb_cfield_t* fields;
    size_t nfields;
    char* heads; /* the fields' heads, one after the other */
    pb__tag_t* tags; /* tags of PB_SMALL_TAGS and above */
    size_t ntags;
    const pb_cfield_t* small[PB_SMALL_TAGS];
};

typedef struct {
    int used;
    json_t* gprotos; /* held; may be none */
    unsigned last_use;
    pb_cmsg_t** slots; /* open addressing on the definition's address */
    size_t cap;
    size_t count;
} pb__root_t;

typedef struct {
    pb__root_t roots[PB__ROOTS];
    unsigned clock;
} pb__cache_t;

static pthread_key_t pb__key;
static pthread_once_t pb__once = PTHREAD_ONCE_INIT;

/* Expects a completed record, whose def reference is held; pb__compile undoes its own failures by
   hand because it takes that reference last. */
static void pb__cmsg_free(pb_cmsg_t* m) {
    json_decref(m->def);
    free(m->fields);
    free(m->heads);
    free(m->tags);
    free(m);
}

/* Invalidates the compiled messages of this root, including the sub pointers their fields hold to
   one another. The final zeroing marks the root unused. */
static void pb__root_clear(pb__root_t* r) {
    for (size_t i = 0; i < r->cap; ++i)
        if (r->slots[i]) pb__cmsg_free(r->slots[i]);
    free(r->slots);
    if (r->gprotos) json_decref(r->gprotos);
    memset(r, 0, sizeof(*r));
}

static void pb__cache_destroy(void* p) {
    pb__cache_t* c = (pb__cache_t*)p;
    for (int i = 0; i < PB__ROOTS; ++i) pb__root_clear(&c->roots[i]);
    free(c);
}

/* Registers the destructor that frees a thread's cache when the thread ends. */
static void pb__make_key(void) {
    pthread_key_create(&pb__key, pb__cache_destroy);
}

/* With create at 0 it only looks, so clearing does not build a cache just to destroy it. */
static pb__cache_t* pb__cache(int create) {
    pthread_once(&pb__once, pb__make_key);
    pb__cache_t* c = (pb__cache_t*)pthread_getspecific(pb__key);
    if (!c && create) {
        c = (pb__cache_t*)calloc(1, sizeof(*c));
        if (c && pthread_setspecific(pb__key, c) != 0) {
            free(c);
            c = NULL;
        }
    }
    return c;
}

void pb_compiled_clear(void) {
    pb__cache_t* c = pb__cache(0);
    if (!c) return;
    /* The thread's value is reset first, so the destructor at thread exit does not see the freed
       cache. */
    pthread_setspecific(pb__key, NULL);
    pb__cache_destroy(c);
}

/* Matches by address, which is reliable because the held reference keeps that address from being
   reused. A NULL gprotos counts as a root of its own. */
static pb__root_t* pb__root_for(pb__cache_t* c, const json_t* gprotos) {
    pb__root_t* pick = NULL;
    for (int i = 0; i < PB__ROOTS; ++i) {
        pb__root_t* r = &c->roots[i];
        if (r->used && r->gprotos == gprotos) {
            pick = r;
            break;
        }
    }
    if (!pick) {
        for (int i = 0; i < PB__ROOTS; ++i) {
            pb__root_t* r = &c->roots[i];
            if (!r->used) {
                pick = r;
                break;
            }
            /* With no unused root left, the one with the smallest last_use is evicted, along with
               everything compiled under it. */
            if (!pick || r->last_use < pick->last_use) pick = r;
        }
        pb__root_clear(pick);
        pick->used = 1;
        pick->gprotos = gprotos ? json_incref((json_t*)gprotos) : NULL;
    }
    pick->last_use = ++c->clock;
    return pick;
}

/* Mixes the address so that aligned pointers spread over the table. The mask works only because
   cap is a power of two: 16, then doubled. */
static size_t pb__slot(const pb__root_t* r, const json_t* def) {
    uintptr_t h = (uintptr_t)def;
    h ^= h >> 17;
    h *= (uintptr_t)0x9E3779B97F4A7C15ull;
    return (size_t)(h >> 7) & (r->cap - 1);
}

static pb_cmsg_t* pb__root_find(const pb__root_t* r, const json_t* def) {
    if (!r->cap) return NULL;
    /* Probing ends at an empty slot, and there always is one because pb__root_insert keeps the
       table at most half full. */
    for (size_t i = pb__slot(r, def);; i = (i + 1) & (r->cap - 1)) {
        if (!r->slots[i]) return NULL;
        if (r->slots[i]->def == def) return r->slots[i];
    }
}

static int pb__root_insert(pb__root_t* r, pb_cmsg_t* m) {
    /* With cap 16 the eighth entry still fits, as 8 * 2 is not above 16; the ninth gives 18 and
       doubles the table to 32. */
    if ((r->count + 1) * 2 > r->cap) {
        size_t cap = r->cap ? r->cap * 2 : 16;
        pb_cmsg_t** slots = (pb_cmsg_t**)calloc(cap, sizeof(*slots));
        /* Nothing has been changed yet, so on failure the old table stays usable and the caller
           still owns m. */
        if (!slots) return 0;
        pb_cmsg_t** old = r->slots;
        size_t old_cap = r->cap;
        r->slots = slots;
        r->cap = cap;
        for (size_t i = 0; i < old_cap; ++i) {
            if (!old[i]) continue;
            /* Positions depend on cap, so the entries are placed afresh; the messages themselves
               stay where they are and pointers to them remain good. */
            size_t j = pb__slot(r, old[i]->def);
            while (r->slots[j]) j = (j + 1) & (cap - 1);
            r->slots[j] = old[i];
        }
        free(old);
    }
    size_t j = pb__slot(r, m->def);
    while (r->slots[j]) j = (j + 1) & (r->cap - 1);
    r->slots[j] = m;
    ++r->count;
    return 1;
}

/* A missing option gives 0, distinct from PB_OPT_OTHER for a text that is present but unknown. */
static int pb__option(const char* option) {
    if (!option) return 0;
    if (strcmp(option, "required") == 0 || strcmp(option, "optional") == 0) return PB_OPT_SINGLE;
    if (strcmp(option, "repeated") == 0) return PB_OPT_REPEATED;
    return PB_OPT_OTHER;
}

/* The tag a "__tags" key stands for: only the decimal spelling the decoder looks up counts. */
static int pb__tag_text(const char* text, uint64_t* tag) {
    size_t n = strlen(text);
    /* Refuses the empty text, more than 20 digits and leading zeros: "0" passes, "07" does not. */
    if (n == 0 || n > 20 || (n > 1 && text[0] == '0')) return 0;
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9') return 0;
        uint64_t d = (uint64_t)(text[i] - '0');
        /* Tests for overflow before multiplying. For 18446744073709551616 the last step has v =
           1844674407370955161 and d = 6; the limit is 1844674407370955160, so it is refused, while
           a final 5 is accepted. */
        if (v > (UINT64_MAX - d) / 10) return 0;
        v = v * 10 + d;
    }
    *tag = v;
    return 1;
}

/* Makes two passes over the definition, one to size the heads and one to fill the fields, then
   resolves "__tags" against the finished fields. Nested definitions are located but not compiled
   here, so a message type that contains itself does not recurse. */
static pb_cmsg_t* pb__compile(const json_t* gprotos, const json_t* def) {
    pb_cmsg_t* m = (pb_cmsg_t*)calloc(1, sizeof(*m));
    if (!m) return NULL;
    size_t members = json_object_size(def);
    m->fields = (pb_cfield_t*)calloc(members ? members : 1, sizeof(*m->fields));
    if (!m->fields) {
        free(m);
        return NULL;
    }
    const char* name;
    json_t* field;
    /* Starting from the slack leaves readable bytes even after the last head. */
    size_t heads_size = PB_HEAD_SLACK;
    json_object_foreach((json_t*)def, name, field) {
        if (json_is_object(field)) heads_size += 2 * strlen(name) + 4; /* quoted at most, ':' and '[' */
    }
    m->heads = (char*)calloc(1, heads_size);
    if (!m->heads) {
        free(m->fields);
        free(m);
        return NULL;
    }
    char* head = m->heads;
    json_object_foreach((json_t*)def, name, field) {
        /* Members that are not objects are skipped and take no index, so nfields may be smaller
           than the object's size. */
        if (!json_is_object(field)) continue;
        pb_cfield_t* f = &m->fields[m->nfields];
        f->index = m->nfields++;
        f->name = name;
        f->name_len = strlen(name);
        const char* option = json_string_value(json_object_get(field, "option"));
        f->type = json_string_value(json_object_get(field, "type"));
        const json_t* tag = json_object_get(field, "tag");
        f->option = pb__option(option);
        size_t quoted = 0;
        /* A repeated field named ids gets the head "ids":[ of 7 bytes, within the 10 reserved for
           it. If quoting refuses the name, head stays NULL and no space is used. */
        if (pc_json_quote((const unsigned char*)name, f->name_len, head, &quoted)) {
            head[quoted++] = ':';
            if (f->option == PB_OPT_REPEATED) head[quoted++] = '[';
            f->head = head;
            f->head_len = quoted;
            head += quoted;
        }
        f->decodable = option && f->type;
        f->encodable = f->decodable && json_is_integer(tag) && json_integer_value(tag) >= 1 &&
                       json_integer_value(tag) <= 0x1fffffff;
        f->tag = f->encodable ? (uint32_t)json_integer_value(tag) : 0;
        f->code = pb_type_code(f->type);
        /* The definition found is borrowed; it lives inside def or gprotos, both of which are
           held. */
        if (f->decodable && f->code == PB_TYPE_MESSAGE) f->sub_def = pb_find_message(gprotos, def, f->type);
        f->text = f->decodable && f->option != PB_OPT_OTHER && f->head && f->index < 64 &&
                  f->code != PB_TYPE_FLOAT && f->code != PB_TYPE_DOUBLE;
    }
    const json_t* tags = json_object_get(def, "__tags");
    if (json_object_size(tags) > 0) {
        m->tags = (pb__tag_t*)calloc(json_object_size(tags), sizeof(*m->tags));
        if (!m->tags) {
            free(m->fields);
            free(m->heads);
            free(m);
            return NULL;
        }
        const char* text;
        json_t* target;
        json_object_foreach((json_t*)tags, text, target) {
            uint64_t tag;
            const char* target_name = json_string_value(target);
            /* Entries whose target is not a string, whose key is not a plain decimal, or whose
               field is unknown are left out, so their tags look up as none. */
            if (!target_name || !pb__tag_text(text, &tag)) continue;
            const pb_cfield_t* f = pb_cmsg_field(m, target_name, strlen(target_name));
            if (!f) continue;
            if (tag < PB_SMALL_TAGS) {
                m->small[tag] = f;
            } else {
                m->tags[m->ntags].tag = tag;
                m->tags[m->ntags++].field = f;
            }
        }
    }
    m->def = json_incref((json_t*)def);
    return m;
}

/* The result belongs to the cache and must not be freed by the caller. NULL also comes back for a
   missing definition. */
const pb_cmsg_t* pb_compiled(const json_t* gprotos, const json_t* protos) {
    if (!protos) return NULL;
    pb__cache_t* c = pb__cache(1);
    if (!c) return NULL;
    pb__root_t* r = pb__root_for(c, gprotos);
    pb_cmsg_t* m = pb__root_find(r, protos);
    if (m) return m;
    m = pb__compile(gprotos, protos);
    if (m && !pb__root_insert(r, m)) {
        /* A record the table could not take would have no owner, so it is freed and the call
           reports failure. */
        pb__cmsg_free(m);
        m = NULL;
    }
    return m;
}

/* Compares lengths first, so name needs no terminating zero and a mere prefix does not match. */
const pb_cfield_t* pb_cmsg_field(const pb_cmsg_t* msg, const char* name, size_t len) {
    for (size_t i = 0; i < msg->nfields; ++i) {
        const pb_cfield_t* f = &msg->fields[i];
        if (f->name_len == len && memcmp(f->name, name, len) == 0) return f;
    }
    return NULL;
}

const pb_cfield_t* const* pb_cmsg_small_tags(const pb_cmsg_t* msg) {
    return msg->small;
}

const pb_cfield_t* pb_cmsg_tag(const pb_cmsg_t* msg, uint64_t tag) {
    if (tag < PB_SMALL_TAGS) return msg->small[tag];
    for (size_t i = 0; i < msg->ntags; ++i)
        if (msg->tags[i].tag == tag) return msg->tags[i].field;
    return NULL;
}

/* Compiles the nested message on first use and remembers it in the field, hence the cast that
   drops const. Pass the gprotos the field was compiled under, so that both records sit in one root
   and are cleared together. After a failure sub stays NULL and the next call tries again. */
const pb_cmsg_t* pb_cfield_sub(const pb_cfield_t* field, const json_t* gprotos) {
    if (!field->sub_def) return NULL;
    if (!field->sub) ((pb_cfield_t*)field)->sub = pb_compiled(gprotos, field->sub_def);
    return field->sub;
}
