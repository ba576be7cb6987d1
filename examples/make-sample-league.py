#!/usr/bin/env python3
"""Writes the sample leagues under examples/: a made-up league of 45 planets in league/, and a
small one in regions-undefined/ whose configuration leaves the Regions path empty.

Deterministic: running it again writes the same bytes."""

import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))

PLANET_NAMES = [
    "Quillon Reach", "Morrowdeep", "Tarsk Holdfast", "Veyla Prime", "Obrin's Folly",
    "Cassivar", "Lantern Drift", "Ushmar Gate", "Pellucid IV", "Korrin Basin",
    "Nettlewick", "Zhaorun Spire", "Ildermoor", "Saffron Verge", "Gallowmere",
    "Brisk Haven", "Thule Anvil", "Rennick's Star", "Oreth Minor", "Calyx Tern",
    "Wyrmhollow", "Dessaline", "Farrow Crown", "Juno Lacuna", "Mirefall",
    "Ostrava Bloom", "Quell Harbour", "Sable Orchard", "Tiberan Keep", "Umbriel Marsh",
    "Vantor Deep", "Whistlecairn", "Xanthe Sound", "Yarrowby", "Zephon Ridge",
    "Amberlode", "Brakken Isle", "Cobalt Mantle", "Drownwater", "Eskaton",
    "Fennimore", "Glasswing", "Hollis Verdant", "Ixtl Reach", "Jorvik Tide",
]
MARKERS = "*+!"


def planet_line(planet_id, marker, name, figure):
    """46 characters: blank, id in 2-4, blank, marker in 6, name in 7-37, figure in 38-46."""
    line = " " + str(planet_id).rjust(3) + " " + marker + name.ljust(31)[:31] + str(figure).rjust(9)
    assert len(line) == 46, line
    return line


def standings_file(title, column, planets, figure):
    header = [
        "VANTALLY league standings",
        title,
        "Turn 212 of the Amaranth Circuit",
        "",
        "  Id   Planet                              " + column,
        "-" * 46,
    ]
    ordered = sorted(planets, key=lambda p: (-figure(p), p["id"]))
    lines = header + [planet_line(p["id"], p["marker"], p["name"], figure(p)) for p in ordered]
    return "".join(line + "\r\n" for line in lines)


def companion_config(paths_by_line):
    """36 lines of companion settings; the standings paths go on the lines given."""
    settings = [
        "", "AMARANTH CIRCUIT", "MODE=LEAGUE", "", "TURN=212", "MAXPLANETS=255", "",
        "SHOWMARKERS=YES", "COLORS=ON", "SORT=DESCENDING", "LISTSIZE=255", "ROUND=HALFUP", "",
        "BACKUP=NO", "TIMEZONE=+0", "SYSOP=Warden Ilse Korrow", "BBS=The Amaranth Exchange",
        "NODE=1", "DAYS_INACTIVE=21", "PROTECTION_TURNS=12", "MARKER_RETIRED=*",
        "MARKER_ALLIED=+", "MARKER_NEW=!", "WRITE_HTML=NO", "HTML_DIR=", "LOG=VANTALLY.LOG",
        "LOGLEVEL=2", "LAST_RUN=1996-03-14", "PAGE_LINES=40", "FOOTER=Good hunting, rulers.",
        "ARCHIVE=NO", "ARCHIVE_DIR=", "RESET_ON_ROLLOVER=NO", "CONFIG_VERSION=3", "CHECKSUM=OFF",
        "END",
    ]
    assert len(settings) == 36
    for line_number, path in paths_by_line.items():
        settings[line_number - 1] = path
    return "".join(line + "\r\n" for line in settings)


def make_planets(names, seed):
    rng = random.Random(seed)
    planets = []
    ids = rng.sample(range(1, 400), len(names))
    for index, name in enumerate(names):
        realms = rng.randint(1, 20)
        planets.append({
            "id": ids[index],
            "marker": MARKERS[index % 3] if rng.random() < 0.3 else " ",
            "name": name,
            "realms": realms,
            "net_worth": rng.randint(180, 3600) * 1000 + rng.randint(0, 999),
            "regions": rng.randint(12, 640),
            "score": rng.randint(900, 420000),
        })
    return planets


def write_league(folder, planets, paths_by_kind):
    os.makedirs(folder, exist_ok=True)
    lists = {
        "NetWorth": ("Top Planets by Total Networth", "Networth", lambda p: p["net_worth"]),
        "Regions": ("Top Planets by Total Regions", " Regions", lambda p: p["regions"]),
        "Score": ("Top Planets by Total Score", "   Score", lambda p: p["score"]),
        "NetWorthPerRealm": ("Top Planets by Average Networth Per Realm", "Per Realm",
                             lambda p: p["net_worth"] // p["realms"]),
    }
    line_of_kind = {"NetWorth": 4, "Regions": 7, "Score": 1, "NetWorthPerRealm": 13}
    for kind, path in paths_by_kind.items():
        if path:
            title, column, figure = lists[kind]
            with open(os.path.join(folder, path), "w", newline="") as out:
                out.write(standings_file(title, column, planets, figure))
    config = companion_config({line_of_kind[k]: p for k, p in paths_by_kind.items()})
    with open(os.path.join(folder, "VANTALLY.DAT"), "w", newline="") as out:
        out.write(config)


def main():
    write_league(os.path.join(HERE, "league"), make_planets(PLANET_NAMES, 212), {
        "NetWorth": "NETWORTH.LST", "Regions": "REGIONS.LST", "Score": "SCORE.LST",
        "NetWorthPerRealm": "PERREALM.LST",
    })
    write_league(os.path.join(HERE, "regions-undefined"), make_planets(PLANET_NAMES[:6], 7), {
        "NetWorth": "NETWORTH.LST", "Regions": "", "Score": "SCORE.LST",
        "NetWorthPerRealm": "PERREALM.LST",
    })


if __name__ == "__main__":
    main()
