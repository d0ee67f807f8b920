/*
 * Holds the process-wide settings of the library: log, allocator, platform text, package limit and
 * the registered transports. The first pc_lib_init installs them and the last matching
 * pc_lib_cleanup puts the defaults back, with a counter under one mutex deciding which call is
 * which. The function pointers are read without that mutex, so they may change only while no
 * client runs. The package limit stands apart: it is atomic and can be set at any time. Tables at
 * the end turn states, events and return codes into names.
 */
#include "pc_lib.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "pb_compiled.h"
#include "pc_mutex.h"
#include "pomelo_trans.h"

#define PC_DEFAULT_PLATFORM "desktop"
#define PC_DEFAULT_MAX_PKG_SIZE (4u << 20)

/* These start with working defaults, so logging and allocation work even before pc_lib_init. */
void (*pc_lib_log)(int level, const char* fmt, ...) __attribute__((format(printf, 2, 3))) = pc_lib_default_log;
void* (*pc_lib_malloc)(size_t len) = pc_lib_default_malloc;
void (*pc_lib_free)(void* data) = free;
const char* pc_lib_platform_type = PC_DEFAULT_PLATFORM;

static int pc__default_log_level = PC_LOG_DEBUG;
/* Not recursive, unlike the client's locks. pc_lib_init and pc_lib_cleanup log while holding it,
   so an installed log function must not call either of them. */
static pthread_mutex_t pc__lib_mutex = PTHREAD_MUTEX_INITIALIZER;
static int pc__lib_refs = 0;
static size_t pc__max_pkg_size = PC_DEFAULT_MAX_PKG_SIZE;

void pc_lib_default_log(int level, const char* fmt, ...) {
    /* Indexed by level, so the order must match the PC_LOG_ values. */
    static const char* const tags[] = {"[DEBUG] ", "[INFO] ", "[WARN] ", "[ERROR] "};
    if (level < pc__default_log_level) return;
    char stamp[32];
    time_t now = time(NULL);
    struct tm tm_now;
    localtime_r(&now, &tm_now);
    strftime(stamp, sizeof(stamp), "[%Y-%m-%d %H:%M:%S]", &tm_now);
    va_list ap;
    va_start(ap, fmt);
    /* Holds the stream for the whole line, so messages from several threads do not mix their
       stamp, tag and text. */
    flockfile(stdout);
    fputs(stamp, stdout);
    fputs(level >= PC_LOG_DEBUG && level <= PC_LOG_ERROR ? tags[level] : "", stdout);
    vfprintf(stdout, fmt, ap);
    fputc('\n', stdout);
    fflush(stdout);
    funlockfile(stdout);
    va_end(ap);
}

void* pc_lib_default_malloc(size_t len) {
    /* malloc(0) may return null, which the check below would take for exhausted memory. */
    void* p = malloc(len > 0 ? len : 1);
    if (!p) {
        fputs("pc_lib_default_malloc - out of memory\n", stderr);
        /* Callers such as pc_lib_strdup use the result unchecked, so an allocator passed to
           pc_lib_init must not return null either. */
        abort();
    }
    return p;
}

char* pc_lib_strdup(const char* str) {
    if (!str) return NULL;
    size_t len = strlen(str);
    char* out = (char*)pc_lib_malloc(len + 1);
    memcpy(out, str, len + 1);
    return out;
}

void pc_lib_init(pc_lib_log_t log, pc_lib_malloc_t malloc_fn, pc_lib_free_t free_fn, const char* platform) {
    pthread_mutex_lock(&pc__lib_mutex);
    /* The old count is tested: the first call sees 0 and goes on, the second sees 1 and leaves
       with the count at 2. */
    if (pc__lib_refs++ > 0) {
        /* A running client's loop thread uses the plugins and allocators installed first. */
        pc_lib_log(PC_LOG_DEBUG, "pc_lib_init - already inited, references: %d", pc__lib_refs);
        pthread_mutex_unlock(&pc__lib_mutex);
        return;
    }
    /* Set before the first log line and allocation below, which already go through these pointers. */
    pc_lib_log = log ? log : pc_lib_default_log;
    pc_lib_malloc = malloc_fn ? malloc_fn : pc_lib_default_malloc;
    pc_lib_free = free_fn ? free_fn : free;
    /* A copy, so the caller's text need not outlive this call. */
    pc_lib_platform_type = pc_lib_strdup(platform ? platform : PC_DEFAULT_PLATFORM);

    pc_lib_log(PC_LOG_INFO, "pc_lib_init - register dummy plugin");
    pc_transport_plugin_register(pc_tr_dummy_trans_plugin());
    pc_lib_log(PC_LOG_INFO, "pc_lib_init - register tcp plugin");
    pc_transport_plugin_register(pc_tr_uv_tcp_trans_plugin());
    /* reconnect jitter */
    srand((unsigned)time(NULL));
    pthread_mutex_unlock(&pc__lib_mutex);
}

