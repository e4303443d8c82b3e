#pragma once
// One object record of a world file as its lines give it: the tile type, the top-left
// corner and the size in design pixels, and the layer.

struct WorldRecord {
  int type = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  int layer = 0;
  bool operator==(const WorldRecord&) const = default;
};
