#!/usr/bin/env python3
"""Writes the worst-case league into the folder given: 255 planets, the regions, score and
net-worth-per-realm lists each in the reverse of the net-worth order, so that every planet's
name stands at the far end of the lists it is looked up in."""

import os
import sys


def planet_line(planet_id, name, figure):
    line = " " + str(planet_id).rjust(3) + "  " + name.ljust(31) + str(figure).rjust(9)
    assert len(line) == 46, line
    return line


def standings(lines):
    header = ["Worst-case league", "", "", "", "", ""]
    return "".join(line + "\r\n" for line in header + lines).encode("ascii")


def main(folder):
    os.makedirs(folder, exist_ok=True)
    count = 255
    names = ["Planet number %d" % i for i in range(1, count + 1)]
    net_worth = [planet_line(i, names[i - 1], 8000000 - 1000 * i) for i in range(1, count + 1)]
    regions = [planet_line(i, names[i - 1], 100 + i) for i in range(count, 0, -1)]
    score = [planet_line(i, names[i - 1], 50000 + 11 * i) for i in range(count, 0, -1)]
    per_realm = [planet_line(i, names[i - 1], 900000 - 100 * i) for i in range(count, 0, -1)]
    files = {"NETWORTH.LST": net_worth, "REGIONS.LST": regions, "SCORE.LST": score,
             "PERREALM.LST": per_realm}
    for name, lines in files.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(standings(lines))
    config = ["SETTING%d" % n for n in range(1, 37)]
    config[3], config[6], config[0], config[12] = ("NETWORTH.LST", "REGIONS.LST", "SCORE.LST",
                                                   "PERREALM.LST")
    with open(os.path.join(folder, "VANTALLY.DAT"), "wb") as out:
        out.write("".join(line + "\r\n" for line in config).encode("ascii"))


if __name__ == "__main__":
    main(sys.argv[1])
