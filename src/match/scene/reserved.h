#pragma once

// Names set aside for missions and richer maps. They have no state or behaviour yet.

class MissionManager {};
class MapData {};
class TiledMapComponent {};
