#!/usr/bin/env python3
# Writes batch-lines.jsonl: kavinor-batch lines that a change of layout must answer byte for byte
# as before (scripts/same-answers.sh runs them through two builds). Ocean passages typed in degrees
# and minutes on both hemispheres with either decimal separator, the passages the calculator treats
# apart (equal and antipodal ends, along a parallel, the equator or a meridian, over a pole), texts
# a navigator mistypes, lines that change a few keys so the window's state carries over, and lines
# that are not requests at all. The choice is seeded: the file is the same on every run.
import json
import random
from pathlib import Path

random.seed(20261219)

LINE_COUNT = 22000
OUTPUT = Path(__file__).resolve().parent / "batch-lines.jsonl"

EDITS = ("EdFnG", "EdFnM", "EdLnG", "EdLnM", "EdFkG", "EdFkM", "EdLkG", "EdLkM", "EdNPts")
LISTS = ("CBoxFnSN", "CBoxLnEW", "CBoxFkSN", "CBoxLkEW")
START = (("EdFnG", "EdFnM", "CBoxFnSN"), ("EdLnG", "EdLnM", "CBoxLnEW"))
END = (("EdFkG", "EdFkM", "CBoxFkSN"), ("EdLkG", "EdLkM", "CBoxLkEW"))

# Places at sea, decimal degrees, north and east positive.
OCEAN = (
    (49.8333, -6.0), (40.5, -73.8333), (35.95, -5.6), (43.0, -9.8), (51.0, 1.45), (57.85, 10.8),
    (38.0, -28.0), (44.4, -63.3), (46.5, -53.0), (64.1, -22.4), (15.0, -70.0), (9.0, -79.5),
    (-0.5, -91.5), (-12.1, -77.3), (-33.0, -71.8), (-57.0, -67.0), (-52.0, -57.0), (-23.1, -43.1),
    (14.6, -17.6), (-34.3, 18.2), (-29.9, 31.2), (-20.0, 57.0), (6.9, 79.7), (1.2, 104.0),
    (22.1, 114.3), (31.0, 122.8), (35.3, 139.8), (51.0, -175.0), (21.2, -157.9), (37.7, -122.8),
    (-18.2, 178.3), (-14.0, -171.8), (-36.7, 175.0), (-33.9, 151.4), (-32.1, 115.6),
    (26.5, 56.5), (12.6, 43.4), (71.5, 25.8), (65.8, -169.0), (52.5, 159.5), (-75.0, 175.0),
    (-60.0, -65.0), (-49.0, 69.0), (0.0, -140.0), (-40.0, -120.0), (40.0, 170.0), (-10.0, 80.0),
)

# Texts a navigator may type into a degrees or minutes edit that are not plain numbers.
ODD_TEXTS = (
    "", " ", "  ", " 10", "10 ", "1 0", "+10", "-10", "--5", "+-5", "-0", "+0", "00", "007",
    "1e1", "1E1", "1e-2", "2.5e+1", "1e400", "-1e400", "1e-400", "e5", "1e", ".5", "5.", ".",
    ",", "5,", ",5", "1.2.3", "1,2,3", "1.2,3", "abc", "10a", "a10", "N", "S", "E", "W", "гр",
    "десять", "0x10", "0b1", "NaN", "nan", "inf", "-inf", "Infinity", "1/2", "½", "٣", "１０",
    "12345678901234567890", "99999999999999999999999999999999999999999",
    "0.000000000000000000000000000000001", "1" * 60, "9" * 320, "0." + "3" * 80, "\t5",
    "5\t", "\u00a05", "5\u00a0", "\u0000", "1\u00002", "\"", "\\", "10°", "10'", "45°30'",
)

DEGREES_OUT_OF_RANGE = ("90", "91", "180", "181", "-5", "-90", "-91", "360", "720", "1000",
                        "-180", "89.9999", "90.0001", "179.99", "180.01")
MINUTES_OUT_OF_RANGE = ("59.99", "60", "60.0", "61", "75.5", "99", "120", "3600", "-1", "-0.5",
                        "59,999", "600")
POINTS_TEXTS = ("-1", "-0", "1.5", "2,5", " 3", "3 ", "+4", "1e2", "100001",
                "999999999999", "", "x", "0x20", "07")

