/* Library globals shared by the client and its transports. */
#ifndef PC_LIB_H
#define PC_LIB_H

#include <stddef.h>

#include "pomelo.h"

#ifdef __cplusplus
extern "C" {
#endif

extern void (*pc_lib_log)(int level, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
extern void* (*pc_lib_malloc)(size_t len);
extern void (*pc_lib_free)(void* data);
extern const char* pc_lib_platform_type;

/* Null gives null. The copy comes from pc_lib_malloc, so release it with pc_lib_free. */
char* pc_lib_strdup(const char* str);
void* pc_lib_default_malloc(size_t len);

/* Slot bits of records that can come from a pre-allocated pool. */
#define PC_PRE_ALLOC 0x1
/* Bit 0 says the record belongs to a pool and bit 1 that it is in use, so these bits read 1 for an
   idle slot and 3 for a busy one. */
#define PC_PRE_ALLOC_ST_BUSY 0x2
#define PC_PRE_ALLOC_ST_MASK 0x2
#define PC_IS_PRE_ALLOC(type) ((type)&PC_PRE_ALLOC)
#define PC_IS_DYN_ALLOC(type) (!PC_IS_PRE_ALLOC(type))
#define PC_PRE_ALLOC_IS_BUSY(type) ((type)&PC_PRE_ALLOC_ST_BUSY)
#define PC_PRE_ALLOC_IS_IDLE(type) (!PC_PRE_ALLOC_IS_BUSY(type))
#define PC_PRE_ALLOC_SET_BUSY(type)     \
    do {                                \
        (type) |= PC_PRE_ALLOC_ST_BUSY; \
    } while (0)
/* Clears the busy bit alone: 3 becomes 1, and the record still counts as pooled. */
#define PC_PRE_ALLOC_SET_IDLE(type)      \
    do {                                 \
        (type) &= ~PC_PRE_ALLOC_ST_BUSY; \
    } while (0)

#ifdef __cplusplus
}
#endif

#endif
