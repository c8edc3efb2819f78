#!/usr/bin/env python3
# Writes routes.jsonl: the kavinor-route requests whose land lines and land figures are kept in
# routes-land.jsonl, so that a faster land check can be held to today's answers. Oceans, straits,
# coasts, voyages through via-points, routes of more than 2000 legs, routes that start or end on
# land and routes across 180 degrees, both ways. The choice is seeded: the file is the same on
# every run.
import json
import random

random.seed(20261218)

def position(prefix_lat, prefix_lon, lat, lon, request):
    """The four edits and two lists of a position given in decimal degrees."""
    for (degrees_key, minutes_key, list_key, value) in (
            (prefix_lat[0], prefix_lat[1], prefix_lat[2], lat),
            (prefix_lon[0], prefix_lon[1], prefix_lon[2], lon)):
        whole = int(abs(value))
        minutes = round((abs(value) - whole) * 60.0, 2)
        if minutes >= 60.0:
            whole, minutes = whole + 1, 0.0
        request[degrees_key] = str(whole)
        request[minutes_key] = f"{minutes:.2f}"
        request[list_key] = 1 if value < 0 else 0

def passage(start, end, points, **extra):
    request = {}
    position(("EdFnG", "EdFnM", "CBoxFnSN"), ("EdLnG", "EdLnM", "CBoxLnEW"), start[0], start[1], request)
    position(("EdFkG", "EdFkM", "CBoxFkSN"), ("EdLkG", "EdLkM", "CBoxLkEW"), end[0], end[1], request)
    request["EdNPts"] = str(points)
    request["decimalSeparator"] = "."
    request.update(extra)
    return request

# Places at sea off the world's coasts and in open water.
ocean = {
    "Channel": (49.8333, -6.0), "New York": (40.5, -73.8333), "Gibraltar": (35.95, -5.6),
    "Finisterre": (43.0, -9.8), "Ushant": (48.5, -5.6), "Dover": (51.0, 1.45),
    "Rotterdam": (52.0, 3.9), "Skagen": (57.85, 10.8), "Lisbon": (38.6, -9.5),
    "Azores": (38.0, -28.0), "Halifax": (44.4, -63.3), "Cape Race": (46.5, -53.0),
    "Reykjavik": (64.1, -22.4), "Caribbean": (15.0, -70.0), "Panama": (9.0, -79.5),
    "Balboa": (8.8, -79.5), "Galapagos": (-0.5, -91.5), "Callao": (-12.1, -77.3),
    "Valparaiso": (-33.0, -71.8), "Cape Horn": (-57.0, -67.0), "Falklands": (-52.0, -57.0),
    "Rio": (-23.1, -43.1), "Recife": (-8.1, -34.7), "Dakar": (14.6, -17.6),
    "Cape Town": (-34.3, 18.2), "Good Hope": (-35.0, 18.5), "Durban": (-29.9, 31.2),
    "Mauritius": (-20.0, 57.0), "Colombo": (6.9, 79.7), "Dondra": (5.8, 80.6),
    "Aceh": (6.0, 95.0), "Singapore Strait": (1.2, 104.0), "Hong Kong": (22.1, 114.3),
    "Shanghai": (31.0, 122.8), "Yokohama": (35.3, 139.8), "Tokyo Bay": (35.0, 139.9),
    "Busan": (35.0, 129.2), "Aleutians": (51.0, -175.0), "Dutch Harbor": (54.0, -166.6),
    "Honolulu": (21.2, -157.9), "San Francisco": (37.7, -122.8), "Seattle": (48.3, -124.9),
    "Vancouver": (49.2, -123.6), "Fiji": (-18.2, 178.3), "Samoa": (-14.0, -171.8),
    "Auckland": (-36.7, 175.0), "Sydney": (-33.9, 151.4), "Fremantle": (-32.1, 115.6),
    "Bass Strait": (-39.5, 146.0), "Torres": (-10.6, 142.2), "Hormuz": (26.5, 56.5),
    "Bab el Mandeb": (12.6, 43.4), "Suez": (29.8, 32.6), "Port Said": (31.4, 32.4),
    "Messina": (38.2, 15.6), "Bosporus": (41.2, 29.1), "Piraeus": (37.9, 23.6),
    "Oresund": (55.7, 12.7), "Gulf of Bothnia": (63.0, 20.0), "North Cape": (71.5, 25.8),
    "Murmansk": (69.3, 33.6), "Bering": (65.8, -169.0), "Kamchatka": (52.5, 159.5),
    "Paramushir": (50.2, 156.6), "Jeju": (33.0, 126.5), "Bahamas": (25.5, -77.0),
    "Florida Strait": (24.3, -81.0), "Cape Verde": (16.0, -24.0), "Ross Sea": (-75.0, 175.0),
    "Weddell": (-70.0, -40.0), "Drake": (-60.0, -65.0), "Kerguelen": (-49.0, 69.0),
    "Mid Pacific": (0.0, -140.0), "South Pacific": (-40.0, -120.0), "North Pacific": (40.0, 170.0),
    "Indian Ocean": (-10.0, 80.0), "South Atlantic": (-30.0, -15.0), "North Atlantic": (45.0, -35.0),
}
# Places inside the data's land: berths up rivers, capitals, deserts.
land = {
    "Paris": (48.85, 2.35), "Moscow": (55.75, 37.6), "Denver": (39.7, -105.0),
    "Manaus": (-3.1, -60.0), "Sahara": (23.0, 13.0), "Alice Springs": (-23.7, 133.9),
    "Hamburg": (53.55, 9.97), "Antwerp": (51.23, 4.4), "Montreal": (45.5, -73.55),
    "Ulaanbaatar": (47.9, 106.9), "Antarctica": (-80.0, 30.0), "Greenland": (72.0, -40.0),
}

