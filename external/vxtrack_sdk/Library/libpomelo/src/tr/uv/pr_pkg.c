/*
 * Frames bodies into packages and cuts a byte stream back into them. The parser keeps its progress
 * between calls, so a head or body may arrive split over several reads; each finished package goes
 * to the callback given at init. A body lying whole in one read is passed from the caller's
 * buffer, a split one is gathered in pkg_buf first. Callers run init once, then feed, and reset
 * before a new connection's bytes arrive.
 */
#include "pr_pkg.h"

#include <string.h>

#include "pc_lib.h"

pc_buf_t pc_pkg_encode(int type, const char* data, size_t len) {
    pc_buf_t buf = {NULL, -1};
    /* The three length bytes hold at most 16777215, one less than the limit, so a longer body is
       refused with len -1. */
    if (len >= PC_PKG_MAX_BODY_BYTES || (len > 0 && !data)) return buf;
    buf.base = (char*)pc_lib_malloc(len + PC_PKG_HEAD_BYTES);
    buf.base[0] = (char)(type & 0xff);
    /* Big-endian length: a body of 300 bytes (0x00012C) is written as 00 01 2C. */
    buf.base[1] = (char)((len >> 16) & 0xff);
    buf.base[2] = (char)((len >> 8) & 0xff);
    buf.base[3] = (char)(len & 0xff);
    if (len > 0) memcpy(buf.base + PC_PKG_HEAD_BYTES, data, len);
    buf.len = (int64_t)(len + PC_PKG_HEAD_BYTES);
    return buf;
}

void pc_pkg_parser_init(pc_pkg_parser_t* parser, pc_pkg_cb_t cb, void* ex_data) {
    memset(parser, 0, sizeof(*parser));
    parser->head_size = PC_PKG_HEAD_BYTES;
    parser->cb = cb;
    parser->ex_data = ex_data;
    parser->state = PC_PKG_HEAD;
}

/* Forgets a half-read package and leaves the error state; callback, ex_data and head size stay, so
   no new init is needed. The new epoch tells a running feed to stop. */
void pc_pkg_parser_reset(pc_pkg_parser_t* parser) {
    if (parser->pkg_buf) pc_lib_free(parser->pkg_buf);
    parser->pkg_buf = NULL;
    parser->head_offset = 0;
    parser->pkg_offset = 0;
    parser->pkg_size = 0;
    parser->state = PC_PKG_HEAD;
    parser->epoch++;
}

static void pc__pkg_deliver(pc_pkg_parser_t* parser) {
    /* The handler may reset the parser (a kick or a refused handshake), so the body is
     * detached before the call. */
    char* body = parser->pkg_buf;
    size_t size = parser->pkg_size;
    parser->pkg_buf = NULL;
    parser->pkg_size = 0;
    parser->pkg_offset = 0;
    parser->head_offset = 0;
    parser->state = PC_PKG_HEAD;
    parser->cb((unsigned char)parser->head_buf[0], body, size, parser->ex_data);
    if (body) pc_lib_free(body);
}

int pc_pkg_parser_feed(pc_pkg_parser_t* parser, const char* data, size_t nread) {
    size_t offset = 0;
    while (offset < nread && parser->state != PC_PKG_ERROR) {
        if (parser->state == PC_PKG_HEAD) {
            size_t take = parser->head_size - parser->head_offset;
            if (take > nread - offset) take = nread - offset;
            memcpy(parser->head_buf + parser->head_offset, data + offset, take);
            parser->head_offset += take;
            offset += take;
            if (parser->head_offset < parser->head_size) break;
            const unsigned char* h = (const unsigned char*)parser->head_buf;
            size_t len = ((size_t)h[1] << 16) | ((size_t)h[2] << 8) | (size_t)h[3];
            /* The length is checked before anything is allocated for it. The error state then
               holds until a reset. */
            if (len > pc_lib_max_pkg_size()) {
                pc_lib_log(PC_LOG_ERROR, "pc_pkg_parser_feed - package body too large: %lu",
                           (unsigned long)len);
                parser->state = PC_PKG_ERROR;
                break;
            }
            if (len > 0 && nread - offset >= len) {
                /* the whole body is in this read: handed over where it lies, uncopied */
                const char* body = data + offset;
                offset += len;
                parser->head_offset = 0;
                /* Compared after the callback: a changed epoch means the handler reset the parser,
                   and the rest of this read is dropped. */
                unsigned int epoch = parser->epoch;
                parser->cb(h[0], body, len, parser->ex_data);
                if (epoch != parser->epoch) break;
                continue;
            }
            /* Reached by a split body and by an empty one. An empty body is complete at once and
               is delivered below in the same pass, with NULL data. */
            parser->pkg_size = len;
            parser->pkg_offset = 0;
            parser->pkg_buf = len > 0 ? (char*)pc_lib_malloc(len) : NULL;
            if (len > 0) memset(parser->pkg_buf, 0, len);
            parser->state = PC_PKG_BODY;
        }
        if (parser->state == PC_PKG_BODY) {
            size_t take = parser->pkg_size - parser->pkg_offset;
            if (take > nread - offset) take = nread - offset;
            if (take > 0) memcpy(parser->pkg_buf + parser->pkg_offset, data + offset, take);
            parser->pkg_offset += take;
            offset += take;
            if (parser->pkg_offset == parser->pkg_size) {
                unsigned int epoch = parser->epoch;
                pc__pkg_deliver(parser);
                if (epoch != parser->epoch) break;
            }
        }
    }
    return parser->state;
}
