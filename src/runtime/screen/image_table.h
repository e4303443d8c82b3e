#pragma once
// The table behind StoreImage and FindImage, for the screen family's own bookkeeping
// (releasing every image when the display closes).
#include "runtime/base/numbered_table.h"
#include "runtime/screen/image_store.h"

NumberedTable<Image>& ImageTable();
