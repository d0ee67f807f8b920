#!/usr/bin/env python3
"""Fails on a text the client can show that has none, and on doubled lines of the text data.

check_text_keys.py SOURCE_DIR
  Every key the sources can show must have a text in both localisation files
  (data/resources/Localizable/Localizable_chs and _en) or in the sample database's Localizable
  table; no key may stand twice in one file, and no picture twice in data/resources/image_sizes.txt.

The keys the sources can show:
- literal keys: string literals of the key form (dotted words, or one of the underscore families
  of names) in the game's libraries;
- families: literals holding one %d or %s, or ending where a number is joined on, each expanded over
  the ids the sample data gives it (FAMILY_SQL) or the bounds the code loops over (FAMILY_RANGES);
  a family with neither is left out;
- counted lists (KEY.count, then KEY.0 or KEY.1 up to the count): the info frames, the talks and
  COUNTED;
- keys that stand in the data: the "param" of the story scripts, the names of heroes, skills,
  bosses and dungeons; and the text of an equipment or weapon name, which is a key looked up again;
- the error dialog's "error.N" of every code the local game server (tests/peers/game-server) can
  refuse with: its error table, the codes it fails with by number or by a named constant, and
  the non-zero "errcode" of its replies and fixtures.
check_text_keys.py --self-test checks the rules on a small tree of its own.
"""
import collections
import os
import re
import sqlite3
import sys
import tempfile

LIBRARY_DIRS = ["app", "ui", "net", "battle", "map", "home", "pvp", "social", "economy", "session", "player"]
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
KEY = re.compile(r'^[A-Za-z][A-Za-z0-9_]*(?:[.][A-Za-z0-9_]+)+$')
FILE_NAME = re.compile(r'\.(png|jpg|jpeg|plist|json|ExportJson|mp3|wav|caf|dat|txt|db|zip|fsh|vsh|ttf|fnt|ftue|sql|pvr'
                       r'|ccz|html|js)$', re.I)
NUMBER_CONVERSION = re.compile(r'%0?\d*d|%s')
# Keys of names and texts that carry no dot.
UNDERSCORE_PREFIXES = ("equip_name_", "equip_property_", "gem_name_", "material_name_", "material_detail_", "commander_name_",
                       "commander_detail_", "skill_name_", "skill_name2_", "skill_desc_", "hero_name_",
                       "hero_type_name_", "potion_name_", "recipe_name_", "weapon_name_", "CATY_", "rarity_", "star_")
# Whole underscore keys without a number: the result screen's buttons and notes.
WORD_KEY_PREFIXES = ("result_",)
# Dotted literals that are not texts: routes, hosts, the runner's settings, notification and file names.
NOT_KEYS = re.compile(
    r'^(chat|pvp|connector|gate|vxtrack|pomelo|sys)\.qor\.|^vxtrack\.|^\d|^www\.|\.(com|net|org|cn|h)$|^(com|org)\.'
    r'|^cocos2d|^GL_|^Localizable\.|^qor\.|^pomelo\.'
    r'|^(fonts|http|log|tracking|reachability)\.|^pvp\.gate$|^map\.community_address$|\.(TGID|Token)$'
    r'|^bind\.auto_switch_account$|^ashmere\.diamond\.')
