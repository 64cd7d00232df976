#!/usr/bin/env python3
"""Makes the bundled SID and STAR files (pssSID.dat, pssSTAR.dat) from the
bundled navigation files.

The source data holds no procedures, so these are made for training: each
runway end of a few large airports of the bundled region gets departures to
real fixes and navaids around the airport, and each airport a few arrivals,
every leg at the position the bundled files give. The first departure leg is
a bearing/distance leg on the runway heading; one departure per airport
passes a fix twice (the second time with a constraint), as procedure files
do. Names follow the real-world style: the last fix, a digit and a letter.

    make_procedures.py <navdb folder> [<output folder>]   write the files
    make_procedures.py --check <navdb folder>              compare, exit 1 on a difference

Standard library only; the output depends on the input files alone.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "magvar"))
import wmm  # noqa: E402

NOTICE = ("made for training by tools/procedures/make_procedures.py from the bundled navigation files; "
          "illustrative only, not for navigation")

# Per airport: departures as (fixes to the last one, index of the fix given twice or None),
# arrivals as (name digit+letter, runway part, transition or None, fixes).
AIRPORTS = {
    "EGLL": {
        "sids": [(["BIG", "DET", "DVR"], None), (["OCK", "MID"], None), (["WOD", "CPT"], 0), (["BPK"], None)],
        "stars": [("1E", "ALL", "DVR", ["DVR", "TIGER", "BIG"]), ("1F", "RW27B", None, ["SAM", "GWC", "OCK"]),
                  ("1G", "RW09B", None, ["SAM", "GWC", "OCK"]), ("1A", "ALL", None, ["BRAIN", "LAM"])],
    },
    "LFPG": {
        "sids": [(["KOPOR", "ATREX", "OPALE"], 0), (["NURMO"], None), (["LORTA"], None), (["RBT"], None),
                 (["PTV"], None)],
        "stars": [("1E", "ALL", "RANUX", ["RANUX", "CTL"]), ("1W", "RW26B", None, ["BNE", "OPALE", "KOPOR"]),
                  ("1N", "RW27B", None, ["BNE", "OPALE", "KOPOR"]), ("1S", "RW08B", None, ["LGL", "RBT"]),
                  ("1T", "RW09B", None, ["LGL", "RBT"])],
    },
    "EDDF": {
        "sids": [(["RID", "ANEKI"], 0), (["TOBAK"], None), (["ULKIG"], None), (["KOMIB", "SULUS"], None),
                 (["TAU", "OBOKA"], None)],
        "stars": [("1A", "ALL", None, ["ASPAT", "CHA"]), ("1B", "ALL", "UNOKO", ["UNOKO", "TAU"]),
                  ("1C", "RW25B", None, ["SULUS", "KOMIB", "BOMBI"])],
    },
    "EGKK": {
        "sids": [(["DET", "DVR"], 0), (["SFD"], None), (["MID"], None), (["BIG", "LAM"], None)],
        "stars": [("1G", "ALL", None, ["DVR", "TIGER"]), ("1F", "ALL", None, ["SAM", "GWC"]),
                  ("1X", "RW26B", None, ["HARDY", "SFD"])],
    },
}
RUNWAY_LETTERS = "FGHJKLMNPQ"
METRES_PER_NM = 1851.60413505
EARTH_RADIUS = 6378137.0
MODEL_YEAR = 2010.0


def read_points(navdb):
    """Fix, VOR and NDB positions by ident (the first of a name wins) and their kind."""
    points = {}
    with open(os.path.join(navdb, "pssfix.dat"), encoding="latin-1") as f:
        next(f)
        for line in f:
            parts = line.strip().split("|")
            if len(parts) >= 3 and parts[0] not in points:
                points[parts[0]] = (float(parts[1]), float(parts[2]), "FIX")
    for name, kind in (("pssvor.dat", "VOR"), ("pssndb.dat", "NDB")):
        with open(os.path.join(navdb, name), encoding="latin-1") as f:
            next(f)
            for line in f:
                parts = line.split(";")[0].split()
                if len(parts) >= 3:
                    points[parts[0]] = (float(parts[1]), float(parts[2]), kind)
    return points


def read_runways(navdb, airports):
    runways = {a: [] for a in airports}
    with open(os.path.join(navdb, "pssrwy.dat"), encoding="latin-1") as f:
        next(f)
        for line in f:
            p = line.strip().split(",")
            if len(p) >= 9 and p[0] in runways:
                runways[p[0]].append({"ident": p[1], "length": float(p[3]), "course": float(p[5]),
                                      "lat": float(p[6]), "lon": float(p[7])})
    return runways


def project(lat, lon, course, distance):
    """The reader's own projection: one arc minute per nautical mile."""
    d = distance / METRES_PER_NM * math.pi / (180.0 * 60.0)
    lat1, lon1, c = math.radians(lat), math.radians(lon), math.radians(course)
    lat2 = math.asin(math.sin(lat1) * math.cos(d) + math.cos(lat1) * math.sin(d) * math.cos(c))
    lon2 = lon1 + math.atan(math.sin(c) * math.sin(d) * math.cos(lat1) / (math.cos(d) - math.sin(lat1) ** 2))
    return math.degrees(lat2), math.degrees(lon2)