void pc_lib_cleanup(void) {
    pthread_mutex_lock(&pc__lib_mutex);
    /* A surplus call at 0 leaves the count alone, so it cannot go negative and spoil the next
       pc_lib_init. */
    if (pc__lib_refs == 0 || --pc__lib_refs > 0) {
        pthread_mutex_unlock(&pc__lib_mutex);
        return;
    }
    pc_lib_log(PC_LOG_INFO, "pc_lib_cleanup - deregister dummy plugin");
    pc_transport_plugin_deregister(PC_TR_NAME_DUMMY);
    pc_lib_log(PC_LOG_INFO, "pc_lib_cleanup - deregister tcp plugin");
    pc_transport_plugin_deregister(PC_TR_NAME_UV_TCP);
    /* Has to come before the pointers are reset, because the text came from the installed
       allocator and must go back to its partner. */
    pc_lib_free((void*)pc_lib_platform_type);
    pc_lib_platform_type = PC_DEFAULT_PLATFORM;
    pc_lib_log = pc_lib_default_log;
    pc_lib_malloc = pc_lib_default_malloc;
    pc_lib_free = free;
    pthread_mutex_unlock(&pc__lib_mutex);
    /* other threads' compiled definitions go with their threads */
    pb_compiled_clear();
}

void pc_lib_set_max_pkg_size(size_t bytes) {
    /* 0 restores the default. Relaxed order is enough because no other data depends on this value. */
    __atomic_store_n(&pc__max_pkg_size, bytes > 0 ? bytes : PC_DEFAULT_MAX_PKG_SIZE, __ATOMIC_RELAXED);
}

size_t pc_lib_max_pkg_size(void) {
    return __atomic_load_n(&pc__max_pkg_size, __ATOMIC_RELAXED);
}

static const char* const pc__state_str[] = {"PC_ST_NOT_INITED", "PC_ST_INITED",        "PC_ST_CONNECTING",
                                            "PC_ST_CONNECTED",  "PC_ST_DISCONNECTING", "PC_ST_UNKNOWN"};
static const char* const pc__ev_str[] = {
    "PC_EV_USER_DEFINED_PUSH",     "PC_EV_CONNECTED",  "PC_EV_CONNECT_ERROR",
    "PC_EV_CONNECT_FAILED",        "PC_EV_DISCONNECT", "PC_EV_KICKED_BY_SERVER",
    "PC_EV_UNEXPECTED_DISCONNECT", "PC_EV_PROTO_ERROR"};
static const char* const pc__rc_str[] = {"PC_RC_OK",
                                         "PC_RC_ERROR",
                                         "PC_RC_TIMEOUT",
                                         "PC_RC_INVALID_JSON",
                                         "PC_RC_INVALID_ARG",
                                         "PC_RC_NO_TRANS",
                                         "PC_RC_INVALID_THREAD",
                                         "PC_RC_TRANS_ERROR",
                                         "PC_RC_INVALID_ROUTE",
                                         "PC_RC_INVALID_STATE",
                                         "PC_RC_NOT_FOUND",
                                         "PC_RC_RESET"};

/* Out-of-range values give a marker rather than reading past the tables. */
const char* pc_client_state_str(int state) {
    return state >= 0 && state < PC_ST_COUNT ? pc__state_str[state] : "PC_ST_INVALID";
}
const char* pc_client_ev_str(int ev_type) {
    return ev_type >= 0 && ev_type < PC_EV_COUNT ? pc__ev_str[ev_type] : "PC_EV_INVALID";
}
const char* pc_client_rc_str(int rc) {
    /* The lower bound is exclusive: -11 reads the last entry, while -12 and positive codes give
       the marker. */
    return rc <= 0 && rc > PC_RC_MIN ? pc__rc_str[-rc] : "PC_RC_INVALID";
}