COUNTED = {"game.end.%d": 1, "maker.list.%d": 0}
COUNTED_PREFIXES = ("infoframe.", "Talk.FTUE.Id.")
FAMILY_RANGES = {"Talk.FTUE.Bubble.%d": range(0, 2), "Tips.%d": range(1, 21)}
FAMILY_SQL = {
    "skill_name_%d": "select id from SkillStaticData", "skill_name2_%d": "select id from SkillStaticData",
    "skill_desc_%d": "select id from SkillStaticData", "skill.name.%d": "select id from SkillStaticData",
    "hero_name_%d": "select distinct texture_id from HeroStaticData",
    "commander_name_%d": "select id from CommanderStaticData union select id from BossStaticData",
    "commander_detail_%d": "select id from CommanderStaticData",
    "commander_skill_name_%d": "select id from CommanderStaticData",
    "MapScene.Dungeons.Desc%d": "select ID from Dungeons where Type != 3",
    "equip_name_%d": "select id from EquipTypeData union select item_id from LevelItem where item_caty = 'EQ'", "Weapon.Name.%d": "select id from WeaponData",
    # the goods of the tables, and the levels' drops shown before a fight
    "gem_name_%d": "select gem_id from GemsData union select item_id from LevelItem where item_caty = 'GE'",
    "material_name_%d": "select material_id from Material union select item_id from LevelItem where item_caty = 'PM'",
    "material_detail_%d": "select material_id from Material",
    "potion_name_%d": "select potion_id from PotionData union select item_id from LevelItem where item_caty = 'PO'",
    # dungeons by id, their playable levels, and the corps levels less 40000
    "MapScene.Levels.Name%d": "select ID from Dungeons union select LevelID from DungeonLevels where Playable = 1 "
                              "union select LevelID - 40000 from TeamDungeonLevels",
    "MapScene.Dungeons.Name%d": "select ID from Dungeons",
    "pvp.Title.%d": "select id from PVPRewardData", "task.name%d": "select ID from TaskLibrary",
    "task.desc%d": "select ID from TaskLibrary",
    "guild.shop.Products.Name%d": "select ProductID from GuildShopProducts",
    "vip.info.level%d": "select Lev from VipData", "Weapon.Desc.%d": "select id from WeaponData",
    "bossinfo.%d.detail": "select id from BossStaticData", "bossinfo.%d.weakness": "select id from BossStaticData",
    # the loading tips
    "hero.desc.%d": "select texture_id from HeroStaticData where rarity = 5",
}
NAMES_IN_DATA = ("select name from HeroStaticData", "select name from SkillStaticData",
                 "select name from BossStaticData", "select Name from Dungeons")
LANGUAGES = ("chs", "en")


def is_named(text):
    return text.startswith(UNDERSCORE_PREFIXES)


def scan_sources(root):
    """(literal keys, families) of the game's libraries, each with the files it stands in."""
    literal, families = collections.defaultdict(set), collections.defaultdict(set)
    for folder in LIBRARY_DIRS:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(base, name)
                text = open(path, encoding="utf-8", errors="replace").read()
                text = re.sub(r'//[^\n]*', '', re.sub(r'/\*.*?\*/', ' ', text, flags=re.S))
                where = os.path.relpath(path, root)
                for m in LITERAL.finditer(text):
                    s = m.group(1)
                    if re.match(r'\s*\+', text[m.end():m.end() + 4]):
                        # "PREFIX" + number: a family
                        if (KEY.match(s + "1") or is_named(s)) and not NOT_KEYS.search(s) and " " not in s:
                            families[s + "%d"].add(where)
                    elif "%" in s:
                        probe = NUMBER_CONVERSION.sub("1", s)
                        if (KEY.match(probe) or is_named(probe)) and not FILE_NAME.search(probe) \
                                and not NOT_KEYS.search(probe) and not re.search(r'[ /=]', s):
                            families[s].add(where)
                    elif (KEY.match(s) and not FILE_NAME.search(s) and not NOT_KEYS.search(s)) or \
                            (is_named(s) and re.match(r'^\w+\d$', s)) or \
                            (s.startswith(WORD_KEY_PREFIXES) and re.match(r'^[a-z]+(_[a-z0-9]+)+$', s)):
                        literal[s].add(where)
    return literal, families


def read_texts(path):
    """The file's texts by key, and (key, first, second) for each key that stands twice."""
    texts, twice = {}, []
    for line in open(path, encoding="utf-8"):
        line = line.rstrip("\n")
        if not line.strip() or line.startswith("#") or "=" not in line:
            continue
        key, value = (part.strip(" =") for part in line.split("=", 1))
        if key in texts:
            twice.append((key, texts[key], value))
        texts[key] = value
    return texts, twice


def rows(db, query):
    try:
        return [r[0] for r in db.execute(query)]
    except sqlite3.Error:
        return []


