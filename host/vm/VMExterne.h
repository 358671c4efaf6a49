// The stand-in virtual machine's external-language entry points
// (base/abi/KLExterne.h): each one writes a line to a journal that the
// tests read, and fills the context it is given. Rules of the stand-in:
// - a call whose first text argument starts with '!' fails: result 3, error
//   record code 3 with the 8-bit message "refus: <text>"; any other call
//   clears the error record and answers 0 (nKLEInitEx:
//   ReglagesKLE().nResultatInit);
// - the return values: one entry of type 8 whose 8-bit text and length are
//   the call's journal line ("name(arguments)"); the procedure calls answer
//   their parameters instead, one entry each (up to the context's capacity);
// - nKLEOperation 5 and 7 (convert return value 0, or the index) put the
//   wide form of the entry's text at 22 and answer 0, 6 puts the wide
//   message in the error record (4 when there is nothing to convert);
// - nKLEOuvreKVLEx puts library number 7 in the record.
// The texts a context's entries point at stay valid until the next call
// with that context.
#pragma once
#include <string>
#include <vector>

struct STKLEContexte;

namespace kvhost {

struct CAppelKLE {
    std::string sNom;
    std::string sArgs;       // arguments after the context, comma-separated
    STKLEContexte* pCtx;
};

struct CReglagesKLE {
    int nResultatInit = 0;    // answer of nKLEInitEx
    int nRefusOPMT = 0;       // answer of nKLEOPMT to a new thread context
    bool bInitLibrary = true; // answer of bInitLibrary
};

std::vector<CAppelKLE> JournalKLE();
void VideJournalKLE();
CReglagesKLE& ReglagesKLE();
// How the journal writes a pointer argument.
std::string sPointeurKLE(const void* p);

}  // namespace kvhost
