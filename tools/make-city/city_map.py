"""Where the Vont city's minimap picture is and what it covers: make_city.py writes it,
the mission HUD (tools/make-vont/hud.py) shows it."""

PICTURE = "vont/city/minimap.png"    # content path
AREA = (-1024, -1024, 1024, 1024)    # world x0, z0, x1, z1, metres, north (+Z) up
METRES_PER_PIXEL = 2.0
