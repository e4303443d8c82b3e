#pragma once
// Pictures named by many tile types, and pictures that decode to far more than their file:
// a data set from anyone may name one 64-byte bitmap of 250 MB decoded from every record
// of its graphics list. The texels of one picture file are held once, whichever images
// show it, and the decoded pictures together stay under a budget.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "runtime/screen/image_store.h"

// The most bytes all decoded pictures may hold together; 1 GiB unless set.
size_t PictureBudget();
void SetPictureBudget(size_t bytes);

// Lets go of the masks kept for later images (see KeyImageTexels); images keep theirs.
void ReleaseKeptTexels();
// Releases the kept masks when `bytes` more would break the budget.
void MakeRoomForTexels(size_t bytes);

// What tells images of the same picture apart from others: the picture file's size and a
// hash of its bytes, so that a file changed or copied under another name is still told
// right; reading a file costs little against decoding it.
std::string PictureIdentity(std::span<const uint8_t> bytes);

// Gives an image without alpha channel its key mask at this depth; when another image of
// the same picture file already has the same mask, the two share its texels instead. Masks
// made are kept for later images of the same file until memory runs short.
void KeyImageTexels(Image& image, int depth);

// True when texels of this many bytes fit in the budget, once the kept masks are let go if
// need be.
bool TexelsFitBudget(size_t bytes);
// The bytes a picture decoded to the last time; 0 when it was never decoded. Remembered so
// that a picture refused for the budget is not decoded again for every record naming it.
size_t DecodedBytesOf(const std::string& identity);
void NoteDecodedBytes(const std::string& identity, size_t bytes);

// Fills a new image from a live image of the same picture file, as it was masked there:
// texels, size and alpha. False when no such image is alive.
bool ShareLoadedPicture(Image& image, bool alphaWanted);
// Notes a freshly loaded image, so later loads of its picture file can share it.
void NoteLoadedPicture(const Image& image, bool pictureHasAlpha);
