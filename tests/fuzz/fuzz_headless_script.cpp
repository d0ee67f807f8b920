// The headless client's script, as a tester or a CI job writes it.
#include <cmath>

#include "app/platform/HeadlessScript.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTarget.h"

QOR_FUZZ_TARGET(headless_script) {
    const std::string text = qorfuzz::text(data, size);
    HeadlessScript script;
    std::string error;
    if (!script.parse(text, &error)) {
        if (error.empty()) __builtin_trap();  // a refusal says why
        return;
    }
    for (const HeadlessScript::Command& c : script.commands()) {
        // What a parsed script asks for is finite and not negative: the runner loops on it.
        for (double v : {c.seconds, double(c.x1), double(c.y1), double(c.x2), double(c.y2)})
            if (!std::isfinite(v)) __builtin_trap();
        if (c.seconds < 0) __builtin_trap();
    }
}