SERVER = "tests/peers/game-server"
CODE = r"([1-9][0-9]{3,6})"
FAIL_CALL = re.compile(r"\bfail(?:ure)?\(\s*(?:" + CODE + r"|([A-Z][A-Z0-9_]*))\s*[,)]")
ERR_TABLE = re.compile(r"\bconst ERR\s*=\s*\{(.*?)\};", re.S)
NAMED_CODE = re.compile(r"\b([A-Z][A-Z0-9_]*)\s*[:=]\s*" + CODE + r"\b")
ERRCODE = re.compile(r"""["']?errcode["']?\s*:\s*["']?""" + CODE)


def server_error_codes(root):
    """The codes the local game server can refuse a request with."""
    codes = set()
    base = os.path.join(root, SERVER)
    for folder, dirs, names in os.walk(base):
        dirs[:] = [d for d in dirs if d not in ("node_modules", "test")]
        for name in names:
            if not name.endswith((".js", ".json")):
                continue
            text = open(os.path.join(folder, name), encoding="utf-8", errors="replace").read()
            codes.update(ERRCODE.findall(text))
            if not name.endswith(".js"):
                continue
            named = dict(NAMED_CODE.findall(text))
            for table in ERR_TABLE.findall(text):
                codes.update(code for _, code in NAMED_CODE.findall(table))
            for number, constant in FAIL_CALL.findall(text):
                if number:
                    codes.add(number)
                elif constant in named:
                    codes.add(named[constant])
    return codes


def problems(root):
    out = []
    literal, families = scan_sources(root)
    db = sqlite3.connect(":memory:")
    db.executescript(open(os.path.join(root, "data/static_data.sql"), encoding="utf-8").read())
    table = dict(db.execute("select Key, Value from Localizable")) if rows(db, "select Key from Localizable") else {}
    files = {}
    for lang in LANGUAGES:
        files[lang], twice = read_texts(os.path.join(root, "data/resources/Localizable/Localizable_" + lang))
        out += [f"twice in Localizable_{lang}: {k} ({a!r} / {b!r})" for k, a, b in twice]

    def has(key, lang):
        return key in table or key in files[lang]

    def count(key, lang):
        n = files[lang].get(key, table.get(key, "0"))
        return int(n) if n.isdigit() else 0

    keys = {k for k in literal if not k.endswith("_")}
    for code in server_error_codes(root):
        literal.setdefault("error." + code, set()).add(SERVER)
        keys.add("error." + code)
    data = os.path.join(root, "data/resources/Data")
    for name in sorted(os.listdir(data)) if os.path.isdir(data) else []:
        script = open(os.path.join(data, name), encoding="utf-8", errors="replace").read()
        keys.update(re.findall(r'"param"\s*:\s*"([^"]+)"', script))
    for key in sorted(keys):
        if key.startswith(COUNTED_PREFIXES) and not re.search(r'\.(count|\d+)$', key):
            keys.discard(key)
            keys.add(key + ".count")
            for lang in LANGUAGES:
                keys.update(f"{key}.{i}" for i in range(count(key + ".count", lang)))
    for family in families:
        if family in FAMILY_RANGES:
            ids = list(FAMILY_RANGES[family])
        elif family in FAMILY_SQL:
            ids = rows(db, FAMILY_SQL[family])
        else:
            continue
        keys.update(NUMBER_CONVERSION.sub(str(i), family, count=1) for i in ids)
    for family, first in COUNTED.items():
        base = family.replace(".%d", "")
        keys.add(base + ".count")
        for lang in LANGUAGES:
            keys.update(family.replace("%d", str(i)) for i in range(first, first + count(base + ".count", lang)))
    # An equipment name: a prefix and a middle part by the one or two first stats the piece carries.
    for i in range(1, 8):
        keys.update({f"equip.paramname.{i}.0.0", f"equip.paramname.{i}.0.1"})
        for j in range(i + 1, 8):
            keys.update({f"equip.paramname.{i}.{j}.0", f"equip.paramname.{i}.{j}.1"})
    for query in NAMES_IN_DATA:
        keys.update(name for name in rows(db, query) if name)
    for family in (r"equip_name_\d+", r"Weapon\.Name\.\d+"):
        for key in sorted(k for k in keys if re.fullmatch(family, k)):
            for lang in LANGUAGES:
                name = files[lang].get(key)
                if name and not has(name, lang):
                    out.append(f"no text ({lang}) for {name}, the text of {key}")
    for key in sorted(keys):
        missing = [lang for lang in LANGUAGES if not has(key, lang)]
        if missing:
            out.append(f"no text ({'/'.join(missing)}): {key}   {', '.join(sorted(literal.get(key, [])))[:80]}")
    seen = {}
    for line in open(os.path.join(root, "data/resources/image_sizes.txt"), encoding="utf-8"):
        parts = line.split()
        if not parts or parts[0].startswith("#"):
            continue
        if parts[0] in seen:
            out.append(f"image_sizes.txt lists {parts[0]} twice ({seen[parts[0]]} / {' '.join(parts[1:])})")
        seen[parts[0]] = " ".join(parts[1:])
    return out, len(keys)


