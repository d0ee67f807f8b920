#!/usr/bin/env python3
"""Seeds a reply handler group's corpus with typed hostile replies.

For each handler of the group's table (its index is the input's first byte) and a base reply (a
fixture of the local game server, or a reply written here), it writes: the base reply; every
number (also a number held as text, as the server sends them) at INT_MIN, INT_MAX, 1e308, -1e308
and NaN; every scalar of the wrong type (a list, an object); each list at 20,000 entries; the
data nested 5,000 deep; and a transport failure.

    hostile_replies.py GROUP    writes tests/fuzz/corpus/GROUP/hostile_*
"""
import json
import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "peers", "game-server", "fixtures")
NUMERIC = re.compile(r"^-?\d+(\.\d+)?$")

OK = {"optcode": "true", "errcode": "0"}


def fixture(name):
    with open(os.path.join(FIXTURES, name + ".json"), encoding="utf-8") as fh:
        return json.loads(fh.read().replace("{{pomelo_port}}", "3010").replace("{{base}}", "http://127.0.0.1:9"))


def reply(data):
    return dict(OK, data=data)


LOGIN = reply({"userId": "7", "nickname": "p", "level": "5", "exp": "100", "coin": "1000", "cash": "10",
               "energy": "20", "vip": "1", "server_time": "1700000000", "head_id": "1",
               "cards": [{"id": "1", "card_id": "11", "level": "1"}]})

# The handlers of each group's table in its order, each with its base reply.
GROUPS = {
    "dungeons": [
        ("boss_status", lambda: fixture("boss.current")),
        ("boss_fight", lambda: fixture("boss.hitBossBefore")),
        ("boss_reward", lambda: fixture("task.wildBossReward")),
        ("task_reward", lambda: fixture("task.WildReward")),
        ("explore", lambda: fixture("monster.randMonster")),
        ("wild_mop_up", lambda: fixture("monster.PkRush")),
        ("wild_tasks", lambda: fixture("task.wild")),
        ("level_fight", lambda: fixture("dungeon.pk")),
        ("corps_fight", lambda: reply({"drop_rate": "1.0", "hp": "3000", "max_hp": "3000"})),
        ("supply_fight", lambda: fixture("dungeon.pk")),
        ("level_mop_up", lambda: fixture("dungeon.pkrush")),
        ("supply_levels", lambda: fixture("dungeon.rush")),
        ("corps_level", lambda: reply({"hp": "2000", "max_hp": "3000", "commander": "1", "cd": "60",
                                       "members": [{"uid": "1", "hurt": "10"}]})),
        ("profession", lambda: fixture("recipe.profession")),
    ],
    "session": [
        ("login", lambda: LOGIN),
        ("auto_login", lambda: LOGIN),
        ("push_award", lambda: reply({"award": [{"type": "1", "id": "11", "count": "5"}]})),
        ("server_page", lambda: fixture("serverlist.page1")),
        ("bind", lambda: reply({"bind": "1", "partner": "x", "uid": "3"})),
        ("gift", lambda: reply({"rewards": [{"type": "1", "id": "11", "count": "100"}], "coin": "100"})),
        ("head_list", lambda: reply({"list": [{"head_id": "1", "price": "10", "own": "1"}], "head_id": "1"})),
    ],
    "battle_screens": [
        ("group_set", lambda: reply({"group_id": "1", "fight_score": "100"})),
        ("restart", lambda: fixture("dungeon.pk")),
        ("like", lambda: fixture("pvp.zan")),
    ],
    "card_screens": [
        ("casino", lambda: fixture("casino.LoadConf")),
        ("fight_score", lambda: fixture("card.SetFightScore")),
    ],
}


def mapped(value, number=None, scalar=None):
    """The value with its numbers (number) or every scalar (scalar) replaced."""
    if isinstance(value, dict):
        return {k: mapped(v, number, scalar) if k not in ("optcode", "errcode") else v for k, v in value.items()}
    if isinstance(value, list):
        return [mapped(v, number, scalar) for v in value]
    if scalar is not None:
        return scalar
    if number is not None and (isinstance(value, (int, float)) and not isinstance(value, bool)
                               or isinstance(value, str) and NUMERIC.match(value)):
        return number
    return value


def trimmed(entry):
    """A small copy of a list's entry, so that 20,000 of them stay small."""
    if isinstance(entry, dict):
        keys = list(entry)
        return {keys[0]: "1"} if keys else {}
    if isinstance(entry, list):
        return []
    return entry


def long_lists(value):
    if isinstance(value, dict):
        return {k: long_lists(v) for k, v in value.items()}
    if isinstance(value, list):
        entry = trimmed(value[0]) if value else {}
        return [entry] * 20000
    return value


def variants(base):
    data = base.get("data")
    out = [("base", base)]
    for name, number in (("int_min", "-2147483648"), ("int_max", "2147483647"), ("huge", 1e308),
                         ("huge_negative", -1e308), ("huge_text", "1e308"), ("nan", math.nan)):
        out.append((name, mapped(base, number=number)))
    out.append(("scalars_as_lists", mapped(base, scalar=[])))
    out.append(("scalars_as_objects", mapped(base, scalar={"a": "1"})))
    out.append(("data_a_text", dict(base, data="x")))
    lists = long_lists(base)
    if lists == base or not isinstance(data, (dict, list)):
        lists = dict(base, data=[{"id": "1"}] * 20000)
    out.append(("lists_of_20000", lists))
    out.append(("nested_5000_deep", dict(base, data=DEEP)))
    out.append(("lists_nested_5000_deep", dict(base, data=DEEP_LISTS)))
    return out


class Raw(str):
    """Text written into the reply as it stands (nesting deeper than the encoder goes)."""


DEEP = Raw('{"a":' * 5000 + '"1"' + '}' * 5000)
DEEP_LISTS = Raw('[' * 5000 + ']' * 5000)


def encoded(body):
    data = body.get("data")
    if isinstance(data, Raw):
        rest = json.dumps(dict(body, data=None), separators=(",", ":"))
        return rest.replace('"data":null', '"data":' + data)
    return json.dumps(body, separators=(",", ":"), allow_nan=True)


def write(group):
    handlers = GROUPS[group]
    folder = os.path.join(HERE, "corpus", group)
    os.makedirs(folder, exist_ok=True)
    count = len(handlers)
    for index, (name, base) in enumerate(handlers):
        for kind, body in variants(base()):
            text = encoded(body)
            with open(os.path.join(folder, "hostile_%s_%s.json" % (name, kind)), "wb") as fh:
                fh.write(bytes([index]) + text.encode("utf-8"))
        with open(os.path.join(folder, "hostile_%s_transport_failure.txt" % name), "wb") as fh:
            fh.write(bytes([count * 7 + index]) + b"Couldn't connect to server")


if __name__ == "__main__":
    for g in sys.argv[1:] or sorted(GROUPS):
        write(g)
