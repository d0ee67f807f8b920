/* Recursive mutexes: every lock of the library may be taken again by a handler that runs
 * under it on the same thread. */
#ifndef PC_MUTEX_H
#define PC_MUTEX_H

#include <pthread.h>

typedef pthread_mutex_t pc_mutex_t;

static inline void pc_mutex_init(pc_mutex_t* m) {
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(m, &attr);
    pthread_mutexattr_destroy(&attr);
}
static inline void pc_mutex_lock(pc_mutex_t* m) {
    pthread_mutex_lock(m);
}
static inline void pc_mutex_unlock(pc_mutex_t* m) {
    pthread_mutex_unlock(m);
}
static inline void pc_mutex_destroy(pc_mutex_t* m) {
    pthread_mutex_destroy(m);
}

#endif