def course_and_miles(lat1, lon1, lat2, lon2):
    p1, p2, dl = math.radians(lat1), math.radians(lat2), math.radians(lon2 - lon1)
    y = math.sin(dl) * math.cos(p2)
    x = math.cos(p1) * math.sin(p2) - math.sin(p1) * math.cos(p2) * math.cos(dl)
    course = math.degrees(math.atan2(y, x)) % 360.0
    a = math.sin((p2 - p1) / 2) ** 2 + math.cos(p1) * math.cos(p2) * math.sin(dl / 2) ** 2
    return course, 2 * EARTH_RADIUS * math.asin(math.sqrt(a)) / METRES_PER_NM


def magnetic(model, course, lat, lon):
    return (course - model.declination(lat, lon, 0.0, MODEL_YEAR)) % 360.0


def leg_line(seq, path, fix, lat, lon, kind, leg_kind, bearing, course, miles, sign, altitude):
    return (f"{seq},{path},0,{fix},{lat:.6f},{lon:.6f},{kind},,{leg_kind},{bearing:03.0f},,,{course:.1f},,"
            f"{miles:.1f},,{sign},{altitude}")


def fix_legs(model, points, names, start, constraints, first_seq):
    """Legs over named points from a start position; constraints[i] = (sign, altitude)."""
    lines, (lat0, lon0) = [], start
    last_course = None
    for i, name in enumerate(names):
        lat, lon, kind = points[name]
        course, miles = course_and_miles(lat0, lon0, lat, lon)
        if miles < 0.05:  # the same point again, or an arrival's first fix: the course of the next leg
            nxt = points[names[i + 1]] if i + 1 < len(names) else None
            course = last_course if last_course is not None else (
                course_and_miles(lat, lon, nxt[0], nxt[1])[0] if nxt else 0.0)
            miles = 0.0
        last_course = course
        sign, altitude = constraints[i]
        lines.append(leg_line(first_seq + i, "TF", name, lat, lon, kind, "F", magnetic(model, course, lat0, lon0),
                              course, miles, sign, altitude))
        lat0, lon0 = lat, lon
    return lines


def sid_sections(model, points, airport, runways):
    out = []
    for r_index, rwy in enumerate(runways):
        end = project(rwy["lat"], rwy["lon"], rwy["course"], rwy["length"])
        letter = RUNWAY_LETTERS[r_index % len(RUNWAY_LETTERS)]
        for s_index, (fixes, twice) in enumerate(AIRPORTS[airport]["sids"]):
            exit_fix = fixes[-1]
            name = f"{exit_fix[:5]}{1 + (s_index + r_index) % 9}{letter}"
            out.append(f"[{airport}/{name}/RW{rwy['ident']}/{exit_fix}]")
            # Climb out on the runway heading to 5 NM, then the fixes.
            bearing = round(magnetic(model, rwy["course"], *end)) % 360 or 360
            hdg = project(end[0], end[1], rwy["course"], 5.0 * METRES_PER_NM)
            out.append(leg_line(1, "VD", "HDG", 91.0, 181.0, "BRG", "B", bearing, rwy["course"], 5.0, "+", "3000"))
            names = list(fixes)
            constraints = [("", "0")] * len(names)
            constraints[-1] = ("-", "FL070")
            if twice is not None:
                names.insert(twice + 1, names[twice])
                constraints.insert(twice + 1, ("+", "4000"))
            out.extend(fix_legs(model, points, names, hdg, constraints, 2))
            out.append("")
    return out


def star_sections(model, points, airport, runways):
    out = []
    apt_rwy = runways[0]
    start = project(apt_rwy["lat"], apt_rwy["lon"], apt_rwy["course"], apt_rwy["length"])
    for suffix, runway, transition, fixes in AIRPORTS[airport]["stars"]:
        name = f"{fixes[-1][:5]}{suffix}"
        header = f"[{airport}/{name}/{runway}" + (f"/{transition}]" if transition else "]")
        out.append(header)
        constraints = [("", "0")] * len(fixes)
        constraints[0] = ("-", "FL150")
        constraints[-1] = ("", "7000")
        first = points[fixes[0]]
        out.extend(fix_legs(model, points, fixes, (first[0], first[1]) if len(fixes) > 1 else start, constraints, 1))
        out.append("")
    return out


def make(navdb):
    model = wmm.MagneticModel.from_file(
        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "magvar", "WMM2010.COF"))
    points = read_points(navdb)
    runways = read_runways(navdb, AIRPORTS)
    missing = sorted({n for a in AIRPORTS.values() for f, _ in a["sids"] for n in f if n not in points} |
                     {n for a in AIRPORTS.values() for *_, f in a["stars"] for n in f if n not in points})
    if missing:
        raise SystemExit("points not in the navigation files: " + " ".join(missing))
    sid, star = ["; SID procedures " + NOTICE], ["; STAR procedures " + NOTICE]
    for airport in AIRPORTS:
        if not runways[airport]:
            raise SystemExit(f"no runways of {airport} in the runway file")
        sid.extend(sid_sections(model, points, airport, runways[airport]))
        star.extend(star_sections(model, points, airport, runways[airport]))
    return "\n".join(sid) + "\n", "\n".join(star) + "\n"


def main(argv):
    check = len(argv) > 1 and argv[1] == "--check"
    args = argv[2:] if check else argv[1:]
    if not args:
        print(__doc__)
        return 2
    navdb = args[0]
    out_dir = args[1] if len(args) > 1 else navdb
    files = dict(zip(("pssSID.dat", "pssSTAR.dat"), make(navdb)))
    for name, text in files.items():
        path = os.path.join(out_dir, name)
        if check:
            with open(path, encoding="ascii") as f:
                if f.read() != text:
                    print(f"{path} differs from what the script makes")
                    return 1
        else:
            with open(path, "w", encoding="ascii", newline="\n") as f:
                f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
