#pragma once
// Blocks of one size kept for reuse once freed, for the small objects that requests and replies
// make and drop by the hundred (dictionary elements, strings): taking one from the list is a
// few instructions where the allocator's is a few hundred once its small caches overflow.
// Each thread keeps up to kLocal blocks of its own, taken and given without a lock; beyond them
// blocks go to a list shared by every thread behind a spin lock held for a pointer swap, which
// keeps at most kKept blocks (the rest go back to the allocator) and lives for the process, so
// that its blocks stay reachable and are never freed twice however late an object dies. A
// thread that ends hands its own blocks to the shared list (a block freed after that, by a
// later destructor of the thread, goes there straight away). A block may be freed on another
// thread than the one that took it. Under AddressSanitizer every block goes to the allocator,
// so that a use after free is still caught.
#include <atomic>
#include <cstddef>
#include <new>

#include "platform/CCPlatformMacros.h"

NS_CC_BEGIN

#if defined(__SANITIZE_ADDRESS__)
#define CC_FREE_LIST_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CC_FREE_LIST_OFF 1
#endif
#endif

template <size_t Size>
class CCFreeList {
public:
    static void* take() {
#ifdef CC_FREE_LIST_OFF
        return ::operator new(Size);  // the sanitizer sees every block's life
#else
        Local& local = t_local;
        if (Node* n = local.head) {
            local.head = n->next;
            ++local.room;
            return n;
        }
        return takeShared();
#endif
    }
    static void give(void* p) {
        if (!p) return;
#ifdef CC_FREE_LIST_OFF
        ::operator delete(p);
#else
        Local& local = t_local;
        if (local.room) {
            auto* n = static_cast<Node*>(p);
            n->next = local.head;
            local.head = n;
            --local.room;
            return;
        }
        giveSlow(p);
#endif
    }

private:
    static_assert(Size >= sizeof(void*));
    static constexpr unsigned kKept = 8192;
    static constexpr unsigned kLocal = 4096;
    struct Node {
        Node* next;
    };
    enum State : unsigned char { kUnseen = 0, kOpen, kEnded };
    // Plain data, so that reaching it costs no check of whether it was made yet. room is the
    // blocks the thread may still keep: none until its first give, and none once it ends.
    struct Local {
        Node* head;
        unsigned room;
        State state;
    };
    // Made on the thread's first give: its end hands the thread's blocks over.
    struct Ender {
        ~Ender() {
            Local& local = t_local;
            local.state = kEnded;
            local.room = 0;
            while (Node* n = local.head) {
                local.head = n->next;
                giveShared(n);
            }
        }
    };

    static void lock() {
        while (s_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    static void unlock() { s_lock.clear(std::memory_order_release); }

    __attribute__((noinline)) static void* takeShared() {
        lock();
        Node* n = s_head;
        if (n) {
            s_head = n->next;
            --s_count;
        }
        unlock();
        return n ? static_cast<void*>(n) : ::operator new(Size);
    }
    static void giveShared(void* p) {
        lock();
        if (s_count < kKept) {
            auto* n = static_cast<Node*>(p);
            n->next = s_head;
            s_head = n;
            ++s_count;
            p = nullptr;
        }
        unlock();
        if (p) ::operator delete(p);
    }
    __attribute__((noinline)) static void giveSlow(void* p) {
        Local& local = t_local;
        if (local.state == kUnseen) {
            static thread_local Ender ender;  // its destructor is registered for the thread here
            (void)ender;
            local.state = kOpen;
            local.room = kLocal;
            give(p);
            return;
        }
        giveShared(p);
    }

    static constinit inline thread_local Local t_local = {nullptr, 0, kUnseen};
    static inline std::atomic_flag s_lock = ATOMIC_FLAG_INIT;
    static inline Node* s_head = nullptr;
    static inline unsigned s_count = 0;
};

NS_CC_END
