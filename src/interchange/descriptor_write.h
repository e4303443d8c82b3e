#pragma once
// Descriptor fields changed in Tiled, written into the types' descriptor files by the
// import, with the care the import takes of world files: the file as it was is kept as a
// backup beside it, and a file that cannot be written is named and left as it was.
#include <ostream>
#include <vector>

#include "interchange/data_set_catalogue.h"
#include "interchange/tiled_conversion.h"

// Each edited descriptor changes only the value lines of the fields edited (the last one of
// a key given twice, which is the one the engine reads); a field it does not hold is added
// after its last field. Every other line stays as it was. With `dryRun` the changes are only
// told. What changes goes to `out`; a file that cannot be changed to `err`. False when a
// file could not be changed.
bool WriteDescriptorEdits(const std::vector<DescriptorEdit>& edits,
                          const std::vector<CatalogueType>& types, bool dryRun, std::ostream& out,
                          std::ostream& err);

// The descriptor's lines with the edits of one type made; used by WriteDescriptorEdits.
std::vector<std::string> EditedDescriptorLines(std::vector<std::string> lines,
                                               const std::vector<DescriptorEdit>& edits);
