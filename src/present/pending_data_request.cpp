// Placeholder bodies for the data-request family until its real implementation lands; this file
// is deleted by the change that implements the family.
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include "present/data_request_screen.h"

void DrawDataRequestScreen() {}
