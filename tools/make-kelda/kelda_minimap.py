"""Where Kelda's minimap picture lives and what it covers; make_map.py draws it from the map's
tree (tools/make-city/map_picture.py) and the level scene's Minimap shows it."""

PICTURE = "map/minimap.png"        # bundle path
AREA = (-416, -352, 416, 96)       # world x0, z0, x1, z1, metres, north (+Z) up: the land and the near sea
METRES_PER_PIXEL = 2.0
