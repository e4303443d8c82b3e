#pragma once
// The numbered table of loaded tracker modules, shared by the module operations and the
// test hooks.
#include <libopenmpt/libopenmpt.h>

#include "runtime/base/numbered_table.h"

struct MusicModule {
  explicit MusicModule(openmpt_module* loaded) : module(loaded) {}
  MusicModule(const MusicModule&) = delete;
  MusicModule& operator=(const MusicModule&) = delete;
  ~MusicModule();  // takes the module out of the mixer before freeing it

  openmpt_module* module;
};

NumberedTable<MusicModule>& MusicModuleTable();
