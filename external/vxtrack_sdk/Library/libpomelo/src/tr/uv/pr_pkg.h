/* Packages on the stream: 1 byte type, 3 bytes big-endian body length, the body. */
#ifndef PR_PKG_H
#define PR_PKG_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define PC_PKG_HANDSHAKE 1
#define PC_PKG_HANDSHAKE_ACK 2
#define PC_PKG_HEARBEAT 3
#define PC_PKG_DATA 4
#define PC_PKG_KICK 5

#define PC_PKG_TYPE_BYTES 1
#define PC_PKG_BODY_LEN_BYTES 3
#define PC_PKG_HEAD_BYTES (PC_PKG_TYPE_BYTES + PC_PKG_BODY_LEN_BYTES)
#define PC_PKG_MAX_BODY_BYTES (1 << 24)

/* A buffer owned by whoever receives it; len -1 marks a failure. */
typedef struct {
    char* base;
    int64_t len;
} pc_buf_t;

typedef void (*pc_pkg_cb_t)(int type, const char* data, size_t len, void* ex_data);

#define PC_PKG_HEAD 1
#define PC_PKG_BODY 2
/* A head announced a body above the library's cap; nothing more is read until reset. */
#define PC_PKG_ERROR 3

typedef struct {
    char head_buf[PC_PKG_HEAD_BYTES];
    size_t head_offset;
    size_t head_size;
    char* pkg_buf;
    size_t pkg_offset;
    size_t pkg_size;
    pc_pkg_cb_t cb;
    void* ex_data;
    int state;
    /* Bumped by every reset: bytes left in a read whose handler reset the parser belong to
     * the dropped connection. */
    unsigned int epoch;
} pc_pkg_parser_t;

pc_buf_t pc_pkg_encode(int type, const char* data, size_t len);

void pc_pkg_parser_init(pc_pkg_parser_t* parser, pc_pkg_cb_t cb, void* ex_data);
void pc_pkg_parser_reset(pc_pkg_parser_t* parser);
int pc_pkg_parser_feed(pc_pkg_parser_t* parser, const char* data, size_t nread);

#ifdef __cplusplus
}
#endif

#endif
