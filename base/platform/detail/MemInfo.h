// Reading of the kernel's memory figures for GlobalMemoryStatusEx.
#pragma once
#include <cstdio>

struct _MEMORYSTATUSEX;

namespace kvsys {

// Fills the load and the four figures of pst (not its length) from a text
// in the layout of /proc/meminfo ("MemTotal:", "MemFree:", "Buffers:",
// "Cached:", "SwapTotal:", "SwapFree:" in kB; or the old "Mem:" and "Swap:"
// lines in bytes). Free memory counts buffers and cache.
void LitMemInfo(FILE* pf, _MEMORYSTATUSEX* pst);

}  // namespace kvsys
