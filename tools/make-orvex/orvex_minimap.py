"""Where Orvex's minimap picture lives and what it covers; make_map.py draws it from the map's
tree (tools/make-city/map_picture.py) and the level scene's Minimap shows it, so the coasts and
the roads show round the player."""

PICTURE = "map/minimap.png"        # bundle path
AREA = (-400, -300, 700, 700)      # world x0, z0, x1, z1, metres, north (+Z) up: the three islands and the straits
METRES_PER_PIXEL = 2.0
