// The engine stand-in's reader of a data file's header (the bytes found at
// a data file's path): any input is read or refused without a crash, and a
// name read gives the same header back when written again.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/db/EnteteFichierDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    std::wstring sTable;
    if (!kvdb::bLitEnteteDonnees(pData, nTaille, &sTable)) return 0;
    const std::string s = kvdb::sEnteteDonnees(sTable);
    std::wstring sRelu;
    if (!kvdb::bLitEnteteDonnees(s.data(), s.size(), &sRelu) || sRelu != sTable) __builtin_trap();
    return 0;
}
