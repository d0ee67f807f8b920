#!/usr/bin/env python3
"""Every reply handler of the client is in a fuzz target's table.

A reply handler is a selector, `callfuncO_selector(Class::method)`, that a screen or manager hands
to a sender: a method of the HTTP manager (net/CGameSceneHttpManager.h) that takes a
`SEL_CallFuncO`, or a function of the client that passes a `SEL_CallFuncO` parameter of its own on
to a sender (a forwarder, found from its definition). The selector reaches the sender directly or
through a local `SEL_CallFuncO` variable. A handler is tabled when a fuzz target
(tests/fuzz/fuzz_*.cpp) names the same `callfuncO_selector(Class::method)`.

    check_reply_handlers.py [ROOT]        lists the handlers no table holds; fails when there is one
    check_reply_handlers.py --list [ROOT] prints every handler found, with where it is sent
    check_reply_handlers.py --self-test   checks the finder on small sources
"""
import os
import re
import sys

SOURCE_DIRS = ("app", "battle", "device", "economy", "gamedata", "home", "map", "net", "player", "pvp",
               "services", "session", "social", "ui")
MANAGER_HEADER = "net/CGameSceneHttpManager.h"
SELECTOR = re.compile(r"callfuncO_selector\(\s*([A-Za-z_][\w:]*)\s*\)")
IDENT = re.compile(r"([A-Za-z_]\w*)\s*$")


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def senders_of_header(text):
    """The methods declared in the HTTP manager's header with a SEL_CallFuncO parameter."""
    names = set()
    for m in re.finditer(r"(\w+)\s*\(([^;{]*?)\)\s*(?:const)?\s*;", strip_comments(text), re.S):
        if "SEL_CallFuncO" in m.group(2):
            names.add(m.group(1))
    return names


def enclosing_call(text, pos):
    """The name of the call whose argument list holds the position, or None."""
    depth = 0
    i = pos - 1
    while i >= 0:
        c = text[i]
        if c == ")":
            depth += 1
        elif c == "(":
            if depth == 0:
                m = IDENT.search(text, 0, i)
                return m.group(1) if m else None
            depth -= 1
        elif c in ";{}" and depth == 0:
            return None
        i -= 1
    return None


def function_bodies(text):
    """(parameter list, body) of each function definition of a source, roughly: a parenthesised
    list followed by an optional const and a brace."""
    for m in re.finditer(r"\b(\w+)\s*\(([^;{}()]*(?:\([^()]*\)[^;{}()]*)*)\)\s*(?:const\s*)?(?:override\s*)?\{",
                         text):
        start = m.end()
        depth = 1
        i = start
        while i < len(text) and depth:
            if text[i] == "{":
                depth += 1
            elif text[i] == "}":
                depth -= 1
            i += 1
        yield m.group(1), m.group(2), text[start:i - 1]


def calls_with(body, senders, argument):
    """Whether the body passes the name to one of the senders."""
    for m in re.finditer(r"\b%s\b" % re.escape(argument), body):
        if enclosing_call(body, m.start()) in senders:
            return True
    return False


def find_forwarders(sources, senders):
    """The functions whose SEL_CallFuncO parameter reaches a sender, to a fixed point."""
    senders = set(senders)
    while True:
        grown = False
        for text in sources.values():
            for name, params, body in function_bodies(text):
                if name in senders:
                    continue
                for p in re.finditer(r"SEL_CallFuncO\s+(\w+)", params):
                    if calls_with(body, senders, p.group(1)):
                        senders.add(name)
                        grown = True
                        break
        if not grown:
            return senders


def find_handlers(sources, senders):
    """{selector: [file:line, ...]} of the selectors handed to a sender."""
    handlers = {}
    for path, text in sorted(sources.items()):
        for m in SELECTOR.finditer(text):
            call = enclosing_call(text, m.start())
            sent = call in senders
            if not sent and call is None:
                # SEL_CallFuncO name = callfuncO_selector(...); then name handed to a sender
                v = re.search(r"SEL_CallFuncO\s+(\w+)\s*=\s*$", text[:m.start()])
                if v:
                    rest = text[m.end():]
                    sent = calls_with(rest[:_end_of_block(rest)], senders, v.group(1))
            if sent:
                line = text.count("\n", 0, m.start()) + 1
                handlers.setdefault(m.group(1), []).append("%s:%d" % (path, line))
    return handlers


def _end_of_block(text):
    depth = 0
    for i, c in enumerate(text):
        if c == "{":
            depth += 1
        elif c == "}":
            if depth == 0:
                return i
            depth -= 1
    return len(text)


def read_sources(root):
    sources = {}
    for d in SOURCE_DIRS:
        for base, _, files in os.walk(os.path.join(root, d)):
            for f in files:
                if f.endswith((".cpp", ".h")):
                    path = os.path.join(base, f)
                    with open(path, encoding="utf-8", errors="replace") as fh:
                        sources[os.path.relpath(path, root)] = strip_comments(fh.read())
    return sources


def tabled(root):
    names = set()
    fuzz = os.path.join(root, "tests", "fuzz")
    for f in os.listdir(fuzz):
        if f.startswith("fuzz_") and f.endswith(".cpp"):
            with open(os.path.join(fuzz, f), encoding="utf-8") as fh:
                names.update(SELECTOR.findall(strip_comments(fh.read())))
    return names


def handlers_of(root):
    with open(os.path.join(root, MANAGER_HEADER), encoding="utf-8") as fh:
        senders = senders_of_header(fh.read())
    sources = read_sources(root)
    return find_handlers(sources, find_forwarders(sources, senders))


def self_test():
    header = """
    class M { public:
      void requestA(int id, cocos2d::CCObject* t, cocos2d::SEL_CallFuncO s);
      void requestB(cocos2d::CCObject* t,
                    cocos2d::SEL_CallFuncO s) const;
      void other(int);
    };"""
    senders = senders_of_header(header)
    assert senders == {"requestA", "requestB"}, senders
    sources = {
        "a.cpp": """
        void Forward::send(CCObject* t, SEL_CallFuncO done) { M::get()->requestB(t, done); }
        void Screen::go() {
            M::get()->requestA(3, this, callfuncO_selector(Screen::onA));
            // M::get()->requestA(3, this, callfuncO_selector(Screen::onCommented));
            button->setCallback(this, callfuncO_selector(Screen::onTap));
            Forward::get()->send(this, callfuncO_selector(Screen::onForwarded));
            const SEL_CallFuncO reply = callfuncO_selector(Screen::onVariable);
            if (x) http->requestB(this, reply);
            SEL_CallFuncO unsent = callfuncO_selector(Screen::onUnsent);
            list->setListener(this, unsent);
        }""",
    }
    sources = {k: strip_comments(v) for k, v in sources.items()}
    found = set(find_handlers(sources, find_forwarders(sources, senders)))
    assert found == {"Screen::onA", "Screen::onForwarded", "Screen::onVariable"}, found
    print("check_reply_handlers: self-test passed")
    return 0


def main(argv):
    if "--self-test" in argv:
        return self_test()
    listing = "--list" in argv
    rest = [a for a in argv if not a.startswith("--")]
    root = rest[0] if rest else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    handlers = handlers_of(root)
    if listing:
        for name, places in sorted(handlers.items()):
            print(name, " ".join(places))
        return 0
    held = tabled(root)
    missing = sorted(set(handlers) - held)
    for name in missing:
        print("reply handler in no fuzz table: %s (sent at %s)" % (name, ", ".join(handlers[name])))
    print("%d reply handlers, %d in a fuzz table" % (len(handlers), len(handlers) - len(missing)))
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
