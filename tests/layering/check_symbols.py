#!/usr/bin/env python3
"""Fails when a binary of the battle rules links code of the screens, the HTTP or Pomelo
clients, or drawing: a symbol it defines belongs to one of those classes, or it imports a
function of the GL, EGL, HTTP, image, font or event-loop libraries.

check_symbols.py BINARY...   runs nm over each binary
check_symbols.py --self-test checks the matching on lines of its own
"""
import re
import subprocess
import sys

# Defined symbols, by the class or function family they belong to.
FORBIDDEN_DEFINED = re.compile(
    r"^(?:cocos2d::(?:extension::\w+"
    r"|CC(?:Node\w*|Sprite\w*|Layer\w*|Scene|Transition\w*|Director|DisplayLinkDirector|Camera"
    r"|Action\w*|Menu\w*|Label\w*|AtlasNode|Particle\w*|ProgressTimer|RenderTexture|ClippingNode"
    r"|Texture2D|TextureCache|GLProgram\w*|ShaderCache|GLRenderer|GLContext|EGLView|Image"
    r"|Touch\w*|Animation\w*|FontCache)"
    r")(?:::|$|<)"
    r"|(?:BattleScene|HeroSprite|BossSprite|CommanderSprite|CGameSceneManager"
    r"|CGameSceneHttpManager|CGameHttpRequest|CGamePomeloManager|CGamePVPPomeloManager"
    r"|CGamePlayerInfoManager|CGameLoginLogic|PVPManager|StageStoryManager|VXDT\w+|VXGame\w+)(?:::|$|<)"
    r"|pc_\w+$)"
)
# Imported functions of the libraries below the screens, HTTP and Pomelo.
FORBIDDEN_IMPORTED = re.compile(r"^(?:gl[A-Z]\w*|egl[A-Z]\w*|curl_\w+|uv_\w+|FT_\w+|png_\w+|jpeg_\w+|json_\w+)(?:@.*)?$")
PREFIXES = ("vtable for ", "typeinfo for ", "typeinfo name for ", "VTT for ", "construction vtable for ",
            "guard variable for ", "non-virtual thunk to ", "virtual thunk to ")


def symbol_name(line):
    parts = line.split(None, 2) if line[:1] not in " " else ["", *line.split(None, 1)]
    if len(parts) < 3:
        return None, None
    kind, name = parts[1], parts[2].strip()
    for p in PREFIXES:
        if name.startswith(p):
            name = name[len(p):]
    return kind, name


def offences(nm_lines):
    found = []
    for line in nm_lines:
        kind, name = symbol_name(line)
        if not kind:
            continue
        if kind == "U" or kind == "w":
            if FORBIDDEN_IMPORTED.match(name):
                found.append(name)
        elif FORBIDDEN_DEFINED.match(name):
            found.append(name)
    return found


def self_test():
    lines = [
        "0000000000001000 T BattleSide::build(cocos2d::CCNode*)",
        "0000000000001000 T cocos2d::CCDictionary::objectForKey(std::string const&)",
        "0000000000001000 T cocos2d::CCScheduler::update(float)",
        "0000000000001000 V vtable for BattleMatchLink",
        "                 U sqlite3_open_v2",
        "0000000000001000 T cocos2d::CCNode::addChild(cocos2d::CCNode*)",
        "0000000000001000 V vtable for cocos2d::CCSprite",
        "0000000000001000 T BattleScene::create()",
        "0000000000001000 T CGameSceneHttpManager::getInstance()",
        "0000000000001000 T pc_client_new",
        "                 U glDrawArrays",
        "                 U curl_easy_init@CURL_OPENSSL_4",
    ]
    got = offences(lines)
    want = ["cocos2d::CCNode::addChild(cocos2d::CCNode*)", "cocos2d::CCSprite", "BattleScene::create()",
            "CGameSceneHttpManager::getInstance()", "pc_client_new", "glDrawArrays", "curl_easy_init@CURL_OPENSSL_4"]
    assert got == want, got
    print("check_symbols self-test: ok")


def main(argv):
    if argv[1:] == ["--self-test"]:
        self_test()
        return 0
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    failed = False
    for binary in argv[1:]:
        out = subprocess.run(["nm", "-C", binary], capture_output=True, text=True)
        if out.returncode != 0 or not out.stdout:
            print(f"{binary}: nm failed: {out.stderr.strip()}")
            failed = True
            continue
        found = sorted(set(offences(out.stdout.splitlines())))
        if found:
            failed = True
            print(f"{binary}: {len(found)} symbols of screens, HTTP, Pomelo or drawing code:")
            for name in found[:40]:
                print("  " + name)
        else:
            print(f"{binary}: rules only")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