def self_test():
    with tempfile.TemporaryDirectory() as root:
        def write(path, text):
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            open(os.path.join(root, path), "w", encoding="utf-8").write(text)
        write("home/Screen.cpp", 'getText("home.title"); getText("home.only_en"); key("hero_name_%d", id);\n'
                                 '// getText("in.a.comment")\n')
        write("data/static_data.sql", "create table Localizable (Key text, Value text);\n"
                                      "insert into Localizable values ('hero_name_7', 'Ann');\n"
                                      "create table HeroStaticData (texture_id int, name text, rarity int);\n"
                                      "insert into HeroStaticData values (7, 'hero_name_7', 1), (8, '', 1);\n")
        write("data/resources/Localizable/Localizable_chs", "home.title = 家\nhome.title = 家园\n")
        write("data/resources/Localizable/Localizable_en", "home.title = Home\nhome.only_en = Only\n")
        write("data/resources/image_sizes.txt", "# pictures\na.png 1x1\nb.png 2x2\na.png 3x3\n")
        write(SERVER + "/world.js", "const ERR = { NO_COINS: 1301, SELF: 1802 };\nconst LOCKED = 1317, WAIT = 300;\n"
                                    "fail(LOCKED, 'x'); failure(1601, 'y'); fail(WAIT); fail(code || ERR.SELF);\n")
        write(SERVER + "/fixtures/a.json", '{"optcode":"false","errcode":"1902"}')
        write(SERVER + "/node_modules/m.js", "fail(9999);")
        for code in ("1301", "1802", "1317", "1601", "1902"):
            write("data/resources/Localizable/Localizable_en",
                  open(os.path.join(root, "data/resources/Localizable/Localizable_en"), encoding="utf-8").read()
                  + f"error.{code} = E\n")
        write("data/resources/Localizable/Localizable_chs",
              open(os.path.join(root, "data/resources/Localizable/Localizable_chs"), encoding="utf-8").read()
              + "error.1301 = E\nerror.1802 = E\nerror.1317 = E\nerror.1601 = E\n")
        found, _ = problems(root)
        # The keys every tree has (the equipment names' parts, the counted lists) have no text here.
        own = [line for line in found if "equip.paramname." not in line and ".count" not in line]
        expected = ["twice in Localizable_chs: home.title ('家' / '家园')",
                    "no text (chs): error.1902   " + SERVER,
                    "no text (chs/en): hero_name_8   ",
                    "no text (chs): home.only_en   home/Screen.cpp",
                    "image_sizes.txt lists a.png twice (1x1 / 3x3)"]
        if own != expected:
            print("self-test: expected\n  " + "\n  ".join(expected) + "\nfound\n  " + "\n  ".join(own))
            return 1
    print("self-test: doubled texts, missing texts, the server's error codes and doubled sizes found")
    return 0


def main(argv):
    if argv[1:] == ["--self-test"]:
        return self_test()
    if len(argv) != 2:
        print(__doc__)
        return 2
    found, keys = problems(argv[1])
    for line in found:
        print(line)
    print(f"{keys} keys, {len(found)} problems")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
