// The engine stand-in's reader of a binary memo's information block, as a
// replication journal carries it to the engine (host/db/ContexteDB.h): the
// file name in UTF-8 and a zero, four 32-bit words (kind code, 0, number,
// local time), the comment and a zero. Whatever the bytes, the reader stays
// inside them; a block it accepts holds both zeros and the four words.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/db/ContexteDB.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nTaille) {
    std::wstring s;
    if (!kvdb::CContexteDB::s_bInfoMemoDepuisBloc(pData, nTaille, &s)) return 0;
    if (nTaille < 18) std::abort();
    // Six fields: the five tabs the reader puts, and those of the texts;
    // none for the block of an empty description.
    size_t nTabs = 0;
    for (wchar_t c : s) nTabs += c == L'\t' ? 1 : 0;
    if (nTabs < 5 && !s.empty()) std::abort();
    return 0;
}