# Lines that are no request: not JSON, not an object, a key twice, a wrong type or value.
NOT_REQUESTS = (
    "[1]", "[]", "42", "\"EdNPts\"", "null", "true", "{", "}", "{\"EdFnG\":}", "{\"EdFnG\" \"1\"}",
    "{\"EdFnG\":\"1\",}", "{'EdFnG':'1'}", "{\"EdFnG\":\"1\"} {}", "{} {}", "{}x", "x{}",
    "{\"EdNPts\":\"1\",\"EdNPts\":\"2\"}", "{\"CBoxFnSN\":0,\"CBoxFnSN\":1}",
    "{\"decimalSeparator\":\".\",\"decimalSeparator\":\",\"}",
    "{\"EdFnG\":\"1\",\"EdLnG\":\"2\",\"EdFnG\":\"3\"}",
    "{\"EdNPts\":3}", "{\"EdFnG\":10.5}", "{\"EdFnM\":null}", "{\"EdLnG\":true}", "{\"EdLkM\":[\"1\"]}",
    "{\"EdFkG\":{\"v\":\"1\"}}", "{\"CBoxFnSN\":2}", "{\"CBoxLnEW\":-1}", "{\"CBoxFkSN\":0.5}",
    "{\"CBoxLkEW\":\"0\"}", "{\"CBoxFnSN\":true}", "{\"CBoxLnEW\":null}", "{\"CBoxFkSN\":1e0}",
    "{\"decimalSeparator\":\"\"}", "{\"decimalSeparator\":\"ab\"}", "{\"decimalSeparator\":46}",
    "{\"decimalSeparator\":null}", "{\"speedKnots\":12}", "{\"foo\":\"1\"}", "{\"edfng\":\"1\"}",
    "{\"EdFnG\":\"1\",\"via\":[]}", "{\"EdFnG\":\"\\x31\"}", "{\"EdFnG\":\"\\u00\"}",
    "{\"EdFnG\":\"\\ud800\"}", "{\"EdFnG\":\"1\t\"}", "\ufeff{}", "{\"EdFnG\":\"1\"",
    "EdFnG=1", "{\"EdNPts\":\"2\"}\r", "{\"EdFnG\":\"10\"}   ", "   {\"EdFnG\":\"11\"}",
)
BLANK_LINES = ("", " ", "   ", "\t", " \t ")


def minutes_text(minutes, separator, decimals):
    text = f"{minutes:.{decimals}f}" if decimals else str(int(round(minutes)))
    return text.replace(".", separator)


def type_position(request, keys, lat, lon, separator):
    """The edits and lists of a position in decimal degrees, typed as a navigator would."""
    decimals = random.choice((0, 1, 2, 2, 2, 3, 4))
    for (degrees_key, minutes_key, list_key), value in zip(keys, (lat, lon)):
        whole = int(abs(value))
        minutes = round((abs(value) - whole) * 60.0, decimals)
        if minutes >= 60.0:
            whole, minutes = whole + 1, 0.0
        request[degrees_key] = str(whole)
        request[minutes_key] = minutes_text(minutes, separator, decimals)
        request[list_key] = 1 if value < 0 else 0


def points_count():
    """Mostly a small table; now and then a few hundred points."""
    roll = random.random()
    if roll < 0.45:
        return random.randint(0, 5)
    if roll < 0.85:
        return random.randint(6, 30)
    if roll < 0.97:
        return random.randint(31, 120)
    return random.randint(121, 400)


def separator_for(request):
    separator = random.choice((".", ".", ","))
    request["decimalSeparator"] = separator
    return separator


def passage(start, end, points=None):
    request = {}
    separator = separator_for(request)
    type_position(request, START, start[0], start[1], separator)
    type_position(request, END, end[0], end[1], separator)
    request["EdNPts"] = str(points_count() if points is None else points)
    return request


def anywhere():
    return (random.uniform(-89.99, 89.99), random.uniform(-179.99, 179.99))


def ocean_passage():
    a, b = random.sample(OCEAN, 2)
    return passage(a, b)


def random_passage():
    return passage(anywhere(), anywhere())


