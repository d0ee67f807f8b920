/* Intrusive circular doubly linked queues: an empty queue points to itself, and every
 * queued record starts with (or embeds) its link. */
#ifndef PC_QUEUE_H
#define PC_QUEUE_H

#include <stddef.h>

typedef struct pc_queue_s {
    struct pc_queue_s* next;
    struct pc_queue_s* prev;
} QUEUE;

#define QUEUE_DATA(ptr, type, field) ((type*)((char*)(ptr)-offsetof(type, field)))
#define QUEUE_INIT(q)    \
    do {                 \
        (q)->next = (q); \
        (q)->prev = (q); \
    } while (0)
#define QUEUE_EMPTY(q) ((const QUEUE*)(q) == (const QUEUE*)(q)->next)
#define QUEUE_HEAD(q) ((q)->next)
#define QUEUE_INSERT_TAIL(h, q) \
    do {                        \
        (q)->next = (h);        \
        (q)->prev = (h)->prev;  \
        (q)->prev->next = (q);  \
        (h)->prev = (q);        \
    } while (0)
#define QUEUE_INSERT_HEAD(h, q) \
    do {                        \
        (q)->next = (h)->next;  \
        (q)->prev = (h);        \
        (q)->next->prev = (q);  \
        (h)->next = (q);        \
    } while (0)
#define QUEUE_REMOVE(q)              \
    do {                             \
        (q)->prev->next = (q)->next; \
        (q)->next->prev = (q)->prev; \
        QUEUE_INIT(q);               \
    } while (0)
/* Moves every element of h to the end of n, leaving h empty. */
#define QUEUE_APPEND_ALL(h, n)           \
    do {                                 \
        if (!QUEUE_EMPTY(h)) {           \
            (n)->prev->next = (h)->next; \
            (h)->next->prev = (n)->prev; \
            (n)->prev = (h)->prev;       \
            (n)->prev->next = (n);       \
            QUEUE_INIT(h);               \
        }                                \
    } while (0)
#define QUEUE_FOREACH(q, h) for ((q) = (h)->next; (q) != (h); (q) = (q)->next)

#endif
