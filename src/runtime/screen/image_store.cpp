/*
 * Keeps images in one NumberedTable, created on first use. StoreImage and FindImage pass straight
 * through to its Put and Find.
 */
#include "runtime/screen/image_store.h"

#include "runtime/base/numbered_table.h"
#include "runtime/screen/image_table.h"

NumberedTable<Image>& ImageTable() {
  static NumberedTable<Image> table;
  return table;
}

int StoreImage(int image, std::unique_ptr<Image> picture) {
  return ImageTable().Put(image, std::move(picture));
}

Image* FindImage(int image) { return ImageTable().Find(image); }