def special_passage():
    """The passages the calculator treats apart, and their near neighbours."""
    lat, lon = anywhere()
    kind = random.randrange(11)
    if kind == 0:                                   # equal ends
        return passage((lat, lon), (lat, lon))
    if kind == 1:                                   # antipodal ends
        return passage((lat, lon), (-lat, lon - 180.0 if lon > 0 else lon + 180.0))
    if kind == 2:                                   # nearly antipodal
        return passage((lat, lon), (-lat + 0.01, (lon + 180.0 - 0.01) % 360.0 - 180.0))
    if kind == 3:                                   # along a parallel
        return passage((lat, lon), (lat, anywhere()[1]))
    if kind == 4:                                   # along the equator
        return passage((0.0, lon), (0.0, anywhere()[1]))
    if kind == 5:                                   # along a meridian
        return passage((lat, lon), (anywhere()[0], lon))
    if kind == 6:                                   # over a pole: opposite meridians
        other = lon - 180.0 if lon > 0 else lon + 180.0
        return passage((abs(lat), lon), (random.uniform(1.0, 89.0), other))
    if kind == 7:                                   # from or to a pole
        pole = random.choice((90.0, -90.0))
        return passage((pole, lon), (lat, anywhere()[1])) if random.random() < 0.5 \
            else passage((lat, lon), (pole, anywhere()[1]))
    if kind == 8:                                   # across 180 degrees
        return passage((lat, random.uniform(170.0, 179.99)), (anywhere()[0], random.uniform(-179.99, -170.0)))
    if kind == 9:                                   # a short hop
        return passage((lat, lon), (lat + random.uniform(-0.05, 0.05), lon + random.uniform(-0.05, 0.05)))
    return passage((0.0, 0.0), (0.0, 180.0))          # equator to its antipode


def mistyped_passage():
    """A passage with one to three edits typed wrong; the rest carries over from the line before."""
    request = {}
    for key in random.sample(EDITS[:8], random.randint(1, 3)):
        roll = random.random()
        if roll < 0.55:
            request[key] = random.choice(ODD_TEXTS)
        elif key.endswith("G"):
            request[key] = random.choice(DEGREES_OUT_OF_RANGE)
        else:
            request[key] = random.choice(MINUTES_OUT_OF_RANGE)
    if random.random() < 0.3:
        separator_for(request)
    return request


def few_keys():
    """A line that changes only some keys, so the window's state carries over."""
    request = {}
    for key in random.sample(EDITS + LISTS + ("decimalSeparator",), random.randint(1, 4)):
        if key in LISTS:
            request[key] = random.randint(0, 1)
        elif key == "decimalSeparator":
            request[key] = random.choice((".", ","))
        elif key == "EdNPts":
            request[key] = str(points_count()) if random.random() < 0.8 else random.choice(POINTS_TEXTS)
        elif key.endswith("G"):
            request[key] = str(random.randint(0, 89 if "F" in key else 179))
        else:
            request[key] = minutes_text(random.uniform(0.0, 59.99), ".", random.choice((0, 1, 2)))
    return request


def long_table():
    """A passage of a long table: these few lines hold most of the corpus's points."""
    request = ocean_passage()
    request["EdNPts"] = str(random.randint(2000, 10000))
    return request


def empty_request():
    return {}


def dump(request):
    return json.dumps(request, ensure_ascii=random.random() < 0.5, separators=(",", ":"))


def not_a_request():
    return random.choice(NOT_REQUESTS)


def blank_line():
    return random.choice(BLANK_LINES)


# Each kind of line with its weight.
KINDS = (
    (lambda: dump(ocean_passage()), 30),
    (lambda: dump(random_passage()), 15),
    (lambda: dump(special_passage()), 15),
    (lambda: dump(mistyped_passage()), 18),
    (lambda: dump(few_keys()), 18),
    (lambda: dump(empty_request()), 1),
    (not_a_request, 2),
    (blank_line, 1),
)


def main():
    makers = [maker for maker, _ in KINDS]
    weights = [weight for _, weight in KINDS]
    lines = [random.choices(makers, weights)[0]() for _ in range(LINE_COUNT)]
    # A long table's count would carry over to the lines after it: the next line types its own.
    long_tables = random.sample(range(LINE_COUNT - 1), 10)
    for index in long_tables:
        lines[index] = dump(long_table())
        lines[index + 1] = dump(ocean_passage())
    taken = set(long_tables) | {index + 1 for index in long_tables}
    # Every line that is no request at least once, each blank line once too.
    free = [index for index in range(LINE_COUNT) if index not in taken]
    for index, line in zip(random.sample(free, len(NOT_REQUESTS) + len(BLANK_LINES)),
                           NOT_REQUESTS + BLANK_LINES):
        lines[index] = line
    with open(OUTPUT, "w", encoding="utf-8", newline="\n") as out:
        for line in lines:
            out.write(line + "\n")


if __name__ == "__main__":
    main()
