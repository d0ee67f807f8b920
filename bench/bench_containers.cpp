// Dictionary lookups as the reply and static-data code makes them.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "cocos2d.h"

USING_NS_CC;

static void BM_DictionaryLookup1M(benchmark::State& state) {
    auto* dict = new CCDictionary();
    std::vector<std::string> keys;
    for (int i = 0; i < 64; ++i) {
        keys.push_back("key_" + std::to_string(i));
        auto* v = new CCString(std::to_string(i));
        dict->setObject(v, keys.back());
        // The dictionary retains the value, so only its reference remains and the final release
        // frees everything.
        v->release();
    }
    for (auto _ : state) {
        long sum = 0;
        // The mask walks the 64 keys in turn, so 64 wraps to 0, and each lookup finds its key. One
        // millisecond per iteration means one nanosecond per lookup.
        for (int i = 0; i < 1000000; ++i) sum += dict->objectForKey(keys[i & 63]) != nullptr;
        benchmark::DoNotOptimize(sum);
    }
    dict->release();
}
BENCHMARK(BM_DictionaryLookup1M)->Unit(benchmark::kMillisecond);
