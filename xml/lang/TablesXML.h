// The XML module's language tables: functions, callbacks, constants, type
// references, class records and the names block, generated at build time
// from xml/lang/tables.txt by xml/lang/gentables.py.
#pragma once
#include "base/abi/KLLDescriptor.h"

extern const STKLFonction __gstTabFonction4[];
extern const STKLFonction __gstTabCallback4[];
extern const STKLConstante __gstTabConstante_4[];
extern const char* const __gstTabTypeRef_4[];
extern const STKLOClasse* const __gpstTabClasse_4[];
extern const uint8_t gbyBlocNom_4[];

// Points the descriptor at the tables and writes their counts, the names
// block's size being the size of the block actually packed.
void XML_RemplitTablesDescripteur(STKLComposante& d);
