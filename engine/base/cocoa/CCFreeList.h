#pragma once
// Blocks of one size kept for reuse once freed, for the small objects that requests and replies
// make and drop by the hundred (dictionary elements, strings): taking one from the list is a
// few instructions where the allocator's is a few hundred once its small caches overflow. The
// list is shared by every thread behind a spin lock held for a pointer swap, keeps at most
// kKept blocks (the rest go back to the allocator) and lives for the process, so that its
// blocks stay reachable and are never freed twice however late an object dies. Under
// AddressSanitizer every block goes to the allocator, so that a use after free is still caught.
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
#endif
        lock();
        Node* n = s_head;
        if (n) {
            s_head = n->next;
            --s_count;
        }
        unlock();
        return n ? static_cast<void*>(n) : ::operator new(Size);
    }
    static void give(void* p) {
        if (!p) return;
#ifdef CC_FREE_LIST_OFF
        return ::operator delete(p);
#endif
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

private:
    static_assert(Size >= sizeof(void*));
    static constexpr unsigned kKept = 8192;
    struct Node {
        Node* next;
    };
    static void lock() {
        while (s_lock.test_and_set(std::memory_order_acquire)) {
        }
    }
    static void unlock() { s_lock.clear(std::memory_order_release); }

    static inline std::atomic_flag s_lock = ATOMIC_FLAG_INIT;
    static inline Node* s_head = nullptr;
    static inline unsigned s_count = 0;
};

NS_CC_END