routes = []
names = sorted(ocean)
point_counts = [0, 1, 2, 3, 5, 10, 20, 50]

# Ocean and coastal passages between chosen pairs, with the table's points.
for _ in range(150):
    a, b = random.sample(names, 2)
    routes.append(passage(ocean[a], ocean[b], random.choice(point_counts)))

# The passages a navigator sails in short: straits and coasts.
short = [("Dover", "Ushant"), ("Gibraltar", "Messina"), ("Singapore Strait", "Aceh"), ("Hormuz", "Bab el Mandeb"),
         ("Oresund", "Skagen"), ("Bosporus", "Piraeus"), ("Bass Strait", "Sydney"), ("Torres", "Fremantle"),
         ("Suez", "Port Said"), ("Florida Strait", "Bahamas"), ("Busan", "Jeju"), ("Rotterdam", "Dover"),
         ("Vancouver", "Seattle"), ("Hong Kong", "Shanghai"), ("Paramushir", "Kamchatka"), ("Bering", "Dutch Harbor")]
for a, b in short:
    for points in (0, 5, 30):
        routes.append(passage(ocean[a], ocean[b], points))
        routes.append(passage(ocean[b], ocean[a], points))

# Both ways across 180 degrees.
across = [("Fiji", "Samoa"), ("Aleutians", "Kamchatka"), ("North Pacific", "Honolulu"), ("Auckland", "Samoa"),
          ("Ross Sea", "South Pacific"), ("Yokohama", "San Francisco"), ("Sydney", "Mid Pacific")]
for a, b in across:
    for points in (0, 10):
        routes.append(passage(ocean[a], ocean[b], points))
        routes.append(passage(ocean[b], ocean[a], points))

# Starting or ending on land, and both.
for place in sorted(land):
    sea = random.choice(names)
    routes.append(passage(land[place], ocean[sea], random.choice(point_counts)))
    routes.append(passage(ocean[sea], land[place], random.choice(point_counts)))
routes.append(passage(land["Paris"], land["Moscow"], 5))
routes.append(passage(land["Hamburg"], land["Antwerp"], 3))

# Composite sailing and waypoints on meridians or at distances.
for a, b, limit in (("Cape Town", "Fremantle", 40.0), ("Good Hope", "Fremantle", 45.0), ("Balboa", "Yokohama", 45.0),
                    ("Valparaiso", "Auckland", 42.0), ("Channel", "Halifax", 50.0)):
    routes.append(passage(ocean[a], ocean[b], 10, limitLatitude=limit))
for a, b in (("Channel", "New York"), ("Shanghai", "San Francisco"), ("Cape Horn", "Good Hope")):
    routes.append(passage(ocean[a], ocean[b], 0, spacing={"degrees": 5}))
    routes.append(passage(ocean[a], ocean[b], 0, spacing={"miles": 200}))

# Voyages through via-points, in great circles and rhumb lines, as navigators plan them.
def voyage(places, sailings, points=10, **extra):
    via = [{"lat": ocean[p][0], "lon": ocean[p][1]} for p in places[1:-1]]
    legs = [{"sailing": s} for s in sailings]
    return passage(ocean[places[0]], ocean[places[-1]], points, via=via, legs=legs, **extra)

routes.append(voyage(["Rotterdam", "Dover", "Ushant", "Finisterre", "Gibraltar"], ["rhumbLine"] * 4, speedKnots=12.0))
routes.append(voyage(["Balboa", "Aleutians", "Yokohama"], ["greatCircle", "greatCircle"]))
routes.append(voyage(["Singapore Strait", "Aceh", "Dondra", "Colombo"], ["rhumbLine", "greatCircle", "rhumbLine"]))
routes.append(voyage(["Good Hope", "Kerguelen", "Fremantle"], ["greatCircle", "rhumbLine"], limitLatitude=40.0))
routes.append(voyage(["Channel", "Azores", "Bahamas", "Florida Strait"], ["greatCircle", "rhumbLine", "rhumbLine"]))
for _ in range(20):
    stops = random.sample(names, random.randint(3, 6))
    routes.append(voyage(stops, [random.choice(["greatCircle", "rhumbLine"]) for _ in stops[1:]],
                         points=random.choice([0, 2, 10])))

# Long routes: about the size where the check of each leg used to give way to a search by halves,
# and well beyond it.
for a, b, points in (("Channel", "New York", 100), ("Channel", "New York", 1000), ("Channel", "New York", 1998),
                     ("Channel", "New York", 2000), ("Channel", "New York", 2500), ("Shanghai", "Rotterdam", 2200),
                     ("Cape Horn", "Yokohama", 5000), ("Paris", None, 3000)):
    start = ocean.get(a) or land[a]
    end = ocean[b] if b else ocean["New York"]
    routes.append(passage(start, end, points))

with open("routes.jsonl", "w") as out:
    for request in routes:
        out.write(json.dumps(request, ensure_ascii=False, sort_keys=True) + "\n")
print(len(routes), "routes")
