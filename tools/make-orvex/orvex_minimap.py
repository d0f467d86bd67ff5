"""Where Orvex's minimap picture lives and what it covers; make_map.py draws it from the map's
tree (tools/make-city/map_picture.py, mountains and sea stacks as discs) and the level scene's
Minimap (orvex_hud.py) shows it."""

PICTURE = "map/minimap.png"        # bundle path
# World x0, z0, x1, z1, metres, north (+Z) up: the three islands, the straits between them and the
# open sea the levels fly out over (rings reach x 725 east of the rock and z 690 north of the ridge).
AREA = (-400, -280, 760, 720)
METRES_PER_PIXEL = 2.0
ROUND_MESHES = ("cone", "cylinder")
