#pragma once
// What reading one Tiled map may take. A map comes from anyone: a few bytes of it can ask
// for hundreds of bytes of structures ("{}" is an object, "<a/>" an element), and a map can
// name the same tileset a thousand times. So the memory a reading builds is charged as it is
// built, against an allowance in proportion to the bytes of the files read (the map, and each
// tileset and template it names, each read once however often it is named). Past the
// allowance the reading stops and the map is refused with one line naming the limit: the
// refusal comes long before the system could refuse an allocation.
//
// The charges are estimates from above: a parser's tree is charged from a count of the marks
// that make its nodes before it is built, each structure at about what it holds.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "interchange/tiled_map.h"

// The allowance: this many bytes for each byte read, plus a fixed amount.
inline constexpr size_t kTiledBytesPerByte = 40;
inline constexpr size_t kTiledFixedAllowance = size_t{64} << 20;

// One map's reading, active on this thread while it lives; the readers charge it. Made where
// a map's reading starts; one made while another is active leaves that one in charge.
class TiledReadLimit {
 public:
  explicit TiledReadLimit(size_t mapBytes);
  ~TiledReadLimit();
  TiledReadLimit(const TiledReadLimit&) = delete;
  TiledReadLimit& operator=(const TiledReadLimit&) = delete;

  // True when this one is in charge (the outermost reading).
  bool Owner() const { return owner_; }

 private:
  bool owner_;
};

// Runs `read`, one map's reading, under a limit of its own (unless one is already under way):
// false with the refusal in `error` when the allowance was spent, or when memory ran out all
// the same; otherwise what `read` gives.
bool ReadWithinLimit(size_t mapBytes, std::string& error, const std::function<bool()>& read);

// A file of this many bytes was read for the map: the allowance grows by its share.
void AllowTiledFile(size_t bytes);
// Charges the bytes; false once the allowance is spent (and from then on). Without a reading
// under way every charge is taken.
bool ChargeTiled(size_t bytes);
bool TiledAllowanceSpent();
// The refusal, for the file being read: "it needs more memory than ... allows".
std::string TiledLimitText();

// What the structures hold, as charged.
size_t TiledCost(const std::string& text);
size_t TiledCost(const TiledProperty& property);
size_t TiledCost(const TiledTile& tile);
size_t TiledCost(const TiledObject& object);
size_t TiledCost(const TiledTileset& tileset);
// What parsing the text builds before anything is read from it.
size_t XmlTreeCost(std::string_view text);
size_t JsonTreeCost(std::string_view text);

// Calls `visit` with each byte of JSON text that stands outside its strings (the quotes
// themselves and what a string holds are passed over); stops when `visit` returns false.
template <class Visit>
void VisitJsonOutsideStrings(std::string_view text, Visit&& visit) {
  bool inString = false;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (inString) {
      if (c == '\\') ++k;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (!visit(c)) {
      return;
    }
  }
}

// The external tilesets already read in this reading, by the path they were read from: each
// file is read and parsed once. Null when it was not read yet (or no reading is under way).
struct TiledTilesetRead {
  bool read = false;
  std::string error;     // why it cannot be used; empty when it can
  TiledTileset tileset;  // as read, before the map's first gid and source are set
};
const TiledTilesetRead* TilesetAlreadyRead(const std::string& path);
void KeepTilesetRead(const std::string& path, TiledTilesetRead read);
// Where in the map's templates the template read from `path` is kept; -1 when it was not
// read yet, -2 when no reading is under way (the map's templates must then be searched).
int64_t TemplateAlreadyRead(const std::string& path);
void KeepTemplateRead(const std::string& path, size_t place);
