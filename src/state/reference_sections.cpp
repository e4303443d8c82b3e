/*
 * Lists the data reference's sections in their order and gives each its title, which the checker's
 * lines quote through SeeReference.
 */
#include "state/reference_sections.h"

#include <array>

namespace {

// ReferenceSections hands out this order, so it must follow the reference's; a section left out of
// the array still has a title but is never listed.
constexpr std::array kSections = {
    ReferenceSection::kConfiguration, ReferenceSection::kDescriptors,
    ReferenceSection::kBehaviourIds,  ReferenceSection::kWeapons,
    ReferenceSection::kMovementModes, ReferenceSection::kCollisionKinds,
    ReferenceSection::kTouchEffects,  ReferenceSection::kWorldFiles,
    ReferenceSection::kOverlays,      ReferenceSection::kTicker,
    ReferenceSection::kPictures,      ReferenceSection::kSounds,
};

}  // namespace

std::span<const ReferenceSection> ReferenceSections() { return kSections; }

const char* ReferenceSectionTitle(ReferenceSection section) {
  switch (section) {
    case ReferenceSection::kConfiguration: return "Configuration files";
    case ReferenceSection::kDescriptors: return "Tile type descriptors";
    case ReferenceSection::kBehaviourIds: return "Behaviour ids";
    case ReferenceSection::kWeapons: return "Weapons";
    case ReferenceSection::kMovementModes: return "Movement modes";
    case ReferenceSection::kCollisionKinds: return "Collision kinds";
    case ReferenceSection::kTouchEffects: return "Touch effects";
    case ReferenceSection::kWorldFiles: return "Level and world files";
    case ReferenceSection::kOverlays: return "Overlays";
    case ReferenceSection::kTicker: return "Ticker and banners";
    case ReferenceSection::kPictures: return "Pictures and the colour key";
    case ReferenceSection::kSounds: return "Sounds and music";
  }
  // Reached only for a value outside the enumerators, which gets an empty title.
  return "";
}

// For kWeapons this gives ` (docs/data-reference.md, "Weapons")`, starting with the blank that
// separates it from the text of the line it ends.
std::string SeeReference(ReferenceSection section) {
  return std::string(" (docs/data-reference.md, \"") + ReferenceSectionTitle(section) + "\")";
}
