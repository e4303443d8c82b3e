#pragma once
// The sections of the data reference, docs/data-reference.md, in its order. The reference is
// written with these titles and the checker's lines point at them, so a pointer cannot name a
// section the reference does not have.
#include <span>
#include <string>

enum class ReferenceSection {
  kConfiguration,
  kDescriptors,
  kBehaviourIds,
  kWeapons,
  kMovementModes,
  kCollisionKinds,
  kTouchEffects,
  kWorldFiles,
  kOverlays,
  kTicker,
  kPictures,
  kSounds,
};

// Every section, in the reference's order.
std::span<const ReferenceSection> ReferenceSections();

const char* ReferenceSectionTitle(ReferenceSection section);

// The words a --check line ends with to send the designer to the section that explains the
// fix: ` (docs/data-reference.md, "TITLE")`.
std::string SeeReference(ReferenceSection section);
