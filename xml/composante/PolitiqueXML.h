// The XML module's policy of the base library (base/platform/PolitiqueModule.h),
// installed at the module's entry (xml/Main.cpp): no embedded resources
// offered to other modules, exhausted memory reported with the module's
// message 25193 and ENOMEM, counted strings that return code 100 instead of
// throwing when memory runs out, binary date values that may hold XML dates,
// colour shades on stored values; ciphered buffers as in every module.
#pragma once

struct STPolitiqueModule;

constexpr unsigned int kXML_MSG_MEMOIRE = 25193;

const STPolitiqueModule& KVXML_stGetPolitique();
